#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TProgramUser;

// "İstek Öneri Bildirimi": the user writes a request or suggestion to the distributor.
class TfrmIstekSikayet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIstekSikayet(const TProgramUser& kullanici, QWidget* parent = nullptr);

    QPlainTextEdit* memNote;
    QPushButton* btnGonder;
    QPushButton* btnIptal;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void gonder();
    const TProgramUser& m_kullanici;
};
