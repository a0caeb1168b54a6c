/*
 * Holds the password-change dialog. It has three masked boxes, and OK checks them locally in a
 * fixed order. Both texts then go through Md5Hex1254, and the user's kind picks the customer
 * record or the staff record. The stored value must equal the old digest. The update is committed
 * only when exactly one row changed. The Sonuc result becomes one message to the user. In forced
 * mode every close path through reject() is refused until a change succeeds.
 */
#include "session/TfrmUserPasswordChange.h"

#include "base/AracPenceresi.h"
#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Metin.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/Transaction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

const QString TfrmUserPasswordChange::BosSifre = QStringLiteral("Şifre Boş Bırakılamaz");
const QString TfrmUserPasswordChange::SifrelerUyusmuyor = QStringLiteral("Şifreler Uyuşmuyor....");
const QString TfrmUserPasswordChange::AyniSifre = QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız...");
const QString TfrmUserPasswordChange::EskiSifreYanlis = QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz...");
const QString TfrmUserPasswordChange::Basarili = QStringLiteral("Şifreniz başarıyla değiştirildi....");
const QString TfrmUserPasswordChange::ZorunluDegisim = QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...");
const QString TfrmUserPasswordChange::GecersizTerminal =
    QStringLiteral("Terminal numarası geçersiz (1 ile 12 arasında olmalı). Şifreniz değiştirilemedi...");
const QString TfrmUserPasswordChange::Degistirilemedi =
    QStringLiteral("Şifreniz değiştirilemedi, kayıt güncellenemedi. Tekrar deneyiniz...");

