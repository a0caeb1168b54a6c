/*
 * Two dialogs close open order lines: one lists them by order number or customer, the other by
 * brand. Both close the picked lines through the inherited secilenleriKapat. They share one grid
 * layout through kapatmaKolonlari, which takes a callback so each class can feed its own protected
 * kolon. Each getir clears the list and then fills it from a query that AcikSiparisSatirlari::kur
 * prepares for the Kapatma screen. Each exit check accepts an empty field or a value that is
 * found.
 */
#include "TfrmSiparisKapatma.h"

#include "base/Dialogs.h"
#include "base/Metin.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "support/grid/Grid.h"
#include "support/rehber/TRehber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The closing step reads the lines by field; the order is the one users know.
void kapatmaKolonlari(const std::function<void(const char*, const QString&, int, bool, bool)>& kolon)
{
    kolon("STHAR_TARIH", QStringLiteral("Belge Tarihi"), 85, false, false);
    kolon("FISNO", QStringLiteral("Belge No"), 130, false, false);
    kolon("SIPDURUM", QStringLiteral("Sipariş Türü"), 80, false, false);
    kolon("STRA_SIPKONT", QStringLiteral("KN"), 35, true, false);
    kolon("STHAR_TESTAR", QStringLiteral("Teslim Tarihi"), 85, false, false);
    kolon("STOK_KODU", QStringLiteral("Stok Kodu"), 120, false, false);
    kolon("STOK_ADI", QStringLiteral("Stok Adı"), 220, false, false);
    kolon("STHAR_GCMIK", QStringLiteral("Miktar"), 60, true, false);
    kolon("TESLIMMIK", QStringLiteral("Teslim Miktar"), 85, true, false);
    kolon("KALANMIK", QStringLiteral("Kalan Miktar"), 80, true, false);
    kolon("STHAR_BF", QStringLiteral("Brüt Fiyat"), 80, true, false);
    kolon("INCKEYNO", QStringLiteral("Sıra"), 50, true, false);
    kolon("STHAR_NF", QStringLiteral("Net Fiyat"), 80, true, true);
    kolon("DEPO_KODU", QStringLiteral("Depo Kodu"), 60, true, true);
    kolon("INC_KEY_NO", QStringLiteral("INC_KEY_NO"), 60, true, true);
    kolon("STHAR_ACIKLAMA", QStringLiteral("Cari Kod"), 80, false, true);
}

} // namespace

TfrmSiparisKapatma::TfrmSiparisKapatma(TProperties& profil, TProgramUser& kullanici, QWidget* parent)
    : SiparisSatirPenceresi(profil, kullanici, QStringLiteral("frmSiparisKapatma"), parent)
{
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    // Passes false as the last argument where the merging dialog passes true; the close button is
    // added to the end of this top row.
    QHBoxLayout* ust = siparisCariSatiri([this] { return edtBelgeNoExit(); }, [this] { return edtCariKoduExit(); }, false);
    btnEvet = dugmeEkle(QStringLiteral("Siparişleri Kapat"), "btnEvet");
    kapatmaKolonlari([this](const char* a, const QString& b, int e, bool s, bool g) { kolon(a, b, e, s, g); });
    ust->addWidget(btnEvet);
    yerlestir(ust, nullptr, 1100, 560);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmSiparisKapatma::btnEvetClick);
}

bool TfrmSiparisKapatma::edtBelgeNoExit()
{
    const QString no = edtBelgeNo->text().trimmed();
    // Empty passes; otherwise the order must resolve to a customer, but unlike the merging dialog
    // the customer field is left untouched.
    return no.isEmpty() || !AcikSiparisSatirlari::siparisCarisi(no).isEmpty();
}

bool TfrmSiparisKapatma::edtCariKoduExit()
{
    const QString kod = edtCariKodu->text().trimmed();
    return kod.isEmpty() || AcikSiparisSatirlari::cariVar(kod);
}

