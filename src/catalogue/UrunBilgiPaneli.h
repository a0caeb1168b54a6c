#pragma once
#include <QGroupBox>
#include <QPointer>

class AramaIzgarasi;
class KolonAyarlari;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TProperties;

// "Ürün Bilgileri (F12)" (`pnlIskonto`): the price breakdown of the focused search row (list
// price, general and line discounts, net costs) and the product's note. The discount fields
// follow the user's column flags; the note can be read but not copied out.
class UrunBilgiPaneli : public QGroupBox {
    Q_OBJECT
public:
    explicit UrunBilgiPaneli(QWidget* parent = nullptr);

    // Follows the grid: its focused row, its column flags; the note follows the focus while the
    // panel is shown.
    void izgarayaBagla(AramaIzgarasi* izgara);

    // After login: the discount names of the company become the field captions, and the panel
    // is shown when the company setting asks for it.
    void sirketAyarlariniUygula(const TProperties& profil);
    // Discount fields and their panels by the user's flags.
    void kolonAyarlariniUygula(const KolonAyarlari& ayarlar);

    // F12: shows or hides the panel.
    void ackIskontoExecute();
    // The prices of a row of the grid (-1: none).
    void satirGoster(int satir);
    // Reopens the note for the focused row (only while the panel is shown).
    void notuYenile();

    // The F12 action; the page that holds the panel adds it to itself so that the short-cut
    // works while the panel is hidden.
    QAction* ackIskonto;

    QLineEdit* numListeFiyati;
    QLabel* lblGenel1;
    QLabel* lblGenel2;
    QLabel* lblGenel3;
    QLineEdit* numGenel1;
    QLineEdit* numGenel2;
    QLineEdit* numGenel3;
    QLabel* lblSatir1;
    QLabel* lblSatir2;
    QLabel* lblSatir3;
    QLabel* lblSatir4;
    QLineEdit* numSatir1;
    QLineEdit* numSatir2;
    QLineEdit* numSatir3;
    QLineEdit* numSatir4;
    QLineEdit* numNetMaliyet;
    QLineEdit* numKdvliNetMaliyet;
    QWidget* pnlGenel1;
    QWidget* pnlGenel2;
    QWidget* pnlSatir1;
    QWidget* pnlSatir2;
    QPlainTextEdit* mmBilgi;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<AramaIzgarasi> m_izgara;
};
