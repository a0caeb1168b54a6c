/*
 * Builds the order-balance tab and runs its two actions. The top row holds two date pickers, a
 * fetch button and a hidden operations button, and a grid sits below them. btnSiparisGetirClick
 * replaces the grid's rows with what ap_MSiparisBak returns for the user's customer and the picked
 * dates. The context-menu action then takes the current row's remaining quantity and writes a
 * basket line to tb_sepet, plus an IPTAL request in tb_siparisbakiyeislem, in one transaction.
 * btnSiparisIslemClick hands the grid's model itself to TfrmSiparisBakiyeIslem. The constructor
 * sets the default dates last, so the pickers hold a range before any fetch.
 */
#include "SiparisBakiyeListesi.h"
#include "TfrmSiparisBakiyeIslem.h"

#include "base/Clock.h"
#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/Transaction.h"
#include "catalogue/AramaIzgarasi.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

SiparisBakiyeListesi::SiparisBakiyeListesi(TProperties& profil, TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("tab_SiparisBakiye"));
    // Both pickers get the same popup calendar and day.month.year display; only the object name
    // differs, taken from the argument.
    auto tarih = [this](const char* ad) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(ad));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return d;
    };
    dtSipBas = tarih("dtSipBas");
    dtSipBit = tarih("dtSipBit");
    btnSiparisGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnSiparisGetir->setObjectName(QStringLiteral("btnSiparisGetir"));
    btnSiparisGetir->setDefault(true);
    btnSiparisIslem = new QPushButton(QStringLiteral("Sipariş İşlemleri"), this);
    btnSiparisIslem->setObjectName(QStringLiteral("btnSiparisIslem"));
    btnSiparisIslem->hide();
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    ust->addWidget(dtSipBas);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    ust->addWidget(dtSipBit);
    ust->addWidget(btnSiparisGetir);
    ust->addWidget(btnSiparisIslem);
    ust->addStretch(1);

    grdSiparisBakiye = new Grid(QStringLiteral("grdSiparisBakiye"), QStringLiteral("cxGridDBTableView1"), this);
    GridView* v = grdSiparisBakiye->view();
    const QString vn = v->objectName();
    // Every column's name is the view's object name followed by the field name.
    // btnSiparisIslemClick rebuilds the name "STOK_BAKIYE" the same way to find its column, so the
    // two must stay in step.
    auto kolon = [&](const char* alan, const QString& baslik, int en, Kind tur = Kind::Text) {
        return v->addColumn(vn + QString::fromLatin1(alan), QString::fromLatin1(alan), baslik, en, tur);
    };
    kolon("FISNO", QStringLiteral("Sipariş No"), 140);
    kolon("sthar_tarih", QStringLiteral("Tarihi"), 80, Kind::Date);
    kolon("stok_kodu", QStringLiteral("Stok Kodu"), 120);
    kolon("stok_Adi", QStringLiteral("Stok Adı"), 200);
    kolon("URETICI_KODU", QStringLiteral("Üretici Kodu"), 110);
    kolon("MARKA", QStringLiteral("Marka"), 90);
    // An icon appears only when muadil read as an integer is above zero; zero, null or non-numeric
    // text (toInt gives 0) shows an empty cell.
    GridColumn* muadil = kolon("muadil", QStringLiteral("Muadil"), 50, Kind::Icon);
    muadil->setDecorationProvider([](const GridModel& m, int r) -> QVariant {
        return m.value(r, QStringLiteral("muadil")).toInt() > 0 ? QVariant(AramaIzgarasi::muadilIkonu(2)) : QVariant();
    });
    GridColumn* durum = kolon("STOK_DURUM", QStringLiteral("Stok Durumu"), 90, Kind::Icon);
    // The icon number comes from the STOK_DURUM text, and a negative number means that text has no
    // icon; the tooltip below is derived from the same text.
    durum->setDecorationProvider([](const GridModel& m, int r) -> QVariant {
        const int no = AramaIzgarasi::stokDurumIkonNo(m.value(r, QStringLiteral("STOK_DURUM")).toString());
        return no < 0 ? QVariant() : QVariant(AramaIzgarasi::kucukIkon(no));
    });
    durum->setHintProvider([](const GridModel& m, int r) {
        return AramaIzgarasi::stokDurumIpucu(m.value(r, QStringLiteral("STOK_DURUM")).toString(), true);
    });
    // The balance column exists but starts hidden; btnSiparisIslemClick passes whether it is
    // visible to the operations dialog, so showing it changes what that dialog receives.
    kolon("STOK_BAKIYE", QStringLiteral("Bakiye"), 70, Kind::Number)->setVisible(false);
    kolon("STHAR_GCMIK", QStringLiteral("Sipariş Miktarı"), 105, Kind::Number);
    kolon("TESLIMMIK", QStringLiteral("Gönderilen Miktar"), 120, Kind::Number);
    kolon("KALANMIK", QStringLiteral("Kalan Miktar"), 95, Kind::Number);
    // The rows are read-only in the grid and change only by fetching again.
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The action is parented to the view and inserted before the view's Excel action, so it
    // appears above that item in the context menu.
    mmSepeteEkle = new QAction(QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"), v);
    mmSepeteEkle->setObjectName(QStringLiteral("SepeteekleSipariptalKayddaoluturur1"));
    mmTakipListesineEkle = new QAction(QStringLiteral("Takip Listesine Ekle"), v);
    mmTakipListesineEkle->setObjectName(QStringLiteral("mmTakipListesineEkle"));
    // It is added to the menu hidden, and no handler is connected to it here.
    mmTakipListesineEkle->setVisible(false);
    v->popupMenu()->insertAction(v->excelAction(), mmSepeteEkle);
    v->popupMenu()->addAction(mmTakipListesineEkle);
    connect(mmSepeteEkle, &QAction::triggered, this, &SiparisBakiyeListesi::SepeteekleSipariptalKayddaoluturur1Click);
    connect(btnSiparisGetir, &QPushButton::clicked, this, &SiparisBakiyeListesi::btnSiparisGetirClick);
    connect(btnSiparisIslem, &QPushButton::clicked, this, &SiparisBakiyeListesi::btnSiparisIslemClick);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(ust);
    l->addWidget(grdSiparisBakiye, 1);
    tarihleriAyarla();
}

