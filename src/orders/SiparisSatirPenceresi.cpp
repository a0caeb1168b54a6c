/*
 * Provides the dialog base for windows that list open order lines in grdStok and act on the chosen
 * ones. The constructor builds the branch combo, the fetch button and the grid, and tracks the
 * selected rows in m_secim in the order the user picked them. siparisCariSatiri, yerlestir and
 * kolon then lay out the fields and columns. Each code field runs a caller-supplied check when it
 * loses focus and clears the list when the user edits it, so the grid never shows lines for a code
 * that has since changed. secilenleriKapat marks the selected lines closed in the ERP tables
 * within an ErpOturumu session, then calls sifirla or getir.
 */
#include "SiparisSatirPenceresi.h"

#include "erp/ErpKernel.h"
#include "erp/ErpKernelFactory.h"
#include "erp/ErpSirketOturumu.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/rehber/TRehber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

SiparisSatirPenceresi::SiparisSatirPenceresi(TProperties& profil, TProgramUser& kullanici, const QString& ad, QWidget* parent)
    : QDialog(parent)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(ad);
    cmbSubeKodu = new QComboBox(this);
    cmbSubeKodu->setObjectName(QStringLiteral("cmbSubeKodu"));
    btnStokGetir = dugmeEkle(QStringLiteral("Stokları Getir"), "btnStokGetir");
    grdStok = new Grid(QStringLiteral("grdStok"), QStringLiteral("grdStokView"), this);
    GridView* v = grdStok->view();
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridView::Colors renk = v->colors();
    renk.next = QColor(204, 204, 255);
    renk.active = QColor(0, 0, 128);
    renk.activeText = Qt::white;
    v->setColors(renk);
    connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& secilen, const QItemSelection& birakilan) {
                for (const QModelIndex& i : birakilan.indexes())
                    m_secim.removeAll(i.row());
                for (const QModelIndex& i : secilen.indexes())
                    if (!m_secim.contains(i.row()))
                        m_secim << i.row();
                // Rows dropped by a shrinking selection that the signal does not name.
                QList<int> kalan;
                for (int r : std::as_const(m_secim))
                    if (grdStok->view()->selectionModel()->isRowSelected(r, {}))
                        kalan << r;
                m_secim = kalan;
                secimDegisti();
            });
    // After a reset the row numbers no longer name the same lines, so the picked order is dropped.
    connect(grdStok->model(), &QAbstractItemModel::modelReset, this, [this] {
        m_secim.clear();
        secimDegisti();
    });
    connect(btnStokGetir, &QPushButton::clicked, this, [this] {
        try {
            getir();
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
    });
    try {
        // If filling the combo fails, it stays empty and subeKodu then gives 0.
        AcikSiparisSatirlari::subeleriDoldur(*cmbSubeKodu, m_profil.IsCokluSube);
    } catch (const std::exception& e) {
        HataGoster(QString(), e);
    }
}

QHBoxLayout* SiparisSatirPenceresi::siparisCariSatiri(std::function<bool()> belgeCikis, std::function<bool()> cariCikis,
                                                      bool secinceDenetle)
{
    // This creates the two code fields and their picker buttons, so it must run before anything
    // that uses edtBelgeNo or edtCariKodu.
    edtBelgeNo = metinAlani("edtBelgeNo");
    edtCariKodu = metinAlani("edtCariKodu");
    btnBelgeRehber = rehberDugmesi("btnBelgeRehber");
    btnCariRehber = rehberDugmesi("btnCariRehber");
    chkSiparisBakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
    chkSiparisBakiyeIslem->setObjectName(QStringLiteral("chkSiparisBakiyeIslem"));
    kodAlani(edtBelgeNo, std::move(belgeCikis), btnBelgeRehber,
             [this] { return TRehber::RehberCreate(rbMusteriSiparis, false, {}, this); }, secinceDenetle);
    kodAlani(edtCariKodu, std::move(cariCikis), btnCariRehber,
             [this] { return TRehber::RehberCreate(rbCari, false, m_kullanici.PlasiyerCariKisit, this); }, secinceDenetle);

    auto* ust = new QHBoxLayout;
    auto alan = [&](const QString& etiket, QWidget* w, QWidget* d) {
        ust->addWidget(new QLabel(etiket, this));
        ust->addWidget(w);
        if (d)
            ust->addWidget(d);
    };
    alan(QStringLiteral("Sipariş No"), edtBelgeNo, btnBelgeRehber);
    alan(QStringLiteral("Cari Kodu"), edtCariKodu, btnCariRehber);
    alan(QStringLiteral("Şube Kodu"), cmbSubeKodu, nullptr);
    ust->addWidget(chkSiparisBakiyeIslem);
    ust->addWidget(btnStokGetir);
    ust->addStretch(1);
    return ust;
}

