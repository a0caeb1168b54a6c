#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

// The message window of MesajGoster: one of three icons, the text, "Tamam" and a copy button.
class TfrmUyari : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUyari(QWidget* parent = nullptr);

    // Puts the text into lblMesaj and shows the icon of the kind (0, 1, 2; none for others).
    void setMesaj(const QString& text, int kind);
    QString mesaj() const { return m_text; }
    int tur() const { return m_kind; }

    // The message area shared with the question window: a frameless scroll area around a
    // centred, word-wrapped label, so that a long text can be read in the fixed-size window.
    // Nothing in it takes the focus.
    static QScrollArea* mesajAlani(QWidget* parent, QLabel* label);

    QWidget* pnlUst;
    QWidget* pnlSol;
    QLabel* imgOlumlu;
    QLabel* imgDikkat;
    QLabel* imgUyari;
    QLabel* lblMesaj;
    QWidget* pnlAlt;
    QToolButton* btnCopy;
    QPushButton* btnTamam;

private:
    void kopyala();

    QString m_text;
    int m_kind = -1;
};