// With today in year Y the range runs from 1 January Y-1 to 31 December Y, so a fetch covers up to
// two calendar years.
void SiparisBakiyeListesi::tarihleriAyarla()
{
    const int yil = Clock::today().year();
    dtSipBas->setDate(QDate(yil - 1, 1, 1));
    dtSipBit->setDate(QDate(yil, 12, 31));
}

void SiparisBakiyeListesi::temizle()
{
    // Only the grid rows are dropped; the chosen dates stay as they are.
    grdSiparisBakiye->model()->clear();
}

void SiparisBakiyeListesi::btnSiparisGetirClick()
{
    // Without a successful login nothing is read and the grid keeps whatever rows it had.
    if (!Oturum::GirisBasarili)
        return;
    Query q;
    // Both bounds are sent as the start of their day (00:00); how the end bound is compared is
    // left to the procedure.
    q.sql(QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"))
        .bind(QStringLiteral("CARKODS"), m_kullanici.CariKodu)
        .bind(QStringLiteral("ILKTARIH"), QDateTime(dtSipBas->date(), QTime(0, 0)))
        .bind(QStringLiteral("SONTARIH"), QDateTime(dtSipBit->date(), QTime(0, 0)));
    q.open();
    // The column names go to the model together with the rows, so the grid columns bind by field
    // name. All rows are collected first and then swapped into the model in one setRows call.
    const QStringList alanlar = q.columns();
    QVector<QVariantList> satirlar;
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    grdSiparisBakiye->model()->setRows(alanlar, std::move(satirlar));
    // The first row becomes current so the menu action has a row to act on; an empty result leaves
    // no current row.
    if (grdSiparisBakiye->model()->rowCount() > 0)
        grdSiparisBakiye->view()->setCurrentIndex(grdSiparisBakiye->model()->index(0, 0));
}

void SiparisBakiyeListesi::SepeteekleSipariptalKayddaoluturur1Click()
{
    GridModel* m = grdSiparisBakiye->model();
    const int satir = grdSiparisBakiye->view()->currentRowIndex();
    // An empty list has no row to act on.
    if (m->rowCount() == 0 || satir < 0)
        return;
    // These values are read from the model by field name. KALANMIK becomes both the basket
    // quantity and the request's kalan_miktar; a value that isn't numeric reads as 0.0.
    const QString stok = m->value(satir, QStringLiteral("stok_kodu")).toString();
    const QString fisNo = m->value(satir, QStringLiteral("FISNO")).toString();
    const double kalan = m->value(satir, QStringLiteral("KALANMIK")).toDouble();
    {
        // Any basket line for this customer and stock code stops the action, whatever its order or
        // quantity. Only the existence of a row is used, not the selected columns, and the check
        // runs before the confirmation and outside the transaction.
        Query q;
        q.sql(QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu"));
        q.add(QStringLiteral("and cari_kodu=:cari_kodu"));
        q.bind(QStringLiteral("stok_kodu"), stok).bind(QStringLiteral("cari_kodu"), m_kullanici.CariKodu);
        q.open();
        if (!q.eof()) {
            MesajGoster(QStringLiteral("Bu ürün daha önce sepete eklenmiş.."), mtDikkat);
            return;
        }
    }
    // The question comes only after the duplicate check, so the user is never asked about a line
    // that would be refused.
    if (!OnayAl(QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz")))
        return;
    // Only the exact value "E" counts as staff. Staff record their plasiyer code as KAYITID, and
    // everyone else records the customer code, including when the flag is empty.
    const bool personel = m_kullanici.Plasiyermi == QLatin1String("E");
    const QString kayitId = personel ? m_kullanici.PlasiyerKodu : m_kullanici.CariKodu;
    try {
        // The cancellation is only worth anything together with the basket line.
        Transaction tx;
        bool islemVar = false;
        {
            // This counts the open ('A') IPTAL requests for the same customer, stock and order
            // number. If one exists no second request is written, but the basket line below is
            // still inserted.
            Query acik;
            acik.sql(QStringLiteral("SELECT COUNT(*) AS ADET FROM tb_siparisbakiyeislem WHERE cari_kod=:cari_kod AND stok_kodu=:stok_kodu"
                                    " AND siparis_no=:siparis_no AND islem='IPTAL' AND durum='A'"))
                .bind(QStringLiteral("cari_kod"), m_kullanici.CariKodu)
                .bind(QStringLiteral("stok_kodu"), stok)
                .bind(QStringLiteral("siparis_no"), fisNo);
            acik.open();
            islemVar = acik.integer(QStringLiteral("ADET")) > 0;
        }
        if (!islemVar) {
            // islem_tarih is today at midnight, not the current time.
            Query qryIslemInsert;
            qryIslemInsert
                .sql(QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod,islem_tarih,stok_kodu,siparis_no,kalan_miktar,islem,durum,"
                                    "ACIKLAMA,KAYITID,TERMINALNO) VALUES (:cari_kod,:islem_tarih,:stok_kodu,:siparis_no,:kalan_miktar,"
                                    ":islem,:durum,:ACIKLAMA,:KAYITID,:TERMINALNO)"))
                .bind(QStringLiteral("cari_kod"), m_kullanici.CariKodu)
                .bind(QStringLiteral("islem_tarih"), QDateTime(Clock::today(), QTime(0, 0)))
                .bind(QStringLiteral("stok_kodu"), stok)
                .bind(QStringLiteral("siparis_no"), fisNo)
                .bind(QStringLiteral("kalan_miktar"), kalan)
                .bind(QStringLiteral("islem"), QStringLiteral("IPTAL"))
                .bind(QStringLiteral("durum"), QStringLiteral("A"))
                .bind(QStringLiteral("ACIKLAMA"), QStringLiteral("Sepete eklendi."))
                .bind(QStringLiteral("KAYITID"), kayitId)
                .bind(QStringLiteral("TERMINALNO"), m_kullanici.TerninalNo)
                .exec();
        }
        // The basket line carries the remaining quantity, zero cep_isk and OZELFIYAT, and a fixed
        // sp_not marking its source. plasiyermi and plasiyer_kodu are stored as they are, even for
        // customers.
        Query qrySepetInsert;
        qrySepetInsert
            .sql(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,"
                                "sp_not,OZELFIYAT) values (:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,"
                                ":cep_isk,:kayit_id,:sp_not,:OZELFIYAT)"))
            .bind(QStringLiteral("cari_kodu"), m_kullanici.CariKodu)
            .bind(QStringLiteral("stok_kodu"), stok)
            .bind(QStringLiteral("miktar"), kalan)
            .bind(QStringLiteral("plasiyermi"), m_kullanici.Plasiyermi)
            .bind(QStringLiteral("plasiyer_kodu"), m_kullanici.PlasiyerKodu)
            .bind(QStringLiteral("terminal_no"), m_kullanici.TerninalNo)
            .bind(QStringLiteral("cep_isk"), 0)
            .bind(QStringLiteral("kayit_id"), kayitId)
            .bind(QStringLiteral("sp_not"), QStringLiteral("Sipariş Bakiyeden"))
            .bind(QStringLiteral("OZELFIYAT"), 0)
            .exec();
        // The commit comes only after both inserts; a DbError from any query in this block skips
        // it and goes to the handler.
        tx.commit();
    } catch (const DbError& e) {
        // After an error the success message is skipped.
        HataGoster(QStringLiteral("Hata : "), e);
        return;
    }
    // The quantity is formatted in the default locale with up to 15 significant digits, so 3.0
    // shows as "3" and 2.5 shows with the locale's decimal separator.
    MesajGoster(QStringLiteral("Sipariş Bakiyesi ") + stok + QStringLiteral(" Kodlu stok ") + QLocale().toString(kalan, 'g', 15)
                    + QStringLiteral(" adet olarak eklendi"),
                mtOlumlu);
}

void SiparisBakiyeListesi::btnSiparisIslemClick()
{
    GridModel* m = grdSiparisBakiye->model();
    // With no rows loaded the dialog is not opened.
    if (m->rowCount() == 0)
        return;
    // The column is looked up by the name built in the constructor; a null result counts as
    // hidden.
    GridColumn* bakiye = grdSiparisBakiye->view()->column(grdSiparisBakiye->view()->objectName() + QStringLiteral("STOK_BAKIYE"));
    // The dialog gets the model itself rather than a copy of its rows, along with the visibility
    // flag and the user, and is parented to the top-level window.
    TfrmSiparisBakiyeIslem d(*m, bakiye && bakiye->isVisible(), m_kullanici, window());
    ModalCalistir(d);
}
