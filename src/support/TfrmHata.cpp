/*
 * Builds the error window, fills its read-only fields from the public f-fields the first time it
 * is shown, and turns them into an HTML report that is either mailed through TMailSend or saved as
 * a file. The report is read from the controls, not from the fields, so alanlariDoldur must have
 * run (showing the window does it) before raporOlustur gives anything useful. The memo is not
 * read-only, so whatever the user types there goes into the report. Mailing and saving close the
 * window with accept only on success. Çıkış also accepts, but first sets the flag the caller reads
 * through cikisSecildi.
 */
#include "support/TfrmHata.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Metin.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "support/TMailSend.h"

#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QVBoxLayout>

// Empty by default, so kayitYolu falls back to the file dialog; the one function is shared by
// every instance.
std::function<QString(QWidget*)> TfrmHata::kayitYoluSecici;

namespace {

// Makes one of the read-only summary fields, named so it can be looked up by object name.
QLineEdit* alan(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

// autoDefault is off so a focused button does not take over Enter; Enter goes to the one button
// made default afterwards, btnDEVAM.
QPushButton* dugme(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// Error texts come from anywhere (server messages, user data): in the report they are text,
// never markup.
QString html(const QString& text)
{
    QString t = text.toHtmlEscaped();
    // Escaping runs first, before any <br> is inserted, or the inserted tags would be escaped too;
    // CRLF is collapsed before a lone CR, so "a\r\nb" becomes "a<br>b" with one break, not two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return t;
}

} // namespace

// A tool window kept above the others; CustomizeWindowHint drops the default title-bar buttons, so
// only the title and the close button are shown.
TfrmHata::TfrmHata(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TfrmHata"));
    setWindowTitle(QStringLiteral("Hata"));
    setFixedSize(432, 448);

    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtZAMAN = alan(this, "edtZAMAN");
    edtBASLIK = alan(this, "edtBASLIK");
    edtSINIF = alan(this, "edtSINIF");
    edtGONDEREN = alan(this, "edtGONDEREN");
    edtVersiyon = alan(this, "edtVersiyon");
    form->addRow(QStringLiteral("Oluşum Zamanı"), edtZAMAN);
    form->addRow(QStringLiteral("Başlık"), edtBASLIK);
    form->addRow(QStringLiteral("Sınıf Adı"), edtSINIF);
    form->addRow(QStringLiteral("Hatayı Gönderen"), edtGONDEREN);
    form->addRow(QStringLiteral("Program Versiyonu"), edtVersiyon);
    root->addLayout(form);

    root->addWidget(new QLabel(QStringLiteral("Hata açıklaması"), this));
    memHATA = new QPlainTextEdit(this);
    memHATA->setObjectName(QStringLiteral("memHATA"));
    // Stretch 1: the memo takes all the height that the form and the buttons leave.
    root->addWidget(memHATA, 1);

    auto* buttons = new QHBoxLayout;
    btnPOSTA = dugme(this, "btnPOSTA", QStringLiteral("Hata Gönder"));
    btnKAYDET = dugme(this, "btnKAYDET", QStringLiteral("Kaydet"));
    btnExit = dugme(this, "btnExit", QStringLiteral("Çıkış"));
    btnDEVAM = dugme(this, "btnDEVAM", QStringLiteral("Devam"));
    buttons->addWidget(btnPOSTA);
    buttons->addWidget(btnKAYDET);
    // The stretch pushes Çıkış and Devam to the right, away from the two report buttons.
    buttons->addStretch();
    buttons->addWidget(btnExit);
    buttons->addWidget(btnDEVAM);
    root->addLayout(buttons);
    btnDEVAM->setDefault(true);

    connect(btnPOSTA, &QPushButton::clicked, this, &TfrmHata::btnPOSTAClick);
    connect(btnKAYDET, &QPushButton::clicked, this, &TfrmHata::btnKAYDETClick);
    connect(btnExit, &QPushButton::clicked, this, &TfrmHata::btnExitClick);
    connect(btnDEVAM, &QPushButton::clicked, this, &TfrmHata::btnDEVAMClick);
}

void TfrmHata::alanlariDoldur()
{
    // An invalid fZaman (the default) means the error time is the moment the fields are filled,
    // normally when the window is first shown.
    const QDateTime zaman = fZaman.isValid() ? fZaman : Clock::now();
    edtZAMAN->setText(zaman.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    edtGONDEREN->setText(fSenderClassName);
    edtSINIF->setText(fClassName);
    edtBASLIK->setText(fCaption);
    edtVersiyon->setText(fVersion);
    memHATA->setPlainText(fHata);
    // Marks the controls as filled so a later show does not overwrite them, which would lose any
    // edits made to the memo.
    m_dolduruldu = true;
}

void TfrmHata::showEvent(QShowEvent* event)
{
    // Only the first show fills the controls; values from an earlier alanlariDoldur call, and
    // anything the user typed, survive a hide and a show.
    if (!m_dolduruldu)
        alanlariDoldur();
    QDialog::showEvent(event);
}

QStringList TfrmHata::raporOlustur(const QString& charset) const
{
    // Either pointer may be null before login; the rows are still written, with empty values, so
    // the program type then reads just " Müşteri Sipariş Otomasyonu".
    const QString company = ayarlar ? ayarlar->Company : QString();
    const QString musteri = kullanici ? kullanici->CariKodu + QStringLiteral(" - ") + kullanici->Cariisim
                                      : QString();
    // Every value is taken from the controls rather than the f-fields, so the memo is reported as
    // the user left it.
    QList<QPair<QString, QString>> satirlar = {
        {QStringLiteral("Program Türü"), company + QStringLiteral(" Müşteri Sipariş Otomasyonu")},
        {QStringLiteral("Hata Alan Müşteri"), musteri},
        {QStringLiteral("Program Versiyonu"), edtVersiyon->text()},
        {QStringLiteral("Tarih"), edtZAMAN->text()},
        {QStringLiteral("Başlık"), edtBASLIK->text()},
        {QStringLiteral("Sınf Adı"), edtSINIF->text()},
        {QStringLiteral("Hatayı oluşturan"), edtGONDEREN->text()},
        {QStringLiteral("Hata açıklaması"), memHATA->toPlainText()},
    };
    // The technical row is added only when there is driver text, so an ordinary error's report has
    // eight rows.
    if (!fTeknik.isEmpty())
        satirlar.append({QStringLiteral("Teknik açıklama"), fTeknik});

    QStringList r;
    // The charset is escaped as well because it sits inside an attribute; the mail path passes
    // iso-8859-9 and the file path utf-8, each matching the bytes that are actually written.
    r << QStringLiteral("<html>")
      << QStringLiteral("<head>")
      << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">").arg(html(charset))
      << QStringLiteral("<title>Hata Bildirim Raporu</title>")
      << QStringLiteral("</head>")
      << QStringLiteral("<body style=\"font-family: Verdana, sans-serif\">")
      << QStringLiteral("<center>")
      << QStringLiteral("<br><h2>Zavro Yazılım</h2><br>")
      << QStringLiteral("<h3>Hata Bildirim Raporu</h3><br>")
      << QStringLiteral("<hr color=\"red\">")
      << QStringLiteral("<table width=\"100%\" border=\"0\" cellpadding=\"3\">");
    // Label and value both go through html(), so a value such as "<b>x</b>" shows as text and a
    // multi-line memo keeps its breaks as <br>.
    for (const auto& [etiket, deger] : satirlar) {
        r << QStringLiteral("<tr><td width=\"30%\" valign=\"top\"><b>%1</b></td>"
                            "<td><font color=\"navy\">%2</font></td></tr>")
                 .arg(html(etiket), html(deger));
    }
    r << QStringLiteral("</table>")
      << QStringLiteral("<hr color=\"navy\">")
      << QStringLiteral("</center>")
      << QStringLiteral("</body>")
      << QStringLiteral("</html>");
    return r;
}

void TfrmHata::btnPOSTAClick()
{
    // Stays false when there is no profile, so mailing without one shows the failure message.
    bool gitti = false;
    if (ayarlar) {
        const Kurulum& k = ayarlar->kurulum();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor whichever way the block is left.
        const auto imlec = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // The sender's display name is the company name plus a fixed suffix, and the stored
        // password goes through MetinCoz before use; this TMailSend lives only for this one send.
        TMailSend posta(k.EpostaSunucu, ayarlar->Company + QStringLiteral(" - SatışOtomasyonu"),
                        MetinCoz(ayarlar->FEmailPass), k.EpostaKullanici, k.EpostaPort, k.EpostaYerel);
        // The report is built for ISO-8859-9, the encoding TMailSend writes, and is sent to the
        // recipient list from the installation settings.
        gitti = posta.SendMesaj(k.EpostaAlici, QStringLiteral("Hata Kaydı"),
                                raporOlustur(QStringLiteral("iso-8859-9")));
    }
    // Only a successful send closes the window; on failure it stays open so the user can try
    // again, save the report, or go on.
    if (gitti) {
        MesajGoster(QStringLiteral("Hata başarıyla gönderildi"), mtOlumlu);
        accept();
    } else {
        MesajGoster(QStringLiteral("Hata gönderilemedi"), mtDikkat);
    }
}

QString TfrmHata::kayitYolu()
{
    // A set kayitYoluSecici replaces the dialog entirely; an empty return from it means cancelled,
    // as it does for the dialog.
    if (kayitYoluSecici)
        return kayitYoluSecici(this);
    QFileDialog dlg(this, QStringLiteral("Kaydet"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(QStringLiteral("*.html"));
    dlg.setDefaultSuffix(QStringLiteral("html"));
    // Suggests "Hata"; the default suffix makes this Hata.html unless the user types an extension.
    dlg.selectFile(QStringLiteral("Hata"));
    if (ModalCalistir(dlg) != QDialog::Accepted)
        return {};
    // value(0) gives an empty string when no file came back, which btnKAYDETClick treats as
    // cancelled.
    return dlg.selectedFiles().value(0);
}

void TfrmHata::btnKAYDETClick()
{
    const QString yol = kayitYolu();
    if (yol.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile dosya(yol);
    bool tamam = dosya.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (tamam) {
        // The lines are joined with newlines and written as UTF-8, matching the charset named in
        // the meta tag.
        const QString metin = raporOlustur(QStringLiteral("utf-8")).join(QLatin1Char('\n')) + QLatin1Char('\n');
        // write returns -1 on error; commit is reached only after a successful write and reports
        // on its own whether the replacement worked.
        tamam = dosya.write(metin.toUtf8()) >= 0 && dosya.commit();
    }
    // On failure the window stays open and the path is shown, so the user can pick another one.
    if (!tamam) {
        MesajGoster(QStringLiteral("Hata raporu kaydedilemedi: ") + yol, mtDikkat);
        return;
    }
    // A saved report closes the window just as Devam does; cikisSecildi stays false.
    accept();
}

void TfrmHata::btnExitClick()
{
    // Set before accept, so the flag is already true when the caller's modal run returns.
    m_cikis = true;
    accept();
}

void TfrmHata::btnDEVAMClick()
{
    // Closes with m_cikis left false, which the caller reads as "carry on".
    accept();
}
