/*
 * Moves the selected basket lines, or the whole basket, from one customer to another. Ac creates
 * the form, fills in the current customer's code and name and runs it modally. The new code is
 * checked against TB_CARISABIT, narrowed by the user's salesperson code and customer restrictions.
 * The check runs on Enter, when focus leaves the field within the form, after a lookup pick, and
 * once more on "Değiştir". Only after that last check and a confirmation does ap_SepetCariDegisim
 * run; Ac returns what ModalCalistir returns.
 */
#include "TfrmSepetCariDegistirme.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "support/rehber/TRehber.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLineEdit* alan(QWidget* parent, const char* ad, bool saltOkunur)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(saltOkunur);
    // Read-only fields take focus only by click, so Tab passes over them.
    if (saltOkunur)
        e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

} // namespace

TfrmSepetCariDegistirme::TfrmSepetCariDegistirme(const TProgramUser& kullanici, QWidget* parent)
    : QDialog(parent)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("frmSepetCariDegistirme"));
    setWindowTitle(QStringLiteral("Sepette seçili ürünleri Farklı Cariye Aktarma"));

    auto* grpSepet = new QGroupBox(QStringLiteral("Sepet Cari Bilgileri"), this);
    grpSepet->setObjectName(QStringLiteral("grpSepetCari"));
    txtCariKod = alan(grpSepet, "txtCariKod", true);
    txtCariIsim = alan(grpSepet, "txtCariIsim", true);
    auto* f1 = new QFormLayout(grpSepet);
    f1->addRow(QStringLiteral("Cari Kod"), txtCariKod);
    f1->addRow(QStringLiteral("Cari İsim"), txtCariIsim);

    auto* grpYeni = new QGroupBox(QStringLiteral("Değiştirilecek Cari Bilgiler"), this);
    grpYeni->setObjectName(QStringLiteral("grpYeniCari"));
    txtyeniCariKod = alan(grpYeni, "txtyeniCariKod", false);
    btnRehber = new QPushButton(QStringLiteral("..."), grpYeni);
    btnRehber->setObjectName(QStringLiteral("btnRehber"));
    btnRehber->setToolTip(QStringLiteral("Cari Rehber"));
    btnRehber->setFixedWidth(30);
    txtyeniCariisim = alan(grpYeni, "txtyeniCariisim", true);
    auto* kodSatiri = new QHBoxLayout;
    kodSatiri->setContentsMargins(0, 0, 0, 0);
    kodSatiri->addWidget(txtyeniCariKod, 1);
    kodSatiri->addWidget(btnRehber);
    auto* f2 = new QFormLayout(grpYeni);
    f2->addRow(QStringLiteral("Cari Kod"), kodSatiri);
    f2->addRow(QStringLiteral("Cari İsim"), txtyeniCariisim);

    btnEvet = new QPushButton(QStringLiteral("Değiştir"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnHayir = new QPushButton(QStringLiteral("İptal"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    // Enter in the code field checks the code; it must not press "Değiştir" on its own.
    for (QPushButton* b : {btnRehber, btnEvet, btnHayir}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(btnEvet);
    dugmeler->addWidget(btnHayir);

    auto* govde = new QVBoxLayout(this);
    govde->addWidget(grpSepet);
    govde->addWidget(grpYeni);
    govde->addLayout(dugmeler);
    // The width is fixed at 460 and the height is what the layout asks for.
    resize(460, sizeHint().height());

    setTabOrder(txtyeniCariKod, btnRehber);
    setTabOrder(btnRehber, btnEvet);
    setTabOrder(btnEvet, btnHayir);

    // The filter watches for focus leaving the code field; see eventFilter.
    txtyeniCariKod->installEventFilter(this);
    // A name shown for an earlier code must not stand beside a changed one.
    connect(txtyeniCariKod, &QLineEdit::textEdited, txtyeniCariisim, &QLineEdit::clear);
    connect(txtyeniCariKod, &QLineEdit::returnPressed, this, [this] {
        // Focus moves on to "Değiştir" only after a valid code; otherwise odagiGeriVer puts it
        // back in the code field.
        if (txtyeniCariKodExit())
            btnEvet->setFocus();
    });
    connect(btnRehber, &QPushButton::clicked, this, &TfrmSepetCariDegistirme::btnRehberClick);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmSepetCariDegistirme::btnEvetClick);
    connect(btnHayir, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSepetCariDegistirme::~TfrmSepetCariDegistirme() = default;

int TfrmSepetCariDegistirme::Ac(const TProgramUser& kullanici, const QString& cariKod, const QString& cariIsim,
                                bool tumSepet, QWidget* parent)
{
    // A QPointer: the form dies with its parent should that go first.
    QPointer<TfrmSepetCariDegistirme> form = new TfrmSepetCariDegistirme(kullanici, parent ? parent : mainWindowForDialogs());
    // The guard deletes the form when Ac returns. If the form has already gone with its parent,
    // the QPointer yields null and the delete does nothing.
    const auto release = qScopeGuard([&form] { delete form.data(); });
    form->fCariKod = cariKod;
    form->fCariIsim = cariIsim;
    form->fTumSepet = tumSepet;
    // Fills the current-customer fields before the run; showEvent fills them again when the form
    // appears.
    form->FormShow();
    return ModalCalistir(*form);
}

void TfrmSepetCariDegistirme::FormShow()
{
    txtCariKod->setText(fCariKod);
    txtCariIsim->setText(fCariIsim);
}

void TfrmSepetCariDegistirme::showEvent(QShowEvent* event)
{
    FormShow();
    txtyeniCariKod->setFocus();
    QDialog::showEvent(event);
}

bool TfrmSepetCariDegistirme::yeniCariBul(const QString& kod, QString* bulunanKod, QString* isim) const
{
    Query q;
    q.add(QStringLiteral("SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD"));
    q.bind(QStringLiteral("CARIKOD"), kod);
    // A user with a salesperson code may only pick customers of that salesperson.
    if (!m_kullanici.CariPlasiyerKodu.isEmpty()) {
        q.add(QStringLiteral("AND PLASIYER_KODU =:PLASIYERKODU"));
        q.bind(QStringLiteral("PLASIYERKODU"), m_kullanici.CariPlasiyerKodu);
    }
    // The restriction lines of the login are written for the customer lookup's source; they are
    // applied there, so that this form accepts exactly the customers the lookup offers.
    QStringList kisitlar;
    // Blank and repeated restriction lines are dropped. Each kept line is added as raw SQL text
    // after WHERE 1=1 inside the subquery.
    for (const QString& k : m_kullanici.PlasiyerCariKisit)
        if (!k.trimmed().isEmpty() && !kisitlar.contains(k))
            kisitlar << k;
    if (!kisitlar.isEmpty()) {
        q.add(QStringLiteral("AND CARI_KOD IN (SELECT CARI_KOD FROM VW_CARIBAKIYE WHERE 1=1"));
        for (const QString& k : kisitlar)
            q.add(k);
        q.add(QStringLiteral(")"));
    }
    q.open();
    if (q.eof())
        return false;
    if (bulunanKod)
        *bulunanKod = q.text(QStringLiteral("CARI_KOD")).trimmed();
    if (isim)
        *isim = q.text(QStringLiteral("CARI_ISIM"));
    return true;
}

// The zero-delay single shot runs once the current focus change has finished, so the field takes
// the focus back instead of losing it again. With the form as context, the shot is dropped if the
// form is gone.
void TfrmSepetCariDegistirme::odagiGeriVer()
{
    // Not from inside the focus change itself: after it has finished.
    QTimer::singleShot(0, this, [this] { txtyeniCariKod->setFocus(); });
}

bool TfrmSepetCariDegistirme::txtyeniCariKodExit()
{
    const QString kod = txtyeniCariKod->text().trimmed();
    // An empty code clears the name and keeps the user in the field.
    if (kod.isEmpty()) {
        txtyeniCariisim->clear();
        odagiGeriVer();
        return false;
    }
    QString bulunan, isim;
    // An unknown or not permitted code keeps the typed text, clears the name and returns focus to
    // the field.
    if (!yeniCariBul(kod, &bulunan, &isim)) {
        txtyeniCariisim->clear();
        odagiGeriVer();
        return false;
    }
    // The stored code, trimmed, replaces the typed text when they differ, e.g. when surrounding
    // blanks were typed.
    if (bulunan != txtyeniCariKod->text())
        txtyeniCariKod->setText(bulunan);
    txtyeniCariisim->setText(isim);
    return true;
}

void TfrmSepetCariDegistirme::btnRehberClick()
{
    // The lookup gets the same restriction lines. An empty result means it was cancelled and
    // nothing changes; a pick still goes through the same check.
    const QString secilen = TRehber::RehberCreate(rbCari, false, m_kullanici.PlasiyerCariKisit, this);
    if (secilen.isEmpty())
        return;
    txtyeniCariKod->setText(secilen);
    txtyeniCariKodExit();
}

void TfrmSepetCariDegistirme::btnEvetClick()
{
    const QString yeni = txtyeniCariKod->text().trimmed();
    // An empty code, or the current customer's own code (compared trimmed and ignoring letter
    // case), is refused.
    if (yeni.isEmpty() || yeni.compare(fCariKod.trimmed(), Qt::CaseInsensitive) == 0) {
        MesajGoster(QStringLiteral("Yeni cari Kod girmelisiniz."), mtDikkat);
        txtyeniCariKod->setFocus();
        return;
    }
    // The code may have been typed or changed after the name was shown: check it again here.
    QString bulunan, isim;
    if (!yeniCariBul(yeni, &bulunan, &isim)) {
        txtyeniCariisim->clear();
        MesajGoster(QStringLiteral("%1 kodlu cari bulunamadı ya da size bağlı bir cari değil. Ürünler aktarılmadı.").arg(yeni),
                    mtDikkat);
        txtyeniCariKod->setFocus();
        return;
    }
    txtyeniCariKod->setText(bulunan);
    txtyeniCariisim->setText(isim);
    // Declining the confirmation leaves the form open with the checked code and name in place.
    if (!OnayAl(QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!...")))
        return;
    Query q;
    q.sql(QStringLiteral("EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet"));
    // The old code is bound as it was passed to Ac, while the new code is the one found in
    // TB_CARISABIT.
    q.bind(QStringLiteral("EskiCariKod"), fCariKod);
    q.bind(QStringLiteral("YeniCariKod"), bulunan);
    // The user code goes to PLASIYERKODU, and fTumSepet tells the procedure whether the whole
    // basket moves or only the selected lines.
    q.bind(QStringLiteral("PLASIYERKODU"), m_kullanici.KullaniciKodu);
    q.bind(QStringLiteral("TumSepet"), fTumSepet);
    q.exec();
    // accept ends the modal run, so Ac returns the accepted result.
    accept();
}

bool TfrmSepetCariDegistirme::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtyeniCariKod && event->type() == QEvent::FocusOut) {
        // Only when the user moves on inside the form, not when another window comes up.
        const Qt::FocusReason neden = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a popup, such as the lookup dialog, does not run the
        // check; only moving within the visible form does.
        if (isVisible() && neden != Qt::ActiveWindowFocusReason && neden != Qt::PopupFocusReason)
            txtyeniCariKodExit();
    }
    // The event is always passed on, so the field still loses focus in the normal way.
    return QDialog::eventFilter(watched, event);
}
