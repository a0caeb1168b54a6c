/*
 * Builds a scrollable list of label-and-check-box rows, one for each grid column, beside a group
 * for the own-price caption and its two multipliers. It loads them from the signed-in user's
 * record and saves them back: tb_plasiyer for staff, tb_carisabit for customers. Each Satir keeps
 * its value as loaded, so saving can write back a withheld 2 or an untouched null unchanged. The
 * constructor must call satirlariKur before yukle, because yukle walks m_satirlar. Saving is one
 * UPDATE in a transaction that is committed only when it changed exactly one record; kaydedildi is
 * then emitted and the dialog accepts.
 */
#include "support/TfrmKolonAyar.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/Transaction.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Public, so callers can compare against the exact message btnKaydetClick shows when no record
// matched.
const QString TfrmKolonAyar::KayitYok = QStringLiteral("Alan ayarları kaydedilemedi: kullanıcı kaydı bulunamadı.");
const QString TfrmKolonAyar::BirdenFazlaKayit =
    QStringLiteral("Alan ayarları kaydedilemedi: birden fazla kullanıcı kaydı bulundu.");

namespace {

// Number box for the multipliers: the Turkish locale shows 1234.5 as 1.234,50, with two decimals,
// thousands grouping, right alignment and no spin arrows; the range stops just short of one
// billion in either direction.
QDoubleSpinBox* sayiKutusu(const QString& ad, QWidget* parent)
{
    auto* n = new QDoubleSpinBox(parent);
    n->setObjectName(ad);
    // ",0.00;-,0.00": two decimals with thousands separators.
    n->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    n->setDecimals(2);
    n->setGroupSeparatorShown(true);
    n->setRange(-999999999.99, 999999999.99);
    n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    n->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return n;
}

} // namespace

// m_kullanici is a reference, so the user object must outlive the dialog; Ac meets this because
// the dialog dies before Ac returns.
TfrmKolonAyar::TfrmKolonAyar(const TProperties& profil, const TProgramUser& kullanici, QWidget* parent)
    : QDialog(parent)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("TfrmKolonAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));

    // widgetResizable lets the row list follow the width of the area; the content widget itself is
    // set in satirlariKur.
    kategori_ek_bilgiler = new QScrollArea(this);
    kategori_ek_bilgiler->setObjectName(QStringLiteral("kategori_ek_bilgiler"));
    kategori_ek_bilgiler->setWidgetResizable(true);
    kategori_ek_bilgiler->setMinimumWidth(260);

    auto* grup = new QGroupBox(QStringLiteral("Sizin Fiyatınız"), this);
    grup->setObjectName(QStringLiteral("grpSizinFiyatiniz"));
    auto* form = new QFormLayout(grup);
    edtBaslik = new QLineEdit(grup);
    edtBaslik->setObjectName(QStringLiteral("edtBaslik"));
    numCarpan = sayiKutusu(QStringLiteral("numCarpan"), grup);
    numIskCarpan = sayiKutusu(QStringLiteral("numIskCarpan"), grup);
    form->addRow(QStringLiteral("Başlık Adı"), edtBaslik);
    form->addRow(QStringLiteral("Çarpan"), numCarpan);
    form->addRow(QStringLiteral("İsk. Çarpan"), numIskCarpan);

    btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    btnKaydet->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    connect(btnKaydet, &QPushButton::clicked, this, &TfrmKolonAyar::btnKaydetClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* sag = new QVBoxLayout;
    sag->addWidget(grup);
    sag->addStretch(1);
    auto* ust = new QHBoxLayout;
    ust->addWidget(kategori_ek_bilgiler, 1);
    ust->addLayout(sag);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnKaydet);
    alt->addWidget(btnIptal);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust, 1);
    ana->addLayout(alt);
    resize(560, 520);

    // The rows must exist before yukle, which loads into m_satirlar; in the other order the boxes
    // would get no loaded values.
    satirlariKur(profil);
    yukle();
}

