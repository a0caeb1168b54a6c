/*
 * Builds and drives the order approval sheet: a grid of waiting orders read from the
 * ap_BekleyenSiparis procedure. tmrSiparisOnayTimer refreshes it on each timer tick, on the Yenile
 * button, when the sheet is shown and after each dialog it opens. Each refresh first records the
 * focused order number, the selected order numbers, the column and the keyboard focus. It then
 * replaces all rows, restores that state by order number, and calls listeAcildi, which announces
 * the newest order only while the user is not looking. Opening, locking, error display and copying
 * read the focused row by field name, while the batch transfer stops the shared timer for its
 * whole run.
 */
#include "SiparisOnayListesi.h"
#include "SiparisAktarici.h"
#include "TFrmSiparisDetay.h"
#include "TfrmSiparisKilit.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/TfrmPreloader.h"
#include "support/TfrmHataAciklama.h"
#include "support/bildirim/BildirimSesi.h"
#include "support/bildirim/MasaustuBildirim.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

namespace {

// Draws the 14x14 padlock icon once, in a function-local static, so every locked cell reuses the
// same pixmap instead of painting one for each cell.
QPixmap kilitResmi()
{
    static const QPixmap p = [] {
        QPixmap r(14, 14);
        r.fill(Qt::transparent);
        QPainter pt(&r);
        pt.setRenderHint(QPainter::Antialiasing);
        pt.setPen(QPen(QColor(90, 90, 90), 1.6));
        // Qt angles are in sixteenths of a degree, so 0 to 180*16 is the upper half-circle that
        // forms the shackle.
        pt.drawArc(QRectF(3.5, 1, 7, 8), 0, 180 * 16);
        pt.drawLine(QPointF(3.5, 5), QPointF(3.5, 7));
        pt.drawLine(QPointF(10.5, 5), QPointF(10.5, 7));
        pt.setPen(Qt::NoPen);
        pt.setBrush(QColor(200, 150, 30));
        pt.drawRoundedRect(QRectF(2, 6.5, 10, 7), 1.5, 1.5);
        return r;
    }();
    return p;
}

// Turns the state codes H, E and X into display text; any other code, including an empty one, is
// shown as it is.
QString durumAdi(const QString& d)
{
    if (d == QLatin1String("H"))
        return QStringLiteral("Beklemede");
    if (d == QLatin1String("E"))
        return QStringLiteral("Aktarildi");
    if (d == QLatin1String("X"))
        return QStringLiteral("Hata Aktarılamadı");
    return d;
}

} // namespace