namespace {

// Indexed by terminal number minus one, so terminal 1 maps to "sifre1" and terminal 12 to
// "sifre12".
const char* const kSifreKolonlari[12] = {"sifre1", "sifre2", "sifre3", "sifre4",  "sifre5",  "sifre6",
                                         "sifre7", "sifre8", "sifre9", "sifre10", "sifre11", "sifre12"};

// Every password box shows "*" whatever the platform's own mask character is.
void maskele(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

QLineEdit* sifreKutusu(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    maskele(edit);
    return edit;
}

} // namespace

QString TfrmUserPasswordChange::sifreKolonu(int terminalNo)
{
    // For example, 3 gives "sifre3", while 0, 13 or a negative number gives an empty string, which
    // callers treat as an invalid terminal.
    if (terminalNo < 1 || terminalNo > 12)
        return {};
    return QString::fromLatin1(kSifreKolonlari[terminalNo - 1]);
}

TfrmUserPasswordChange::TfrmUserPasswordChange(TProgramUser& kullanici, bool zorunlu, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Zorunlu(zorunlu)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("TfrmUserPasswordChange"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    // Its own small caption: no minimise or maximise whatever the window manager would add.
    auto* root = new QVBoxLayout(AracPenceresiKur(this, QSize(340, 142)));
    root->setContentsMargins(12, 10, 12, 10);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // Builds one row: the box is created first so the label can name it as its buddy. The label
    // goes in column 0 and the box in column 1.
    auto satir = [&](int row, QLabel*& label, QLineEdit*& edit, const QString& labelName, const QString& caption,
                     const QString& editName) {
        edit = sifreKutusu(this, editName);
        label = new QLabel(caption, this);
        label->setObjectName(labelName);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    };
    // The old password is masked too: it is a password, and the dialog may be open in front of
    // others right after the login.
    satir(0, lblOldPassword, edtOldPassword, QStringLiteral("lblOldPassword"), QStringLiteral("Eski Şifre"),
          QStringLiteral("edtOldPassword"));
    satir(1, lblNewPassword, edtNewPassword, QStringLiteral("lblNewPassword"), QStringLiteral("Yeni Şifre"),
          QStringLiteral("edtNewPassword"));
    satir(2, lblConfirmPassword, edtConfirmPassword, QStringLiteral("lblConfirmPassword"),
          QStringLiteral("Şifre Tekrarı"), QStringLiteral("edtConfirmPassword"));
    root->addLayout(grid);
    root->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(QStringLiteral("Tamam"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    connect(btnOk, &QPushButton::clicked, this, &TfrmUserPasswordChange::btnOkClick);
    buttons->addWidget(btnOk);
    btnCancel = new QPushButton(QStringLiteral("İptal"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &TfrmUserPasswordChange::reject);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);

    // The chain follows the visual order. Enter in a box moves along it (see keyPressEvent), so
    // Enter in the confirmation box lands on Tamam.
    setTabOrder(edtOldPassword, edtNewPassword);
    setTabOrder(edtNewPassword, edtConfirmPassword);
    setTabOrder(edtConfirmPassword, btnOk);
    setTabOrder(btnOk, btnCancel);
}

void TfrmUserPasswordChange::showEvent(QShowEvent* event)
{
    // A parented dialog takes its colours from the parent's top-level window. Otherwise it falls
    // back to mainWindowForDialogs(), which may give no window, and then the palette and position
    // are left alone.
    QWidget* anaPencere = parentWidget() ? parentWidget()->window() : mainWindowForDialogs();
    if (anaPencere) {
        QPalette p = palette();
        p.setColor(QPalette::Window, anaPencere->palette().color(QPalette::Window));
        setPalette(p);
        setAutoFillBackground(true);
        // Centres over the main window only when Qt would not position it against a parent.
        // Spontaneous show events come from the window system, such as a restore, and must not
        // move the dialog again.
        if (!parentWidget() && !event->spontaneous())
            move(anaPencere->frameGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
    // Focus is set after the base showEvent, so each show starts in the old-password box.
    edtOldPassword->setFocus(Qt::OtherFocusReason);
}

void TfrmUserPasswordChange::keyPressEvent(QKeyEvent* event)
{
    // Enter in a password box moves on to the next control; on a button it presses the button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only a line edit with focus turns Enter into "next field". Everything else, Esc included,
    // goes to QDialog.
    if (enter && qobject_cast<QLineEdit*>(focusWidget())) {
        focusNextChild();
        event->accept();
        return;
    }
    // Esc reaches reject(), which refuses in forced mode.
    QDialog::keyPressEvent(event);
}

void TfrmUserPasswordChange::reject()
{
    // "İptal", Esc and the window's close button all end here.
    if (Zorunlu) {
        // Returns without closing, so the forced dialog stays up after the warning.
        MesajGoster(ZorunluDegisim, mtDikkat);
        return;
    }
    QDialog::reject();
}

void TfrmUserPasswordChange::uyar(const QString& text, QWidget* odak)
{
    MesajGoster(text, mtDikkat);
    if (odak)
        odak->setFocus(Qt::OtherFocusReason);
}

// The checks run in order: an empty old, new or confirmation box, then a mismatch, then new equal
// to old. The first failure warns and focuses the box at fault. For example, old "a", new "b" and
// confirmation "c" stop at the mismatch with focus on the confirmation box. No digest or database
// work happens before all checks pass.
void TfrmUserPasswordChange::btnOkClick()
{
    const QString eski = edtOldPassword->text();
    const QString yeni = edtNewPassword->text();
    const QString tekrar = edtConfirmPassword->text();

    if (eski.isEmpty())
        return uyar(BosSifre, edtOldPassword);
    if (yeni.isEmpty())
        return uyar(BosSifre, edtNewPassword);
    if (tekrar.isEmpty())
        return uyar(BosSifre, edtConfirmPassword);
    if (tekrar != yeni)
        return uyar(SifrelerUyusmuyor, edtConfirmPassword);
    if (eski == yeni)
        return uyar(AyniSifre, edtNewPassword);

    Sonuc sonuc;
    try {
        sonuc = degistir(Md5Hex1254(eski), Md5Hex1254(yeni));
    } catch (const DbError& e) {
        // The dialog stays open (and, when forced, still cannot be closed); the user may retry.
        HataGoster(QStringLiteral("Şifreniz değiştirilemedi. Hata : "), e);
        return;
    }

    // Every Sonuc value has a case; only Degisti leaves the switch and reaches the success path.
    switch (sonuc) {
    case Sonuc::EskiYanlis:
        return uyar(EskiSifreYanlis, edtOldPassword);
    case Sonuc::TerminalGecersiz:
        return uyar(GecersizTerminal, nullptr);
    case Sonuc::KayitDegismedi:
        return uyar(Degistirilemedi, nullptr);
    case Sonuc::Degisti:
        break;
    }
    MesajGoster(Basarili, mtOlumlu);
    // Cleared before accept(), so any later reject() on this object closes normally.
    Zorunlu = false;
    accept();
}

bool TfrmUserPasswordChange::musteriKaydiKullanilir() const
{
    const int tip = m_kullanici.KullaniciTipi;
    // Kinds 0, 3 and 4 use the customer record; every other kind goes to tb_plasiyer.
    return tip == 0 || tip == 3 || tip == 4;
}

TfrmUserPasswordChange::Sonuc TfrmUserPasswordChange::degistir(const QString& eskiOzet, const QString& yeniOzet)
{
    return musteriKaydiKullanilir() ? musteriSifresiniDegistir(eskiOzet, yeniOzet)
                                    : personelSifresiniDegistir(eskiOzet, yeniOzet);
}

TfrmUserPasswordChange::Sonuc TfrmUserPasswordChange::birSatirGuncelle(Query& guncelle)
{
    // Exactly one login's password may change: no row means the record went away meanwhile,
    // more than one means the key is not unique; either way nothing is kept.
    Transaction islem(guncelle.connectionName());
    if (guncelle.exec() != 1)
        return Sonuc::KayitDegismedi;
    // Reached only when exec() reported exactly one affected row; in every other case the commit
    // is skipped.
    islem.commit();
    return Sonuc::Degisti;
}

TfrmUserPasswordChange::Sonuc TfrmUserPasswordChange::personelSifresiniDegistir(const QString& eskiOzet,
                                                                               const QString& yeniOzet)
{
    {
        // The read query sits in its own block, so it is destroyed before the update query is
        // built.
        Query qryIslem;
        qryIslem.sql(QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu"));
        qryIslem.bind(QStringLiteral("kodu"), m_kullanici.KullaniciKodu);
        // The stored value is trimmed before the comparison, so trailing padding in the column
        // does not count as a wrong password.
        qryIslem.open();
        // A code without a row is treated like a wrong password: nothing tells which codes exist.
        if (qryIslem.eof() || qryIslem.text(QStringLiteral("sifre")).trimmed() != eskiOzet)
            return Sonuc::EskiYanlis;
    }
    Query qryIslem;
    // Keyed by the same login code as the select, so it targets the row just checked.
    qryIslem.sql(QStringLiteral("update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"));
    qryIslem.bind(QStringLiteral("sifre"), yeniOzet);
    qryIslem.bind(QStringLiteral("kodu"), m_kullanici.KullaniciKodu);
    return birSatirGuncelle(qryIslem);
}

TfrmUserPasswordChange::Sonuc TfrmUserPasswordChange::musteriSifresiniDegistir(const QString& eskiOzet,
                                                                              const QString& yeniOzet)
{
    // The terminal number names a column, so it is checked before any statement is built.
    const QString kolon = sifreKolonu(m_kullanici.TerninalNo);
    // This happens before any SQL is built, so an out-of-range terminal never reaches the
    // database.
    if (kolon.isEmpty())
        return Sonuc::TerminalGecersiz;

    {
        Query qryIslem;
        // All twelve columns come back, and the one for this terminal is read by name.
        qryIslem.sql(QStringLiteral("select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,"
                                    "sifre11,sifre12 from tb_carisabit where cari_kod=:cari_kod"));
        qryIslem.bind(QStringLiteral("cari_kod"), m_kullanici.CariKodu);
        qryIslem.open();
        // A missing customer row and a wrong password give the same EskiYanlis result.
        if (qryIslem.eof() || qryIslem.text(kolon).trimmed() != eskiOzet)
            return Sonuc::EskiYanlis;
    }
    Query qryIslem;
    // Only a name from sifreKolonu is concatenated; the customer code and the new digest are
    // bound. For terminal 5 this builds "update tb_carisabit set sifre5=:sifre where
    // cari_kod=:cari_kod".
    qryIslem.sql(QStringLiteral("update tb_carisabit set ") + kolon + QStringLiteral("=:sifre where cari_kod=:cari_kod"));
    qryIslem.bind(QStringLiteral("sifre"), yeniOzet);
    qryIslem.bind(QStringLiteral("cari_kod"), m_kullanici.CariKodu);
    return birSatirGuncelle(qryIslem);
}