void TfrmSiparisKapatma::getir()
{
    listeyiKapat();
    using AcikSiparisSatirlari::Secim;
    const QString no = edtBelgeNo->text().trimmed();
    const QString cari = edtCariKodu->text().trimmed();
    Query q;
    // An order number takes precedence over a customer code; with the checkbox ticked, the
    // customer query also receives IPTAL.
    if (!no.isEmpty()) {
        AcikSiparisSatirlari::kur(q, Secim::Siparis, AcikSiparisSatirlari::Ekran::Kapatma);
        q.bind(QStringLiteral("FISNO"), no).bind(QStringLiteral("SUBE_KODU"), subeKodu());
    } else if (!cari.isEmpty()) {
        AcikSiparisSatirlari::kur(q, chkSiparisBakiyeIslem->isChecked() ? Secim::CariIslem : Secim::Cari,
                                  AcikSiparisSatirlari::Ekran::Kapatma, QStringLiteral("IPTAL"));
        q.bind(QStringLiteral("CKOD1"), cari).bind(QStringLiteral("CKOD2"), cari).bind(QStringLiteral("SUBE_KODU"), subeKodu());
    } else {
        edtCariKodu->setFocus();
        return;
    }
    listeyiDoldur(q);
}

void TfrmSiparisKapatma::btnEvetClick()
{
    // The checkbox state and the order-number field are handed to secilenleriKapat along with the
    // message for an empty selection.
    secilenleriKapat(chkSiparisBakiyeIslem->isChecked(), QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), edtBelgeNo);
}

void TfrmSiparisKapatma::sifirla()
{
    edtBelgeNo->clear();
    edtCariKodu->clear();
    // Unlike the merging dialog, the reset here also unticks the checkbox.
    chkSiparisBakiyeIslem->setChecked(false);
    listeyiKapat();
}

TfrmMarkaSiparisKapatma::TfrmMarkaSiparisKapatma(TProperties& profil, TProgramUser& kullanici, QWidget* parent)
    : SiparisSatirPenceresi(profil, kullanici, QStringLiteral("frmMarkaSiparisKapatma"), parent)
{
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    edtMarka = metinAlani("edtMarka");
    btnMarkaRehber = rehberDugmesi("btnMarkaRehber");
    btnEvet = dugmeEkle(QStringLiteral("Siparişleri Kapat"), "btnEvet");
    kapatmaKolonlari([this](const char* a, const QString& b, int e, bool s, bool g) { kolon(a, b, e, s, g); });
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Marka"), this));
    ust->addWidget(edtMarka);
    ust->addWidget(btnMarkaRehber);
    ust->addWidget(new QLabel(QStringLiteral("Şube Kodu"), this));
    ust->addWidget(cmbSubeKodu);
    ust->addWidget(btnStokGetir);
    ust->addStretch(1);
    ust->addWidget(btnEvet);
    yerlestir(ust, nullptr, 1100, 560);
    // Wires the brand field's exit check and its lookup button, which opens TRehber for brands.
    kodAlani(edtMarka, [this] { return edtMarkaExit(); }, btnMarkaRehber,
             [this] { return TRehber::RehberCreate(rbMarka, false, {}, this); }, false);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmMarkaSiparisKapatma::btnEvetClick);
}

bool TfrmMarkaSiparisKapatma::edtMarkaExit()
{
    const QString marka = edtMarka->text().trimmed();
    return marka.isEmpty() || AcikSiparisSatirlari::markaVar(marka);
}

void TfrmMarkaSiparisKapatma::getir()
{
    listeyiKapat();
    const QString marka = edtMarka->text().trimmed();
    // The brand list needs a brand; an empty field only moves focus and leaves the list closed.
    if (marka.isEmpty()) {
        edtMarka->setFocus();
        return;
    }
    Query q;
    AcikSiparisSatirlari::kur(q, AcikSiparisSatirlari::Secim::Marka, AcikSiparisSatirlari::Ekran::Kapatma);
    // The brand goes through NetsisMetni before it is bound.
    q.bind(QStringLiteral("MKOD"), NetsisMetni(marka)).bind(QStringLiteral("SUBEKODU"), subeKodu());
    listeyiDoldur(q);
}

void TfrmMarkaSiparisKapatma::btnEvetClick()
{
    // Passes false, so closing by brand never passes a checked state for sales-support marks.
    secilenleriKapat(false, QStringLiteral("Kapatılacak satırları seçmelisiniz..."), edtMarka);
}

void TfrmMarkaSiparisKapatma::sifirla()
{
    edtMarka->clear();
    listeyiKapat();
}