SiparisOnayListesi::SiparisOnayListesi(TProperties& profil, TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("tabSiparisOnay"));
    grdSiparisOnay = new Grid(QStringLiteral("grdSiparisOnay"), QStringLiteral("grdSiparisOnayView"), this);
    GridView* v = grdSiparisOnay->view();
    const QString n = v->objectName();
    // The display order is the fixed one of this list; handlers read fields by name.
    auto kolon = [&](const char* ad, const char* alan, const char* baslik, int genislik, Kind tur = Kind::Text) {
        // The column object name is the view's object name plus ad, and alan is the field the
        // column reads from the model.
        return v->addColumn(n + QString::fromLatin1(ad), QString::fromLatin1(alan), QString::fromUtf8(baslik), genislik, tur);
    };
    // The lock reason has no visible column of its own; the lock column's tooltip reads it from
    // the same row.
    kolon("sebep", "KILIT_SEBEP", "Sebep", 120)->setVisible(false);
    kolon("BelgeNo", "siparis_no", "Sipariş No", 75, Kind::Number)->setSummary(GridColumn::Summary::Count);
    kolon("Sube", "SUBEADI", "Sevkiyat Yeri", 110);
    kolon("SiparisTarihi", "tarih", "Sipariş Tarihi", 115, Kind::Date)->setFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    kolon("BakiyeTakip", "SEVKTIPI", "Bakiye Takip", 70);
    kolon("SevkKargo", "SEVKFIRMA", "Sevk Firma", 80);
    GridColumn* kilit = kolon("Kilit", "kilitli", "Kilit", 36, Kind::Icon);
    // Only "E" gets the padlock; every other value leaves the cell without an icon.
    kilit->setDecorationProvider([](const GridModel& m, int r) -> QVariant {
        return m.value(r, QStringLiteral("kilitli")).toString() == QLatin1String("E") ? QVariant(kilitResmi()) : QVariant();
    });
    // Only "H" has no tooltip; any other value, including an empty one, shows KILIT_SEBEP, so an
    // empty lock state gets a hint but no icon.
    kilit->setHintProvider([](const GridModel& m, int r) {
        return m.value(r, QStringLiteral("kilitli")).toString() == QLatin1String("H") ? QString()
                                                                                    : m.value(r, QStringLiteral("KILIT_SEBEP")).toString();
    });
    kolon("CariKodu", "cari_kodu", "Cari Kodu", 75);
    kolon("KosulKodu", "KOSUL_KODU", "Koşul Kodu", 60);
    kolon("KalemAdedi", "KALEMADEDI", "Kalem Adedi", 60, Kind::Number);
    kolon("PlasiyerKodu", "PLASIYER_KODU", "Plasiyer Kodu", 60);
    kolon("MuhasebeOnay", "muhasebe_onay", "Muhasebe Onay", 60);
    kolon("Cariisim", "cari_isim", "Cari İsim", 220);
    kolon("ilce", "ILCE", "İlçe", 80);
    kolon("il", "IL", "İl", 80);
    GridColumn* tutar = kolon("Tutar", "genel_toplam", "Tutar", 95, Kind::Money);
    tutar->setFormat(QStringLiteral(",0.00;-,0.00"));
    tutar->setSummary(GridColumn::Summary::Sum);
    kolon("SiparisNot", "siparis_not", "Siparis Not", 160);
    kolon("IsNot", "IS_NOT", "Not ?", 40);
    // The state shows its description (a field the list adds); handlers read ONAYLANMIS.
    GridColumn* durum = kolon("IslemDurumu", "ISLEM_DURUMU", "İşlem Durumu", 110);
    durum->setCellStyleProvider([](const GridModel& m, int r) -> std::optional<GridColumn::CellStyle> {
        // Only rows whose ONAYLANMIS is X are painted red; all other rows keep the grid's own
        // style.
        if (m.value(r, QStringLiteral("ONAYLANMIS")).toString() == QLatin1String("X"))
            return GridColumn::CellStyle{QColor(255, 138, 138), QColor()};
        return std::nullopt;
    });
    kolon("Yetkili", "YETKILI", "Bilgi", 100);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets the user pick several orders for the batch transfer.
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);

    HataGster1 = new QAction(QStringLiteral("Hata  Göster"), v);
    HataGster1->setObjectName(QStringLiteral("HataGster1"));
    mmNetsisAktar = new QAction(QStringLiteral("Netsis'e Aktar ve Yazdır"), v);
    mmNetsisAktar->setObjectName(QStringLiteral("mmNetsisAktar"));
    Cari1 = new QAction(QStringLiteral("Cari Kodu kopyala"), v);
    Cari1->setObjectName(QStringLiteral("Cari1"));
    // Each action is inserted before the Excel entry, so the three appear in this order above it,
    // followed by a separator.
    for (QAction* a : {HataGster1, mmNetsisAktar, Cari1})
        v->popupMenu()->insertAction(v->excelAction(), a);
    v->popupMenu()->insertSeparator(v->excelAction());
    connect(HataGster1, &QAction::triggered, this, &SiparisOnayListesi::HataGster1Click);
    connect(mmNetsisAktar, &QAction::triggered, this, &SiparisOnayListesi::mmNetsisAktarClick);
    connect(Cari1, &QAction::triggered, this, &SiparisOnayListesi::Cari1Click);
    // A double-click opens the focused order just as the button does.
    connect(v, &QAbstractItemView::doubleClicked, this, &SiparisOnayListesi::btnSiparisAcClick);

    btnSiparisAc = new QPushButton(QStringLiteral("Sipariş Aç"), this);
    btnSiparisAc->setObjectName(QStringLiteral("btnSiparisAc"));
    btnYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnYenile"));
    btnKilitle = new QPushButton(QStringLiteral("Kilitle / Aç"), this);
    btnKilitle->setObjectName(QStringLiteral("btnKilitle"));
    connect(btnSiparisAc, &QPushButton::clicked, this, &SiparisOnayListesi::btnSiparisAcClick);
    // Yenile runs the same refresh as a timer tick.
    connect(btnYenile, &QPushButton::clicked, this, &SiparisOnayListesi::tmrSiparisOnayTimer);
    connect(btnKilitle, &QPushButton::clicked, this, &SiparisOnayListesi::btnKilitleClick);
    // Ticked unless the stored settings say otherwise (restored after this).
    chkSes = new QCheckBox(QStringLiteral("Ses"), this);
    chkSes->setObjectName(QStringLiteral("chkSes"));
    chkMesaj = new QCheckBox(QStringLiteral("Mesaj"), this);
    chkMesaj->setObjectName(QStringLiteral("chkMesaj"));
    chkKilit = new QCheckBox(QStringLiteral("Kilitliler Gelmesin"), this);
    chkKilit->setObjectName(QStringLiteral("chkKilit"));
    for (QCheckBox* c : {chkSes, chkMesaj, chkKilit})
        c->setChecked(true);

    auto* ust = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnSiparisAc, btnYenile, btnKilitle})
        ust->addWidget(w);
    ust->addSpacing(16);
    for (QWidget* w : std::initializer_list<QWidget*>{chkSes, chkMesaj, chkKilit})
        ust->addWidget(w);
    ust->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(ust);
    l->addWidget(grdSiparisOnay, 1);

    // This is only the default; the owner may replace it, and listeAcildi also copes with it being
    // unset.
    bakiliyor = [this] { return isVisible() && QGuiApplication::applicationState() == Qt::ApplicationActive; };
}