void SiparisSatirPenceresi::kodAlani(QLineEdit* alan, std::function<bool()> cikis, QToolButton* rehber,
                                     std::function<QString()> rehberAc, bool secinceDenetle)
{
    // eventFilter looks up this map to find which check belongs to a field that lost focus.
    m_cikislar.insert(alan, cikis);
    alan->installEventFilter(this);
    // textEdited fires only on user typing, not on setText, so typing into a code closes the stale
    // list.
    connect(alan, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    connect(rehber, &QToolButton::clicked, this, [this, alan, cikis, rehberAc = std::move(rehberAc), secinceDenetle] {
        const QString s = rehberAc();
        // An empty result means the picker was cancelled, and the field is left unchanged.
        if (s.isEmpty())
            return;
        alan->setText(s);
        // setText does not emit textEdited, so the list is closed here explicitly.
        listeyiKapat();
        // The check runs after a pick only when secinceDenetle is set; otherwise it waits for the
        // focus-out.
        if (!secinceDenetle)
            return;
        try {
            cikis();
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
    });
}

bool SiparisSatirPenceresi::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        const auto it = m_cikislar.constFind(o);
        if (it != m_cikislar.constEnd()) {
            try {
                // A check that returns false sends focus back to the field. The call is queued
                // because the focus change is still under way while this event runs. An exception
                // is shown, and focus is not sent back.
                if (!(*it)())
                    QMetaObject::invokeMethod(static_cast<QWidget*>(o), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
            } catch (const std::exception& ex) {
                HataGoster(QString(), ex);
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

QLineEdit* SiparisSatirPenceresi::metinAlani(const char* ad)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(ad));
    return e;
}

QToolButton* SiparisSatirPenceresi::rehberDugmesi(const char* ad)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(ad));
    b->setText(QStringLiteral("..."));
    // Because the picker button never takes focus, clicking it does not cause a focus-out, so the
    // field's check does not run on that click.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QPushButton* SiparisSatirPenceresi::dugmeEkle(const QString& metin, const char* ad)
{
    auto* b = new QPushButton(metin, this);
    b->setObjectName(QString::fromLatin1(ad));
    // With autoDefault off, Return does not press this button; keyPressEvent moves to the next
    // field instead.
    b->setAutoDefault(false);
    return b;
}

void SiparisSatirPenceresi::yerlestir(QHBoxLayout* ust, QLayout* alt, int en, int boy)
{
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(grdStok, 1);
    if (alt)
        l->addLayout(alt);
    resize(en, boy);
}

void SiparisSatirPenceresi::kolon(const char* alan, const QString& baslik, int en, bool sayi, bool gizli)
{
    GridView* v = grdStok->view();
    const QString a = QString::fromLatin1(alan);
    // Dates of the ERP lines are shown as dates, whatever text form the server gives them in.
    const bool tarih = a == QLatin1String("STHAR_TARIH") || a == QLatin1String("STHAR_TESTAR") || a == QLatin1String("VADE_TARIHI");
    GridColumn* c = v->addColumn(v->objectName() + a, a, baslik, en,
                                 sayi ? GridColumn::Kind::Number : tarih ? GridColumn::Kind::Date : GridColumn::Kind::Text);
    if (gizli)
        c->setVisible(false);
}

void SiparisSatirPenceresi::satirlariSec(const QList<int>& satirlar)
{
    QItemSelectionModel* sm = grdStok->view()->selectionModel();
    // The selection is cleared first, so the selectionChanged handler rebuilds m_secim in the
    // order of satirlar.
    sm->clearSelection();
    for (int r : satirlar)
        sm->select(grdStok->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

int SiparisSatirPenceresi::satirSayisi() const
{
    return grdStok->model()->rowCount();
}

QVariant SiparisSatirPenceresi::deger(int satir, const QString& alan) const
{
    return grdStok->model()->value(satir, alan);
}

void SiparisSatirPenceresi::listeyiKapat()
{
    grdStok->model()->clear();
    m_listeAcik = false;
}

void SiparisSatirPenceresi::listeyiDoldur(Query& q)
{
    q.open();
    const QStringList alanlar = q.columns();
    QVector<QVariantList> satirlar;
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    grdStok->model()->setRows(alanlar, std::move(satirlar));
    // The list counts as open even with zero rows, which secilenleriKapat uses to send focus back
    // to the first field.
    m_listeAcik = true;
}

bool SiparisSatirPenceresi::erpAc(ErpOturumu& erp, int sube)
{
    QString ayarHatasi;
    // When opening fails with no settings message, nothing is shown here.
    if (erp.ac(m_profil, m_kullanici, sube, &ayarHatasi))
        return true;
    if (!ayarHatasi.isEmpty())
        MesajGoster(ayarHatasi, mtDikkat);
    return false;
}

int SiparisSatirPenceresi::subeKodu() const
{
    // A non-numeric or empty branch text gives 0.
    return cmbSubeKodu->currentText().toInt();
}

void SiparisSatirPenceresi::keyPressEvent(QKeyEvent* e)
{
    // Return or Enter moves to the next field unless a push button has focus, in which case the
    // dialog handles the key as usual.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void SiparisSatirPenceresi::secilenleriKapat(bool islemleriKapat, const QString& secimYokMesaji, QWidget* ilkAlan)
{
    // An open but empty list sends the user back to the first field instead of asking for a
    // selection.
    if (m_listeAcik && satirSayisi() == 0) {
        ilkAlan->setFocus();
        return;
    }
    // The rows are copied before the confirmation and the queries, so later selection changes do
    // not affect this run.
    const QList<int> secim = m_secim;
    if (secim.isEmpty()) {
        MesajGoster(secimYokMesaji, mtDikkat);
        return;
    }
    if (!OnayAl(QStringLiteral("Siparişler Kapatılacak. Eminmisiniz")))
        return;
    struct Satir { QString fisNo, stok, cari; int kn = 0; };
    QList<Satir> satirlar;
    // The values are read from the grid before the ERP session opens.
    for (int r : secim)
        satirlar << Satir{deger(r, QStringLiteral("FISNO")).toString(), deger(r, QStringLiteral("STOK_KODU")).toString(),
                          deger(r, QStringLiteral("STHAR_ACIKLAMA")).toString(), deger(r, QStringLiteral("STRA_SIPKONT")).toInt()};
    ErpOturumu erp;
    if (!erpAc(erp, subeKodu()))
        return;
    bool tamam = false;
    try {
        std::unique_ptr<ErpQuery> q = erp.kernel().newQuery(erp.sirket());
        for (const Satir& s : satirlar) {
            // Every value goes bound; the line is named by order, stock, line key and customer.
            q->bind(QStringLiteral("FISNO"), s.fisNo)
                .bind(QStringLiteral("STOK_KODU"), s.stok)
                .bind(QStringLiteral("STRA_SIPKONT"), s.kn)
                .bind(QStringLiteral("STHAR_ACIKLAMA"), s.cari);
            // SIPATRA is matched by order, stock, line key, customer and STHAR_GCKOD 'C', then
            // marked 'K' and stamped; the STHAR update below uses the same keys without the
            // customer.
            q->exec(QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = :FISNO AND STOK_KODU = :STOK_KODU"
                                   " AND STRA_SIPKONT = :STRA_SIPKONT AND STHAR_ACIKLAMA = :STHAR_ACIKLAMA AND STHAR_GCKOD = 'C'"));
            q->bind(QStringLiteral("FISNO"), s.fisNo)
                .bind(QStringLiteral("STOK_KODU"), s.stok)
                .bind(QStringLiteral("STRA_SIPKONT"), s.kn);
            q->exec(QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = :FISNO AND STOK_KODU = :STOK_KODU"
                                   " AND STRA_SIPKONT = :STRA_SIPKONT AND STHAR_GCKOD = 'C'"));
            // When asked to, the related operations are closed as "IPTAL" with the user's
            // PlasiyerKodu.
            if (islemleriKapat)
                AcikSiparisSatirlari::islemleriKapat(s.cari, s.stok, s.fisNo, QStringLiteral("IPTAL"), 0, m_kullanici.PlasiyerKodu);
        }
        tamam = true;
    } catch (const std::exception& e) {
        MesajGoster(QStringLiteral("Netsis Uyari Mesajı: ") + ErpHataMetni(e), mtDikkat);
    }
    // The session is closed on both the success and failure paths, before any message.
    erp.kapat();
    if (tamam) {
        MesajGoster(QStringLiteral("Siparişler Kapatıldı"), mtOlumlu);
        // On full success the window is reset through sifirla instead of reloading the list.
        sifirla();
        return;
    }
    // Lines closed before the failure stay closed: the list shows what is still open.
    try {
        getir();
    } catch (const std::exception& e) {
        HataGoster(QString(), e);
    }
}
