/*
 * Builds a modal dialog that locks or unlocks one row of tb_siparis. The caller constructs it with
 * the user code, calls hazirla with the row's lock state, order number and reason, and then shows
 * it. btnTamamClick uses fkilit to choose between the lock path and the unlock path. Each path is
 * one conditional UPDATE whose count of changed rows decides the message. The unlock path reads
 * the row again to tell a wrong password apart from a lock that another user has already cleared.
 */
#include "TfrmSiparisKilit.h"

#include "base/AracPenceresi.h"
#include "base/Dialogs.h"
#include "base/Query.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSiparisKilit::TfrmSiparisKilit(const QString& kullaniciKodu, QWidget* parent)
    : QDialog(parent)
    , m_kullanici(kullaniciKodu)
{
    setObjectName(QStringLiteral("TfrmSiparisKilit"));
    setWindowTitle(QStringLiteral("Sipariş Kilitle"));
    QWidget* alan = AracPenceresiKur(this, QSize(380, 210));
    edtSiparisNo = new QLineEdit(alan);
    edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    // Display only; hazirla fills it, and the update binds m_siparisNo, never this text.
    edtSiparisNo->setEnabled(false);
    edtSifre = new QLineEdit(alan);
    edtSifre->setObjectName(QStringLiteral("edtSifre"));
    edtSifre->setEchoMode(QLineEdit::Password);
    mmSebep = new QPlainTextEdit(alan);
    mmSebep->setObjectName(QStringLiteral("mmSebep"));
    mmSebep->setTabChangesFocus(true);
    // Typing or pasting more than SebepUzunlugu (150) characters cuts the text to the first 150.
    // setPlainText fires textChanged again, but that pass sees exactly 150 characters and stops.
    // It also puts the cursor at the start, so the cursor is moved back to the end.
    connect(mmSebep, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = mmSebep->toPlainText();
        if (t.size() > SebepUzunlugu) {
            mmSebep->setPlainText(t.left(SebepUzunlugu));
            mmSebep->moveCursor(QTextCursor::End);
        }
    });
    btnTamam = new QPushButton(QStringLiteral("Tamam"), alan);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), alan);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    // With autoDefault off, pressing Enter while İptal has focus still triggers Tamam, the default
    // button, instead of cancelling.
    btnIptal->setAutoDefault(false);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmSiparisKilit::btnTamamClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sipariş No"), edtSiparisNo);
    form->addRow(QStringLiteral("Şifre"), edtSifre);
    form->addRow(QStringLiteral("Kilit Sebebi"), mmSebep);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(btnTamam);
    dugmeler->addWidget(btnIptal);
    auto* l = new QVBoxLayout(alan);
    l->addLayout(form);
    l->addLayout(dugmeler);
}

// Must run before the dialog is shown, because btnTamamClick relies on fkilit and m_siparisNo,
// which start empty and 0.
void TfrmSiparisKilit::hazirla(const QString& kilit, qint64 siparisNo, const QString& sebep)
{
    // A lock state other than "E" (none read) counts as unlocked.
    fkilit = kilit == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("H");
    m_siparisNo = siparisNo;
    edtSiparisNo->setText(QString::number(siparisNo));
    mmSebep->setPlainText(sebep);
    setWindowTitle(fkilit == QLatin1String("E") ? QStringLiteral("Sipariş Kilit Aç") : QStringLiteral("Sipariş Kilitle"));
    edtSifre->setFocus();
}

void TfrmSiparisKilit::btnTamamClick()
{
    // An empty password sends nothing on either path and returns focus to the password field.
    if (edtSifre->text().isEmpty()) {
        edtSifre->setFocus();
        return;
    }
    try {
        if (fkilit != QLatin1String("E")) {
            Query q;
            q.add(QStringLiteral("update tb_siparis set kilitli='E',kilit_sifre=:sifre,kilit_aciklama=:aciklama,kilit_kullanici=:kullanici"));
            // The condition matches only a row that is not locked, and a null kilitli counts as
            // 'H'. If another user locked the order after the caller read it, no row changes.
            q.add(QStringLiteral("where siparis_no=:siparis_no and isnull(kilitli,'H')<>'E'"));
            q.bind(QStringLiteral("sifre"), edtSifre->text())
                .bind(QStringLiteral("aciklama"), mmSebep->toPlainText().left(SebepUzunlugu))
                .bind(QStringLiteral("kullanici"), m_kullanici)
                .bind(QStringLiteral("siparis_no"), m_siparisNo);
            if (q.exec() == 1)
                MesajGoster(QStringLiteral("Sipariş İşleme Kilitlenmiştir.."), mtOlumlu);
            else
                MesajGoster(QStringLiteral("Sipariş başka bir kullanıcı tarafından kilitlenmiş.."), mtDikkat);
            // The dialog closes in both cases, including when the order was locked by someone
            // else.
            accept();
            return;
        }
        Query q;
        // Only the lock flag and the password are cleared; kilit_aciklama and kilit_kullanici keep
        // their values.
        q.add(QStringLiteral("update tb_siparis set kilitli='H',kilit_sifre=''"));
        // Exactly the password given when locking: the server's comparison, case included.
        q.add(QStringLiteral("where siparis_no=:siparis_no and kilitli='E' and kilit_sifre=:sifre collate Latin1_General_BIN2"),
              QStringLiteral("where siparis_no=:siparis_no and kilitli='E' and kilit_sifre=:sifre"));
        q.bind(QStringLiteral("siparis_no"), m_siparisNo).bind(QStringLiteral("sifre"), edtSifre->text());
        // One changed row means the order exists, was locked, and the password matched.
        if (q.exec() == 1) {
            MesajGoster(QStringLiteral("Sipariş Kilidi Açılmıştır.."), mtOlumlu);
            accept();
            return;
        }
        // Zero changed rows can mean a wrong password or a lock that is already gone, so the row
        // is read again to tell which.
        Query d;
        d.sql(QStringLiteral("select kilitli from tb_siparis where siparis_no=:siparis_no")).bind(QStringLiteral("siparis_no"), m_siparisNo);
        d.open();
        // A missing row (eof) is reported the same way as a lock that someone else opened, and the
        // dialog closes.
        if (d.eof() || d.text(QStringLiteral("kilitli")) != QLatin1String("E")) {
            MesajGoster(QStringLiteral("Siparişin kilidi başka bir kullanıcı tarafından açılmış.."), mtDikkat);
            accept();
            return;
        }
        // The row is still locked, so the password was wrong; the dialog stays open for another
        // try.
        edtSifre->setFocus();
        MesajGoster(QStringLiteral("Girdiğiniz şifre hatalı"), mtDikkat);
    } catch (const std::exception& e) {
        // A failure in any of the queries is shown, and the dialog stays open.
        HataGoster(QStringLiteral("Hata : "), e);
    }
}
