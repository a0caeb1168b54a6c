/*
 * Login window: builds a fixed frameless form and reads the installation identity (login mode,
 * terminal, installation code) through the data module. On first show it fills in the last code
 * and local flag from Ayarlar.ini, picks the picture, and asks the keyring asynchronously whether
 * the remember-password box can be used. Accepting runs the update wizard when a new version
 * exists; otherwise it runs the module's login check and maps the result code to a message, and
 * codes 1 and 7 keep the window open. Every real close goes through kapanirken, which writes the
 * settings and stores or removes the keyring password.
 */
#include "TfrmGirisEkrani.h"
#include "base/AracPenceresi.h"
#include "support/HataYakalayici.h"
#include "SifreKasasi.h"
#include "TDataListeModul.h"
#include "TfrmTransfer.h"

#include "base/Dialogs.h"
#include "base/IniAyarlari.h"
#include "base/Kaynaklar.h"
#include "base/Platform.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/TfrmPreloader.h"
#include "base/Updater.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Ini = QStringLiteral("Ayarlar.ini");
const QString Giris = QStringLiteral("Giris");
// Compared with the typed password after a successful login to set SifreDegismeli.
const QString VarsayilanSifre = QStringLiteral("xjq");

// A label holding a single dummy link, so the text reacts to mouse and keyboard through
// linkActivated instead of opening anything.
QLabel* baglanti(const QString& metin, const char* ad, QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(metin), parent);
    l->setObjectName(QString::fromLatin1(ad));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

} // namespace

