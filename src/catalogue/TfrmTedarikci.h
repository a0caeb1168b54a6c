#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;

// "Tedarikçi Listesi": the brands of the catalogue as cards; a click chooses one, a key jumps to
// the first brand beginning with it.
class TfrmTedarikci : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTedarikci(QWidget* parent = nullptr);

    void yukle();
    // Moves to the first brand beginning with the text (Turkish case rules); false when none.
    bool atla(const QString& bas);
    QString secilen() const { return m_secilen; }
    // Opens the list; the chosen brand, empty when cancelled.
    static QString Sec(QWidget* parent);

    QListWidget* cvTedarikci;
    QPushButton* btnIptal;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_secilen;
};