void TfrmKolonAyar::satirlariKur(const TProperties& profil)
{
    // One row definition: the row and object name, its caption, and the record column it is stored
    // in.
    struct Tanim {
        const char* ad;
        QString baslik;
        const char* kolon;
    };
    // The seven discount captions come from the profile; for example, IskKolon1 becomes the
    // caption of st_isk1.
    const QString isk[7] = {profil.IskKolon1, profil.IskKolon2, profil.IskKolon3, profil.IskKolon4,
                            profil.IskKolon5, profil.IskKolon6, profil.IskKolon7};
    // This order is the order on screen and in the UPDATE; the column names are spliced into the
    // SQL as written, and btnKaydetClick writes every one of them to whichever of the two user
    // tables applies.
    const QList<Tanim> tanimlar = {
        {"st_resim", QStringLiteral("Resim"), "kl_resim"},
        {"st_stok_kodu", QStringLiteral("Stok Kodu"), "kl_stok_kodu"},
        {"st_stok_adi", QStringLiteral("Ürün Adı"), "kl_stok_adi"},
        {"st_Marka", QStringLiteral("Marka"), "kl_marka"},
        {"st_Arac", QStringLiteral("Araç"), "kl_arac"},
        {"st_ureticikodu", QStringLiteral("Üretici Kodu"), "kl_ureticikodu"},
        {"st_muadil", QStringLiteral("Muadil"), "kl_muadil"},
        {"st_stokNot", QStringLiteral("Stok Not"), "kl_stoknot"},
        {"st_tamamlayici", QStringLiteral("Tamamlayıcı "), "kl_tamamlayici"},
        {"st_birim", QStringLiteral("Birim"), "kl_birim"},
        {"st_minSipAdet", QStringLiteral("Min Sip. Adet"), "kl_min_siparisadet"},
        {"st_koliadet", QStringLiteral("Koli Adet"), "KL_KOLIADEDI"},
        {"st_stok_durumu", QStringLiteral("Stok Durumu"), "kl_stok_durumu"},
        {"st_bakiye", QStringLiteral("Bakiye"), "kl_bakiye"},
        {"st_kampanya", QStringLiteral("Kampanya"), "kl_kampanya"},
        {"st_liste_fiat", QStringLiteral("Liste Fiyatı"), "kl_liste_fiyati"},
        {"st_kampanya_fiyati", QStringLiteral("Kampanya Fiyatı"), "kl_kampanya_fiyati"},
        {"st_dovizfiat", QStringLiteral("Döviz Fiyatı"), "kl_dovizfiat"},
        {"st_doviztipi", QStringLiteral("Döviz Tipi"), "kl_doviztipi"},
        {"st_isk1", isk[0], "kl_isk1"},
        {"st_isk2", isk[1], "kl_isk2"},
        {"st_isk3", isk[2], "kl_isk3"},
        {"st_isk4", isk[3], "kl_isk4"},
        {"st_isk5", isk[4], "kl_isk5"},
        {"st_isk6", isk[5], "kl_isk6"},
        {"st_isk7", isk[6], "kl_isk7"},
        {"st_net_maliyet", QStringLiteral("Net Maliyet"), "kl_net_maliyet"},
        {"st_kdv_dahil_net_maliyet", QStringLiteral("KDV Dahil Net Maliyet"), "kl_kdv_dahil_net_maliyet"},
        {"st_sizin_fiat", QStringLiteral("Sizin Fiyatınız"), "kl_sizin_fiyatiniz"},
        {"st_isk_fiat", QStringLiteral("İsk. Fiyat"), "kl_isk_fiat"},
        {"st_rafkodu", QStringLiteral("Raf Kodu"), "kl_rafkodu"},
    };

    auto* icerik = new QWidget(kategori_ek_bilgiler);
    icerik->setObjectName(QStringLiteral("kategori_ek_bilgiler_icerik"));
    auto* izgara = new QGridLayout(icerik);
    izgara->setContentsMargins(4, 4, 4, 4);
    izgara->setHorizontalSpacing(12);
    izgara->setVerticalSpacing(2);
    int r = 0;
    // Each row gets a label named "lbl_" plus the row name, and a box named after the row itself.
    for (const Tanim& t : tanimlar) {
        Satir s;
        s.ad = QString::fromLatin1(t.ad);
        s.baslik = t.baslik;
        s.kolon = QString::fromLatin1(t.kolon);
        s.etiket = new QLabel(s.baslik, icerik);
        s.etiket->setObjectName(QStringLiteral("lbl_") + s.ad);
        s.kutu = new QCheckBox(icerik);
        s.kutu->setObjectName(s.ad);
        // A box in its designed state (no 0 or 1 loaded) takes a definite state at the first click.
        QCheckBox* kutu = s.kutu;
        // The box is the connection's context, so the connection goes away with it. A box is
        // tristate only while it is partial as loaded; whatever state the click moved it to, it
        // ends up Checked and two-state, so later clicks just toggle and the untouched state
        // cannot be chosen again.
        connect(kutu, &QCheckBox::clicked, kutu, [kutu] {
            if (kutu->isTristate()) {
                kutu->setTristate(false);
                kutu->setCheckState(Qt::Checked);
            }
        });
        izgara->addWidget(s.etiket, r, 0);
        izgara->addWidget(s.kutu, r, 1);
        ++r;
        m_satirlar << s;
    }
    // A stretch row after the last entry keeps the rows packed at the top, and stretching the
    // label column pushes the boxes to the right.
    izgara->setRowStretch(r, 1);
    izgara->setColumnStretch(0, 1);
    kategori_ek_bilgiler->setWidget(icerik);
}

