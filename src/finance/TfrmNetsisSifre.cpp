/*
 * Asks the customer for its password again and checks it against tb_carisabit. TamamClick reads
 * the row of the logged-in user code and takes the password column for this terminal. It compares
 * that value, ignoring case, with Md5Hex1254 of the typed text; only a match lets the dialog
 * accept.
 */
#include "TfrmNetsisSifre.h"

#include "base/Dialogs.h"
#include "base/Metin.h"
#include "base/Query.h"
#include "base/TProgramUser.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString TfrmNetsisSifre::HataMetni = QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz..");

TfrmNetsisSifre::TfrmNetsisSifre(const TProgramUser& kullanici, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("TfrmNetsisSifre"));
    setWindowTitle(QStringLiteral("Şifrenizi giriniz.."));
    auto* form = new QFormLayout;
    // The code is shown read-only; the check always uses the logged-in user code, not this field's
    // text.
    edtKullaniciAdi = new QLineEdit(m_kullanici.KullaniciKodu, this);
    edtKullaniciAdi->setObjectName(QStringLiteral("edtKullaniciAdi"));
    edtKullaniciAdi->setReadOnly(true);
    edtSifre = new QLineEdit(this);
    edtSifre->setObjectName(QStringLiteral("edtSifre"));
    edtSifre->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Kullanıcı Adı"), edtKullaniciAdi);
    form->addRow(QStringLiteral("Şifre"), edtSifre);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // Tamam is the default button, so Enter in the password field presses it.
    btnTamam->setDefault(true);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(btnTamam, 0, Qt::AlignRight);
    // A failed check leaves the dialog open for another try.
    connect(btnTamam, &QPushButton::clicked, this, [this] {
        if (TamamClick())
            accept();
    });
    edtSifre->setFocus();
}

bool TfrmNetsisSifre::TamamClick()
{
    Query q;
    q.sql(QStringLiteral("SELECT sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12 from"));
    q.add(QStringLiteral(" tb_carisabit WHERE tb_carisabit.cari_kod=:cari_kod"));
    q.bind(QStringLiteral("cari_kod"), m_kullanici.KullaniciKodu);
    q.open();
    if (q.eof())
        return false;   // no such customer: the dialog stays open
    const int terminal = m_kullanici.TerninalNo;
    // Only twelve terminals have a password column; any other terminal cannot pass.
    const QString kayitli = terminal >= 1 && terminal <= 12 ? q.text(QStringLiteral("sifre%1").arg(terminal)) : QString();
    // An empty stored password never matches, even an empty entry; e.g. terminal 3 is checked
    // against sifre3.
    if (kayitli.isEmpty() || kayitli.compare(Md5Hex1254(edtSifre->text()), Qt::CaseInsensitive) != 0) {
        MesajGoster(HataMetni, mtDikkat);
        edtSifre->selectAll();
        return false;
    }
    return true;
}