TfrmGirisEkrani::TfrmGirisEkrani(TDataListeModul& modul, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_modul(modul)
{
    KaynaklariYukle();
    // The built-in picture is decoded on a thread of its own while the window is made and shown:
    // loading the picture plugin and decoding do not hold the window back. The format is known,
    // so Qt need not load every picture plugin to guess it.
    m_yerelResim = std::async(std::launch::async | std::launch::deferred,
                              [] { return QImageReader(QStringLiteral(":/resim/giris_jpg"), "JPG").read(); });
    setObjectName(QStringLiteral("frmGirisEkrani"));
    setWindowTitle(QStringLiteral("Kullanıcı Girişi"));
    // The small caption of the program's tool windows (title and close button: nothing to
    // minimise or maximise on a fixed login form), but as the first window of the run it keeps
    // its own task-bar entry and does not stay above other programs.
    auto* dikey = new QVBoxLayout(AracPenceresiKur(this, QSize(370, 463), true));
    dikey->setContentsMargins(0, 0, 0, 10);
    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    // 370 wide, matching the window width given to AracPenceresiKur; the picture is stretched to
    // 370×200.
    ImageLogo->setFixedSize(370, 200);
    ImageLogo->setScaledContents(true);
    dikey->addWidget(ImageLogo);

    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(24, 8, 24, 0);
    govde->setSpacing(6);
    auto* ust = new QHBoxLayout;
    lblVersiyon = new QLabel(QStringLiteral("Versiyon: ") + ProgramVersiyonu(), this);
    lblVersiyon->setObjectName(QStringLiteral("lblVersiyon"));
    lblTerminal = new QLabel(this);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    ust->addWidget(lblVersiyon);
    ust->addStretch();
    ust->addWidget(lblTerminal);
    govde->addLayout(ust);

    auto* l1 = new QLabel(QStringLiteral("Kullanıcı Kodu"), this);
    edtKullaniciKodu = new QLineEdit(this);
    edtKullaniciKodu->setObjectName(QStringLiteral("edtKullaniciKodu"));
    l1->setBuddy(edtKullaniciKodu);
    auto* l2 = new QLabel(QStringLiteral("Kullanıcı Şifresi"), this);
    edtKullaniciSifre = new QLineEdit(this);
    edtKullaniciSifre->setObjectName(QStringLiteral("edtKullaniciSifre"));
    edtKullaniciSifre->setEchoMode(QLineEdit::Password);
    l2->setBuddy(edtKullaniciSifre);
    govde->addWidget(l1);
    govde->addWidget(edtKullaniciKodu);
    govde->addWidget(l2);
    govde->addWidget(edtKullaniciSifre);

    auto* kutular = new QHBoxLayout;
    chkSifre = new QCheckBox(QStringLiteral("Şifremi Hatırla"), this);
    chkSifre->setObjectName(QStringLiteral("chkSifre"));
    chkLocal = new QCheckBox(QStringLiteral("Local"), this);
    chkLocal->setObjectName(QStringLiteral("chkLocal"));
    // Hidden unless the login mode read below is 0.
    chkLocal->hide();
    kutular->addWidget(chkSifre);
    kutular->addStretch();
    kutular->addWidget(chkLocal);
    govde->addLayout(kutular);

    auto* dugmeler = new QHBoxLayout;
    btnEvet = new QPushButton(QStringLiteral("Giriş"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnEvet->setDefault(true);
    btnHayir = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    // Both buttons end in done(), where the login check and the saving happen.
    connect(btnEvet, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHayir, &QPushButton::clicked, this, &QDialog::reject);
    dugmeler->addStretch();
    dugmeler->addWidget(btnEvet);
    dugmeler->addWidget(btnHayir);
    govde->addLayout(dugmeler);
    govde->addStretch();

    auto* alt = new QHBoxLayout;
    lblPortKontrol = baglanti(QStringLiteral("Port Kontrol"), "lblPortKontrol", this);
    LinkLabel = baglanti(QStringLiteral("Yardım"), "LinkLabel", this);
    Label1 = new QLabel(QStringLiteral("ZAVRO YAZILIM"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color:#004080; font-weight:bold;"));
    alt->addWidget(lblPortKontrol);
    alt->addWidget(LinkLabel);
    alt->addStretch();
    alt->addWidget(Label1);
    govde->addLayout(alt);
    dikey->addLayout(govde);

    connect(lblPortKontrol, &QLabel::linkActivated, this, [this] { portKontrol(); });
    connect(LinkLabel, &QLabel::linkActivated, this, [this] { destekProgrami(); });

    // The installation identity: login mode, terminal number and the code of this installation.
    const QString mp = m_modul.zavroinfo(QStringLiteral("MP"));
    const QString terminal = m_modul.zavroinfo(QStringLiteral("TerminalNo"));
    const QString musteri = m_modul.zavroinfo(QStringLiteral("Musteri"));
    bool mpOk = false, terminalOk = false;
    // QString::toInt yields 0 when parsing fails, so a missing or unreadable MP item gives login
    // mode 0, which shows the Local box and takes the staff path of the login check.
    fGirisSekli = mp.toInt(&mpOk);
    const int terminalNo = terminal.toInt(&terminalOk);
    // The identity counts only when both numbers parse and the installation code is not empty.
    // Otherwise the user's terminal and code stay as they were, and the login check compares the
    // typed code against that unchanged code.
    m_kimlikTamam = mpOk && terminalOk && !musteri.isEmpty();
    if (m_kimlikTamam) {
        m_modul.kullanici().TerninalNo = terminalNo;
        m_modul.kullanici().KullaniciKodu = musteri;
    }
    if (fGirisSekli == 0)
        chkLocal->show();
    setTabOrder(edtKullaniciKodu, edtKullaniciSifre);
    setTabOrder(edtKullaniciSifre, chkSifre);
    setTabOrder(chkSifre, chkLocal);
    setTabOrder(chkLocal, btnEvet);
    setTabOrder(btnEvet, btnHayir);
}

void TfrmGirisEkrani::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Re-armed on every show; m_gosterildi limits the field filling and the picture to the first
    // show.
    GirisAktif = true;
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    resimGoster();

    edtKullaniciKodu->setText(IniOku(Ini, Giris, QStringLiteral("bayi_kodu"), QString()));
    // A missing "local" key reads as "False", so the box starts unchecked.
    chkLocal->setChecked(IniBoolOku(IniOku(Ini, Giris, QStringLiteral("local"), QStringLiteral("False"))));
    lblTerminal->setText(QStringLiteral("Terminal : ") + QString::number(m_modul.kullanici().TerninalNo));
    // The keyring may take a while to wake up, or never answer: the window comes up at once and
    // the box (with the remembered password) follows the keyring's answer.
    chkSifre->setEnabled(false);
    SifreKasasi::kullanilabilirSor(this, [this](bool var) { kasaCevabi(var); });
    (edtKullaniciKodu->text().isEmpty() ? edtKullaniciKodu : edtKullaniciSifre)->setFocus();
}

void TfrmGirisEkrani::kasaCevabi(bool var)
{
    // Lets kapanirken write PassChk and touch the keyring only once the user could actually
    // choose.
    m_kasaCevapladi = true;
    if (!var) {
        // SifreKasasi::modulYok separates a missing module from a desktop without a keyring, so
        // the tooltip names the right cause.
        chkSifre->setChecked(false);
        chkSifre->setToolTip(SifreKasasi::modulYok()
            ? QStringLiteral("Şifre kasası modülü (libveltra_kasa) programın klasöründe bulunamadığı için "
                             "şifre hatırlanamıyor. Programı yeniden kurunuz.")
            : QStringLiteral("Bu bilgisayarda şifre kasası (anahtarlık) bulunamadığı için şifre hatırlanamıyor."));
        return;
    }
    chkSifre->setEnabled(true);
    // The remembered choice, "False" when absent; the password is fetched only when it is on.
    chkSifre->setChecked(IniBoolOku(IniOku(Ini, Giris, QStringLiteral("PassChk"), QStringLiteral("False"))));
    if (!chkSifre->isChecked())
        return;
    // The account is the code shown at answer time; the callback compares against it, so a code
    // changed meanwhile gets no password.
    const QString hesap = edtKullaniciKodu->text();
    SifreKasasi::okuSor(hesap, this, [this, hesap](const QString& sifre) {
        // Whatever the user typed meanwhile stays.
        if (edtKullaniciKodu->text() == hesap && edtKullaniciSifre->text().isEmpty())
            edtKullaniciSifre->setText(sifre);
    });
}

void TfrmGirisEkrani::resimGoster()
{
    const TProperties& p = m_modul.profil();
    // The remote picture is tried only when FGirisResmi is set; any failure falls through to the
    // built-in picture at the end.
    if (p.FGirisResmi) {
        const QString adres = p.FCompanyWeb + QStringLiteral("/zavro/giris.jpg");
        if (UrlVarMi(adres)) {
            // Errors are ignored: the built-in picture stays.
            QNetworkAccessManager nam;
            QNetworkRequest istek{QUrl(adres.contains(QLatin1String("://")) ? adres : QStringLiteral("http://") + adres)};
            // The 5-second transfer limit bounds the nested loop below, which holds the window
            // until the reply finishes.
            istek.setTransferTimeout(5000);
            QNetworkReply* yanit = nam.get(istek);
            QEventLoop loop;
            connect(yanit, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            const QByteArray veri = yanit->error() == QNetworkReply::NoError ? yanit->readAll() : QByteArray();
            yanit->deleteLater();
            QPixmap resim;
            // The copy under Media is written only after the data decodes as a picture; a file
            // that cannot be opened is skipped silently.
            if (!veri.isEmpty() && resim.loadFromData(veri)) {
                const QString klasor = QDir(ProgramKlasoru()).filePath(QStringLiteral("Media"));
                QDir().mkpath(klasor);
                QFile f(QDir(klasor).filePath(QStringLiteral("Giris.jpg")));
                if (f.open(QIODevice::WriteOnly))
                    f.write(veri);
                ImageLogo->setPixmap(resim);
                return;
            }
        }
    }
    // get() waits for the decode started in the constructor, or runs it now if it was deferred. A
    // future can be read only once, which holds here because showEvent calls this method only on
    // the first show.
    ImageLogo->setPixmap(QPixmap::fromImage(m_yerelResim.get()));
}

void TfrmGirisEkrani::keyPressEvent(QKeyEvent* event)
{
    // Enter moves to the next field; on a button it presses that button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With the password field focused, Enter moves to the remember box, so only Enter on a
        // button or a button click accepts.
        if (auto* dugme = qobject_cast<QPushButton*>(focusWidget())) {
            dugme->click();
            return;
        }
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmGirisEkrani::done(int r)
{
    // While GirisAktif is false, as it is during the check below, a second done call closes the
    // window directly without a check.
    if (!GirisAktif) {
        kapanirken();
        QDialog::done(r);
        return;
    }
    GirisAktif = false;
    // Cleared before each attempt, so a cancel, an update or a failed login never leaves a success
    // flag set.
    Oturum::GirisBasarili = false;
    TfrmPreloader* bekle = TfrmPreloader::instance();
    if (bekle)
        bekle->goster();
    // The Local choice is handed to the profile before the check runs.
    m_modul.profil().SetLocalConnection(chkLocal->isChecked());

    bool kapat = true;
    if (r == QDialog::Accepted) {
        // With an update pending, the wizard runs instead of the login, and the window closes with
        // GirisBasarili still false.
        if (Updater::current().yeniVersiyonVar()) {
            Updater::current().sihirbaziCalistir();
        } else {
            // The code is trimmed but the password is not; kapanirken uses the same trimmed code
            // as the keyring account.
            const QString kod = edtKullaniciKodu->text().trimmed();
            const QString sifre = edtKullaniciSifre->text();
            int sonuc = -1;
            try {
                sonuc = m_modul.KullaniciGirisTest(kod, sifre, fGirisSekli, false);
            } catch (...) {
                // A database fault during the check (a locked or read-only database, say) is
                // reported by the global handler; the screen stays for another try.
                if (bekle)
                    bekle->gizle();
                // Re-armed so the next Giriş press runs a new check.
                GirisAktif = true;
                HataYakalayici::instance().HataYakala(this, std::current_exception());
                return;
            }
            if (bekle)
                bekle->gizle();
            switch (sonuc) {
            // On success, the code and the terminal (1 for staff sessions) are saved for the next
            // start. For login modes other than 0, the customer record for the code is loaded.
            case 0:
                IniYaz(Ini, Giris, QStringLiteral("bayi_kodu"), kod);
                IniYaz(Ini, Giris, QStringLiteral("Terminal"), QString::number(m_modul.kullanici().TerninalNo));
                Oturum::GirisBasarili = true;
                if (fGirisSekli != 0)
                    m_modul.kullanici().MusteriYukle(kod);
                Oturum::SifreDegismeli = sifre == VarsayilanSifre;
                break;
            // Only codes 1 and 7 keep the window for another try. Every other code, including ones
            // with no case such as 4 or 5, closes it with GirisBasarili false.
            case 1:
                MesajGoster(QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."), mtDikkat);
                kapat = false;
                break;
            case 2:
                MesajGoster(QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın"), mtDikkat);
                break;
            case 3:
                MesajGoster(QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz.."), mtDikkat);
                break;
            case 6:
                MesajGoster(QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız..."), mtDikkat);
                break;
            case 7:
                MesajGoster(QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."), mtDikkat);
                kapat = false;
                break;
            case 8:
                MesajGoster(QStringLiteral("Terminal Ayarları bulunamadı..."), mtDikkat);
                break;
            default:
                break;
            }
        }
    }
    // Restored on every path that reaches this point, so a window kept open by code 1 or 7 accepts
    // the next attempt.
    GirisAktif = true;
    if (bekle)
        bekle->gizle();
    // A window kept open saves nothing; kapanirken runs only on a real close.
    if (!kapat)
        return;
    kapanirken();
    QDialog::done(r);
}

void TfrmGirisEkrani::kapanirken()
{
    // Runs on every close, accepted or cancelled, successful or not.
    IniYaz(Ini, Giris, QStringLiteral("local"), IniBoolMetni(chkLocal->isChecked()));
    // The password itself goes to the keyring; the settings file never holds it.
    IniYaz(Ini, Giris, QStringLiteral("Pass"), QString());
    // Closed before the keyring answered: the user could not choose, what was remembered stays.
    // So it does when the keyring module is missing: a repaired installation finds it again.
    if (!m_kasaCevapladi || SifreKasasi::modulYok())
        return;
    // PassChk is written only after the keyring answered and its module is present.
    IniYaz(Ini, Giris, QStringLiteral("PassChk"), IniBoolMetni(chkSifre->isChecked()));
    const QString kod = edtKullaniciKodu->text().trimmed();
    // Checked and enabled stores the typed password under the trimmed code. Enabled but unchecked
    // removes any stored one. A disabled box leaves the keyring untouched. Both calls wait for the
    // keyring, up to its three-second limit.
    if (chkSifre->isChecked() && chkSifre->isEnabled())
        SifreKasasi::yaz(kod, edtKullaniciSifre->text());
    else if (chkSifre->isEnabled())
        SifreKasasi::sil(kod);
}

void TfrmGirisEkrani::portKontrol()
{
    QString host;
    int port = 0;
    // A throw while reading the host or port is shown with its text, and no window opens.
    try {
        host = m_modul.profil().GetServisHost();
        port = m_modul.profil().GetPort();
    } catch (const std::exception& e) {
        MesajGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), mtDikkat);
        return;
    }
    // Opened modally with the profile's service host and port.
    TfrmTransfer pencere(host, port, this);
    ModalCalistir(pencere);
}

void TfrmGirisEkrani::destekProgrami()
{
    // DestekProgrami is resolved inside the program folder and started detached with that folder
    // as its working directory. A missing file and a failed start give the same message.
    const QString yol = QDir(ProgramKlasoru()).filePath(m_modul.profil().kurulum().DestekProgrami);
    if (!QFileInfo::exists(yol) || !QProcess::startDetached(yol, {}, ProgramKlasoru()))
        MesajGoster(QStringLiteral("Uzaktan destek programı bulunamadı."), mtDikkat);
}