void TfrmKolonAyar::yukle()
{
    Query q;
    // personel() picks the table and key: staff by login code in tb_plasiyer, customers by account
    // code in tb_carisabit.
    if (m_kullanici.personel())
        q.sql(QStringLiteral("select * from tb_plasiyer where plasiyer_giris_kodu=:kodu"))
            .bind(QStringLiteral("kodu"), m_kullanici.KullaniciKodu);
    else
        q.sql(QStringLiteral("select * from tb_carisabit where cari_kod=:kodu")).bind(QStringLiteral("kodu"), m_kullanici.CariKodu);
    q.open();
    // With no record, every row falls into the untouched state below, and the price fields keep
    // their defaults: an empty caption and 0,00.
    const bool var = !q.eof();
    if (var) {
        // Each price column is read only if the result has it, so a table without these columns
        // still loads.
        if (q.hasColumn(QStringLiteral("kl_baslik")))
            edtBaslik->setText(q.text(QStringLiteral("kl_baslik")));
        if (q.hasColumn(QStringLiteral("kl_carpan")))
            numCarpan->setValue(q.number(QStringLiteral("kl_carpan")));
        if (q.hasColumn(QStringLiteral("kl_iskcarpan")))
            numIskCarpan->setValue(q.number(QStringLiteral("kl_iskcarpan")));
    }
    for (Satir& s : m_satirlar) {
        // Reset first, so a repeated load never keeps a value from an earlier one.
        s.yuklenen = QVariant();
        if (var && q.hasColumn(s.kolon) && !q.isNull(s.kolon))
            s.yuklenen = q.integer(s.kolon);
        // -1 stands for "no value": for example, a loaded 2 hides the row, 1 ticks it, 0 unticks
        // it, and 5 or no value leaves it partial.
        const int v = s.yuklenen.isValid() ? s.yuklenen.toInt() : -1;
        s.sunulmaz = v == 2;
        // Withheld rows are only hidden, not removed, so they still take part in saving.
        s.etiket->setVisible(!s.sunulmaz);
        s.kutu->setVisible(!s.sunulmaz);
        if (v == 0 || v == 1) {
            s.kutu->setTristate(false);
            s.kutu->setCheckState(v == 1 ? Qt::Checked : Qt::Unchecked);
        } else {
            // Any other value (or none): the row stays as designed, neither ticked nor unticked.
            s.kutu->setTristate(true);
            s.kutu->setCheckState(Qt::PartiallyChecked);
        }
    }
}

