// Error reports by mail, against a real SMTP server on this machine: what arrives, how it is
// encoded, and that a failing or unsafe send delivers nothing and says so.
#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/Metin.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "support/TMailSend.h"
#include "support/TfrmHata.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The test account of smtp_sunucu.py.
const QString kKullanici = QStringLiteral("hata@veltra.test");
// Used to log in, and also searched for in the raw stored message, which must not contain it in
// any test.
const QString kSifre = QStringLiteral("deneme-7Q!x");
// Both the fixture SMTP server and the message decoder run under this interpreter path.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Finds the fixture script under the directory named by VELTRA_TEST_DATA when that is set and
// non-empty. Otherwise it looks one level above this source file's compile-time directory, so a
// source checkout runs without the variable.
QString betik()
{
    const QByteArray kok = qgetenv("VELTRA_TEST_DATA");
    const QString klasor = kok.isEmpty() ? QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/..")
                                         : QString::fromLocal8Bit(kok);
    return QDir(klasor).filePath(QStringLiteral("fixtures/smtp_sunucu.py"));
}

} // namespace

// Starts one fixture SMTP server for the whole run and points each test's settings at its port. It
// then reads back what the server stored in a temporary inbox: a message file ending in .eml plus
// a .json envelope with the same base name. A DialogResponder is installed for each test so the
// message box raised by a send is recorded and can be checked.
class TstMail : public QObject {
    Q_OBJECT

    QProcess m_sunucu;
    QTemporaryDir m_gelen;
    // Stays 0 until initTestCase reads the port from the server's READY line.
    int m_port = 0;
    std::unique_ptr<DialogResponder> m_responder;

    QStringList gelenler() const
    {
        // Tests compare the count before and after a send and take last() as the new message. That
        // relies on the server's file names sorting in arrival order.
        return QDir(m_gelen.path()).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    }