void SiparisOnayListesi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The list is read when the user comes to it, not only on the next tick.
    if (Oturum::GirisBasarili)
        tmrSiparisOnayTimer();
}

void SiparisOnayListesi::setZamanlayici(QTimer* zamanlayici)
{
    m_zamanlayici = zamanlayici;
    // A null timer is accepted; the sheet then refreshes only when shown, on Yenile and after its
    // own dialogs.
    if (m_zamanlayici)
        connect(m_zamanlayici, &QTimer::timeout, this, &SiparisOnayListesi::tmrSiparisOnayTimer);
}

int SiparisOnayListesi::odakSatiri() const
{
    return grdSiparisOnay->view()->currentRowIndex();
}

qint64 SiparisOnayListesi::odaktakiSiparis() const
{
    const int r = odakSatiri();
    // A row index below 0 means no current row and yields 0, which the refresh treats as nothing
    // to follow.
    return r < 0 ? 0 : grdSiparisOnay->model()->value(r, QStringLiteral("siparis_no")).toLongLong();
}

QList<qint64> SiparisOnayListesi::seciliSiparisler() const
{
    QList<qint64> out;
    const QItemSelectionModel* s = grdSiparisOnay->view()->selectionModel();
    if (!s)
        return out;
    // Selection is by whole rows here, so each selected row is reported once.
    for (const QModelIndex& i : s->selectedRows())
        out << grdSiparisOnay->model()->value(i.row(), QStringLiteral("siparis_no")).toLongLong();
    return out;
}