QCheckBox* TfrmKolonAyar::satir(const QString& ad) const
{
    // Linear search by row name; a name that is not among the rows gives null.
    for (const Satir& s : m_satirlar)
        if (s.ad == ad)
            return s.kutu;
    return nullptr;
}

QVariant TfrmKolonAyar::kaydedilecek(const Satir& s) const
{
    if (s.sunulmaz)
        return s.yuklenen;   // withheld rows keep their 2
    // A visible row writes what its box shows: a loaded null that was never clicked is still
    // partial, so null goes back; a loaded 0 that was ticked writes 1.
    switch (s.kutu->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::Unchecked:
        return 0;
    default:
        return s.yuklenen;   // untouched designed state: what was there stays
    }
}

void TfrmKolonAyar::btnKaydetClick()
{
    const bool personel = m_kullanici.personel();
    // Every save writes all three price fields and every row's column, hidden or not, so the
    // statement always has the same shape.
    QStringList atamalar = {QStringLiteral("kl_baslik=:kl_baslik"), QStringLiteral("kl_carpan=:kl_carpan"),
                            QStringLiteral("kl_iskcarpan=:kl_iskcarpan")};
    // Each column is bound under a parameter with its own name, for example kl_resim=:kl_resim.
    for (const Satir& s : m_satirlar)
        atamalar << s.kolon + QStringLiteral("=:") + s.kolon;

    Query q;
    q.sql(personel ? QStringLiteral("UPDATE tb_plasiyer SET ") : QStringLiteral("UPDATE tb_carisabit SET "));
    q.add(atamalar.join(QLatin1Char(',')));
    q.add(personel ? QStringLiteral(" WHERE plasiyer_giris_kodu=:kod") : QStringLiteral(" WHERE cari_kod=:kod"));
    q.bind(QStringLiteral("kl_baslik"), edtBaslik->text());
    q.bind(QStringLiteral("kl_carpan"), numCarpan->value());
    q.bind(QStringLiteral("kl_iskcarpan"), numIskCarpan->value());
    for (const Satir& s : m_satirlar) {
        const QVariant v = kaydedilecek(s);
        // An invalid value (nothing was loaded and the box was not touched) is written as NULL, so
        // a null column stays null.
        if (v.isValid())
            q.bind(s.kolon, v.toInt());
        else
            q.bindNull(s.kolon);
    }
    // The same key yukle used, so the record saved is the record that was loaded.
    q.bind(QStringLiteral("kod"), personel ? m_kullanici.KullaniciKodu : m_kullanici.CariKodu);

    // The settings belong to exactly one record; anything else is undone and told.
    Transaction t;
    const int degisen = q.exec();
    // 0 rows gives KayitYok and more than one gives BirdenFazlaKayit; returning here skips the
    // commit, and the dialog stays open.
    if (degisen != 1) {
        MesajGoster(degisen > 1 ? BirdenFazlaKayit : KayitYok, mtUyari);
        return;
    }
    t.commit();
    // Emitted only after the commit, so any listener that reads the record sees the new values.
    Q_EMIT kaydedildi();
    accept();
}

bool TfrmKolonAyar::Ac(const TProperties& profil, const TProgramUser& kullanici, QWidget* parent)
{
    // The dialog lives on this stack frame for its modal run; only a successful save accepts it.
    TfrmKolonAyar dlg(profil, kullanici, parent);
    return ModalCalistir(dlg) == QDialog::Accepted;
}