    // The message as Python's mail parser reads it.
    static QJsonObject coz(const QString& dosya)
    {
        QProcess p;
        p.start(kPython, {betik(), QStringLiteral("--coz"), dosya});
        // On timeout or a non-zero exit the decoder's stderr is logged and an empty object is
        // returned. Every field comparison after that then fails instead of the test hanging.
        if (!p.waitForFinished(20000) || p.exitCode() != 0) {
            qWarning().noquote() << p.readAllStandardError();
            return {};
        }
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

    QJsonObject zarf(const QString& eml) const
    {
        // The envelope shares the message's complete base name, so for "a.b.eml" it reads
        // "a.b.json". A missing file gives an empty object.
        QFile f(QDir(m_gelen.path()).filePath(QFileInfo(eml).completeBaseName() + QStringLiteral(".json")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    // The password is passed through MetinKodla before it goes into the settings. yerel false is
    // the "starttls zorunlu" case, which must fail because this server offers no STARTTLS.
    Kurulum kurulum(const QString& sifre, bool yerel, const QString& alici) const
    {
        Kurulum k;
        k.EpostaSunucu = QStringLiteral("127.0.0.1");
        k.EpostaPort = m_port;
        k.EpostaKullanici = kKullanici;
        k.EpostaSifre = MetinKodla(sifre);
        k.EpostaAlici = alici;
        k.EpostaYerel = yerel;
        return k;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(betik()));
        QVERIFY(m_gelen.isValid());
        // The server binds a free port itself and names it: no port is chosen here and then
        // found taken.
        m_sunucu.setProcessChannelMode(QProcess::SeparateChannels);
        // Port argument "0" lets the server bind a free port itself; the inbox path tells it where
        // to write messages.
        m_sunucu.start(kPython, {betik(), QStringLiteral("0"), m_gelen.path(), QStringLiteral("60")});
        QVERIFY2(m_sunucu.waitForStarted(10000), qPrintable(m_sunucu.errorString()));
        QByteArray cikti;
        // Reads until a full line arrives, the server exits, or 15 s pass with no output.
        while (!cikti.contains('\n') && m_sunucu.state() == QProcess::Running && m_sunucu.waitForReadyRead(15000))
            cikti += m_sunucu.readAllStandardOutput();
        // Expects a line such as "READY 40123": split on the space it gives ["READY", "40123"],
        // and m_port becomes 40123. On any other shape, the server's stderr becomes the failure
        // text.
        const QList<QByteArray> hazir = cikti.trimmed().split(' ');
        QVERIFY2(hazir.size() == 2 && hazir.first() == "READY", m_sunucu.readAllStandardError().constData());
        m_port = hazir.last().toInt();
        QVERIFY(m_port > 0);
    }

    void cleanupTestCase()
    {
        if (m_sunucu.state() != QProcess::NotRunning) {
            // Asks politely first and kills only after 5 s. The second wait collects the process
            // after a kill.
            m_sunucu.terminate();
            if (!m_sunucu.waitForFinished(5000))
                m_sunucu.kill();
            m_sunucu.waitForFinished(5000);
        }
    }

    void init()
    {
        // A fresh responder for each test, so messages() holds only this test's dialogs; every
        // test expects exactly one.
        m_responder = std::make_unique<DialogResponder>();
        DialogResponder::install(m_responder.get());
    }

    void cleanup()
    {
        // Uninstalled before the reset so no pointer to the destroyed responder stays installed.
        DialogResponder::uninstall();
        m_responder.reset();
    }

    void hataRaporuGider()
    {
        // Two recipients separated by "; " must arrive as two separate envelope recipients.
        TProperties ayarlar(kurulum(kSifre, true, QStringLiteral("destek@veltra.test; yedek@veltra.test")));
        ayarlar.Company = QStringLiteral("Veltra");
        TProgramUser kullanici;
        kullanici.CariKodu = QStringLiteral("B1001");
        // Turkish letters plus "&", "<" and ">" check both charset conversion and HTML escaping of
        // the customer line.
        kullanici.Cariisim = QStringLiteral("Öz Şişli Oto & <Yedek>");

        TfrmHata form;
        form.ayarlar = &ayarlar;
        form.kullanici = &kullanici;
        form.fClassName = QStringLiteral("DbError");
        form.fSenderClassName = QStringLiteral("QPushButton");
        form.fCaption = QStringLiteral("Veltra Otomotiv");
        form.fVersion = QStringLiteral("1.2.3.4");
        form.fHata = QStringLiteral("DİKKAT! Hata Algılandı!\n<script>alert(1)</script> & ğĞıİşŞ 100 €");
        // A fixed time lets the formatted timestamp in the body be compared exactly.
        form.fZaman = QDateTime(QDate(2024, 2, 1), QTime(10, 20, 30));
        form.alanlariDoldur();
        const int once = gelenler().size();

        // The checks below run as soon as the click returns, so the send and its message box must
        // finish inside the click.
        form.btnPOSTA->click();

        QCOMPARE(m_responder->messages().size(), 1);
        QCOMPARE(m_responder->messages().first().text, QStringLiteral("Hata başarıyla gönderildi"));
        // Kind 0 on success; gonderilemez expects kind 1 on failure.
        QCOMPARE(m_responder->messages().first().kind, 0);
        QCOMPARE(form.result(), int(QDialog::Accepted));

        const QStringList gelen = gelenler();
        QCOMPARE(gelen.size(), once + 1);
        const QString dosya = QDir(m_gelen.path()).filePath(gelen.last());

        const QJsonObject z = zarf(dosya);
        // The envelope sender is the account user alone, without the display name used in the From
        // header.
        QCOMPARE(z.value(QStringLiteral("mail_from")).toString(), kKullanici);
        QCOMPARE(z.value(QStringLiteral("rcpt_tos")).toArray(),
                 (QJsonArray{QStringLiteral("destek@veltra.test"), QStringLiteral("yedek@veltra.test")}));

        const QJsonObject m = coz(dosya);
        QCOMPARE(m.value(QStringLiteral("subject")).toString(), QStringLiteral("Hata Kaydı"));
        // The raw header holds an ISO-8859-9 encoded word, while the decoded subject above is
        // plain text.
        QVERIFY(m.value(QStringLiteral("subject_raw")).toString().startsWith(QStringLiteral("=?iso-8859-9?")));
        QCOMPARE(m.value(QStringLiteral("from")).toString(),
                 QStringLiteral("Veltra - SatışOtomasyonu <hata@veltra.test>"));
        QCOMPARE(m.value(QStringLiteral("content_type")).toString(), QStringLiteral("text/html"));
        QCOMPARE(m.value(QStringLiteral("charset")).toString(), QStringLiteral("iso-8859-9"));
        QVERIFY(!m.value(QStringLiteral("date")).toString().isEmpty());

        const QString govde = m.value(QStringLiteral("body")).toString();
        QVERIFY(govde.contains(QStringLiteral("charset=iso-8859-9")));
        QVERIFY(!govde.contains(QStringLiteral("<script>")));
        // The euro sign has no ISO-8859-9 byte: it travels as a character reference.
        QVERIFY2(govde.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; &amp; ğĞıİşŞ 100 &#8364;")),
                 qPrintable(govde));
        QVERIFY(govde.contains(QStringLiteral("Veltra Müşteri Sipariş Otomasyonu")));
        QVERIFY(govde.contains(QStringLiteral("B1001 - Öz Şişli Oto &amp; &lt;Yedek&gt;")));
        QVERIFY(govde.contains(QStringLiteral("01.02.2024 10:20:30")));
        QVERIFY(govde.contains(QStringLiteral("1.2.3.4")));

        QFile ham(dosya);
        QVERIFY(ham.open(QIODevice::ReadOnly));
        // The password's UTF-8 bytes appear nowhere in the stored message.
        QVERIFY(!ham.readAll().contains(kSifre.toUtf8()));
    }

    // A long Turkish subject is folded into several encoded words and still reads as one text.
    void uzunKonuKatlanir()
    {
        // The phrase is repeated three times with its final space trimmed, so the subject is long
        // enough to need folding.
        const QString konu = QStringLiteral("Sipariş aktarımı sırasında ağ bağlantısı koptu; İstanbul şubesi ")
                                 .repeated(3).trimmed();
        const QByteArray kodlu = TMailSend::baslikKodla(konu);
        // Each folded header line, without its leading folding whitespace, stays within the 75
        // characters allowed for an encoded word.
        for (const QByteArray& satir : kodlu.split('\n'))
            QVERIFY(satir.trimmed().size() <= 75);
        // The plain password goes straight to TMailSend here, while settings built by kurulum hold
        // it encoded through MetinKodla.
        TMailSend posta(QStringLiteral("127.0.0.1"), QStringLiteral("Veltra"), kSifre, kKullanici, m_port, true);
        const int once = gelenler().size();
        QVERIFY2(posta.SendMesaj(QStringLiteral("destek@veltra.test"), konu, {QStringLiteral("<p>x</p>")}),
                 qPrintable(posta.sonHata()));
        QCOMPARE(gelenler().size(), once + 1);
        const QJsonObject m = coz(QDir(m_gelen.path()).filePath(gelenler().last()));
        QCOMPARE(m.value(QStringLiteral("subject")).toString(), konu);
        // Sent directly, the display name is quoted; through the error form it came out unquoted
        // with a suffix.
        QCOMPARE(m.value(QStringLiteral("from")).toString(), QStringLiteral("\"Veltra\" <hata@veltra.test>"));
    }

    // Nothing is delivered and the window stays open when the send cannot be done safely.
    void gonderilemez_data()
    {
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("yerel");
        QTest::addColumn<QString>("alici");
        // The server rejects the login.
        QTest::newRow("yanlis sifre") << QStringLiteral("yanlis") << true << QStringLiteral("destek@veltra.test");
        // This server offers no STARTTLS: the password must not go over the plain connection.
        QTest::newRow("starttls zorunlu") << kSifre << false << QStringLiteral("destek@veltra.test");
        // A CR LF inside the recipient would start a new Bcc header, so the send must be refused
        // rather than delivered.
        QTest::newRow("basliga sizan alici") << kSifre << true
                                             << QStringLiteral("destek@veltra.test\r\nBcc: baska@veltra.test");
        // An empty recipient list.
        QTest::newRow("alici yok") << kSifre << true << QString();
    }

    void gonderilemez()
    {
        QFETCH(QString, sifre);
        QFETCH(bool, yerel);
        QFETCH(QString, alici);
        TProperties ayarlar(kurulum(sifre, yerel, alici));
        ayarlar.Company = QStringLiteral("Veltra");
        TfrmHata form;
        form.ayarlar = &ayarlar;
        // Only the error text is set; the other form fields keep their defaults.
        form.fHata = QStringLiteral("hata");
        form.alanlariDoldur();
        const int once = gelenler().size();

        form.btnPOSTA->click();

        // No new file in the inbox, one failure box of kind 1, and the window is not accepted.
        QCOMPARE(gelenler().size(), once);
        QCOMPARE(m_responder->messages().size(), 1);
        QCOMPARE(m_responder->messages().first().text, QStringLiteral("Hata gönderilemedi"));
        QCOMPARE(m_responder->messages().first().kind, 1);
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    void latin5_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QByteArray>("bayt");
        QTest::newRow("turkce harfler") << QStringLiteral("ğĞıİşŞ") << QByteArray("\xF0\xD0\xFD\xDD\xFE\xDE");
        QTest::newRow("ortak harfler") << QStringLiteral("çÇöÖüÜ") << QByteArray("\xE7\xC7\xF6\xD6\xFC\xDC");
        // Latin-1 letters whose places the Turkish ones took have no byte here.
        QTest::newRow("yer degisenler") << QStringLiteral("ÐÝÞðýþ") << QByteArray("??????");
        QTest::newRow("disaridakiler") << QStringLiteral("€✓") << QByteArray("??");
    }

    void latin5()
    {
        QFETCH(QString, metin);
        QFETCH(QByteArray, bayt);
        QCOMPARE(TMailSend::latin5(metin), bayt);
    }
};

QTEST_MAIN(TstMail)
#include "tst_mail.moc"