void SiparisOnayListesi::siparisleriSec(const QList<qint64>& numaralar)
{
    GridModel* m = grdSiparisOnay->model();
    QItemSelectionModel* s = grdSiparisOnay->view()->selectionModel();
    QItemSelection secim;
    // A set makes each row's lookup cheap, and duplicate numbers in the input do no harm.
    const QSet<qint64> istenen(numaralar.begin(), numaralar.end());
    for (int r = 0; r < m->rowCount(); ++r)
        if (istenen.contains(m->value(r, QStringLiteral("siparis_no")).toLongLong()))
            secim.select(m->index(r, 0), m->index(r, m->columnCount() - 1));
    // ClearAndSelect drops orders that have left the list; an empty list clears the selection.
    s->select(secim, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void SiparisOnayListesi::tmrSiparisOnayTimer()
{
    GridView* v = grdSiparisOnay->view();
    GridModel* m = grdSiparisOnay->model();
    const qint64 odak = odaktakiSiparis();
    const QList<qint64> secili = seciliSiparisler();
    // The column is kept so the cursor returns to the same column of its order.
    const int kolon = v->currentIndex().isValid() ? v->currentIndex().column() : 0;
    // Focus is given back only if the grid had it, so a background tick never takes focus from
    // another widget.
    const bool odakliydi = v->hasFocus();
    try {
        Query q;
        q.sql(QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
        // When ticked, the procedure gets "H" and so is asked only for unlocked orders; otherwise
        // it gets a null.
        if (chkKilit->isChecked())
            q.bind(QStringLiteral("KILIT"), QStringLiteral("H"));
        else
            q.bindNull(QStringLiteral("KILIT"));
        q.open();
        QStringList alanlar = q.columns();
        // If ONAYLANMIS is missing, indexOf gives -1, value(-1) gives an empty variant, and
        // durumAdi returns empty text.
        const int durumAlani = int(alanlar.indexOf(QStringLiteral("ONAYLANMIS")));
        // ISLEM_DURUMU is appended as the last field, matching the description appended to each
        // row below.
        alanlar << QStringLiteral("ISLEM_DURUMU");
        QVector<QVariantList> satirlar;
        for (; !q.eof(); q.next()) {
            QVariantList satir = q.currentRow();
            satir << durumAdi(satir.value(durumAlani).toString());
            satirlar << satir;
        }
        // All rows are replaced at once; an exception before this point leaves the old rows in
        // place.
        m->setRows(alanlar, std::move(satirlar));
    } catch (const std::exception&) {
        // The next tick tries again.
        return;
    }
    // Selection and current row follow their orders, wherever the orders now are.
    if (odak != 0) {
        // For example, focused order 1052 was on row 3; a new order now puts it on row 5, so the
        // cursor moves to row 5 in the same column. NoUpdate leaves the selection to
        // siparisleriSec. If the order is gone, the cursor stays wherever setRows left it.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, QStringLiteral("siparis_no")).toLongLong() == odak) {
                v->selectionModel()->setCurrentIndex(m->index(r, kolon), QItemSelectionModel::NoUpdate);
                break;
            }
    }
    siparisleriSec(secili);
    if (odakliydi)
        v->setFocus();
    // The check runs after every successful refresh, including those the user started.
    listeAcildi();
}

void SiparisOnayListesi::listeAcildi()
{
    // With bakiliyor unset, every refresh that finds rows is announced.
    if (bakiliyor && bakiliyor())
        return;
    GridModel* m = grdSiparisOnay->model();
    if (m->rowCount() == 0)
        return;
    // The newest order is read from the last row; the user's cursor stays where it is.
    const int son = m->rowCount() - 1;
    yeniSiparisDuyur(m->value(son, QStringLiteral("cari_kodu")).toString() + QLatin1Char(' ')
                         + m->value(son, QStringLiteral("cari_isim")).toString(),
                     m->rowCount());
}

void SiparisOnayListesi::yeniSiparisDuyur(const QString& metin, int sayi)
{
    // With both boxes unticked there is no sound, no desktop notice and no yeniSiparisVar signal.
    if (!chkSes->isChecked() && !chkMesaj->isChecked())
        return;
    if (chkSes->isChecked())
        BildirimSesi::ortak().cal();
    // The notice never takes the focus; a click on it leads here.
    if (chkMesaj->isChecked())
        MasaustuBildirim::goster(MasaustuBildirim::sayiliBaslik(QString::number(sayi)), metin,
                                 [this] { Q_EMIT onayaGidilmeli(); });
    // The signal carries both ticks so the receiver knows which notices were already given.
    Q_EMIT yeniSiparisVar(metin, sayi, chkSes->isChecked(), chkMesaj->isChecked());
}

void SiparisOnayListesi::btnSiparisAcClick()
{
    GridModel* m = grdSiparisOnay->model();
    const int r = odakSatiri();
    if (m->rowCount() == 0 || r < 0)
        return;
    const qint64 no = m->value(r, QStringLiteral("siparis_no")).toLongLong();
    // The grid's value stays in use if tb_siparis has no row for this order.
    QString kilit = m->value(r, QStringLiteral("kilitli")).toString();
    try {
        // The lock as it is now, not as the last poll saw it.
        Query q;
        q.sql(QStringLiteral("select kilitli from tb_siparis where siparis_no=:siparis_no")).bind(QStringLiteral("siparis_no"), no);
        q.open();
        if (!q.eof())
            kilit = q.text(QStringLiteral("kilitli"));
    } catch (const std::exception& e) {
        // If the lock cannot be read, the detail is not opened.
        HataGoster(QStringLiteral("Hata : "), e);
        return;
    }
    // Empty or "H" counts as open, and any other value as locked; the refresh then shows the
    // current lock in the grid.
    if (!kilit.isEmpty() && kilit != QLatin1String("H")) {
        MesajGoster(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."), mtDikkat);
        tmrSiparisOnayTimer();
        return;
    }
    {
        // The dialog lives in its own scope, so it and its connection to yaslandirmaGoster are
        // gone before the refresh below.
        TFrmSiparisDetay detay(m_profil, m_kullanici, window());
        detay.SiparisNo = no;
        // The ageing button is shown only when the owner has supplied yaslandirmaGoster.
        if (yaslandirmaGoster) {
            detay.btnYaslandirma->show();
            connect(&detay, &TFrmSiparisDetay::yaslandirmaIstendi, this, yaslandirmaGoster);
        }
        ModalCalistir(detay);
    }
    tmrSiparisOnayTimer();
}

void SiparisOnayListesi::btnKilitleClick()
{
    GridModel* m = grdSiparisOnay->model();
    const int r = odakSatiri();
    if (m->rowCount() == 0 || r < 0)
        return;
    {
        TfrmSiparisKilit kilit(m_kullanici.KullaniciKodu, window());
        // The lock dialog gets the row's current lock state, order number and KILIT_ACIKLAMA; the
        // refresh after it shows whatever it changed.
        kilit.hazirla(m->value(r, QStringLiteral("kilitli")).toString(), m->value(r, QStringLiteral("siparis_no")).toLongLong(),
                      m->value(r, QStringLiteral("KILIT_ACIKLAMA")).toString());
        ModalCalistir(kilit);
    }
    tmrSiparisOnayTimer();
}

void SiparisOnayListesi::HataGster1Click()
{
    GridModel* m = grdSiparisOnay->model();
    const int r = odakSatiri();
    // The error view opens only for rows whose ONAYLANMIS is X.
    if (m->rowCount() == 0 || r < 0 || m->value(r, QStringLiteral("ONAYLANMIS")).toString() != QLatin1String("X"))
        return;
    // The order number is passed as an int here, not the qint64 used elsewhere.
    TfrmHataAciklama hata(m->value(r, QStringLiteral("siparis_no")).toInt(), m->value(r, QStringLiteral("HATAACK")).toString(), window());
    ModalCalistir(hata);
}

void SiparisOnayListesi::Cari1Click()
{
    const int r = odakSatiri();
    if (r < 0)
        return;
    QGuiApplication::clipboard()->setText(grdSiparisOnay->model()->value(r, QStringLiteral("cari_kodu")).toString());
}

void SiparisOnayListesi::mmNetsisAktarClick()
{
    // Yeniden restarts the timer when the function leaves by any path, including early returns and
    // exceptions, and only if the timer was running before.
    const bool zamanlayiciCalisiyordu = m_zamanlayici && m_zamanlayici->isActive();
    if (m_zamanlayici)
        m_zamanlayici->stop();
    struct Yeniden {
        SiparisOnayListesi* s;
        bool calisiyordu;
        ~Yeniden()
        {
            if (calisiyordu && s->m_zamanlayici)
                s->m_zamanlayici->start();
        }
    } yeniden{this, zamanlayiciCalisiyordu};

    // The rows as the user chose them, taken by order number before anything can refresh the list.
    GridModel* m = grdSiparisOnay->model();
    // Each selected row is kept as its order number and its lock state as the grid showed them.
    QList<QPair<qint64, QString>> secim;
    const QItemSelectionModel* s = grdSiparisOnay->view()->selectionModel();
    for (const QModelIndex& i : s->selectedRows())
        secim << qMakePair(m->value(i.row(), QStringLiteral("siparis_no")).toLongLong(), m->value(i.row(), QStringLiteral("kilitli")).toString());
    if (secim.isEmpty()) {
        MesajGoster(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), mtDikkat);
        return;
    }
    if (!OnayAl(QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz")))
        return;
    TfrmPreloader* bekle = TfrmPreloader::instance();
    if (bekle)
        bekle->goster();
    QString hata;
    {
        SiparisAktarici aktarici(m_profil, m_kullanici);
        for (const auto& [no, kilit] : secim) {
            // Only "H" is transferred; locked rows, and rows with an empty lock state (which the
            // open check would accept), are skipped without a message.
            if (kilit != QLatin1String("H"))
                continue;
            SiparisAktarici::Girdi g;
            g.siparisNo = no;
            g.numaraAl = true;
            // The series is the first character of the profile's SeriNo, or a null character when
            // SeriNo is empty.
            g.seri = m_profil.SeriNo.isEmpty() ? QChar() : m_profil.SeriNo.at(0);
            g.tarih = Clock::today();
            g.yazdir = true;
            const SiparisAktarici::Sonuc r = aktarici.aktar(g);
            // Transferred and skipped orders let the batch go on; any other result stops it, so
            // orders after that one are left as they were while earlier ones stay transferred.
            if (r.durum == SiparisAktarici::Durum::Aktarildi || r.durum == SiparisAktarici::Durum::Atlandi)
                continue;
            hata = r.mesaj;   // empty when the ERP company did not open (already told)
            break;
        }
    }
    // The preloader is hidden before any message so the message is not covered.
    if (bekle)
        bekle->gizle();
    if (!hata.isEmpty())
        MesajGoster(hata, mtDikkat);
    // This refresh still runs with the timer stopped; Yeniden restarts the timer after it.
    tmrSiparisOnayTimer();
}
