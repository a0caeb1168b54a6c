// Two sales-support workstations, each a process of its own running the program's approval list,
// transfer overlapping selections of waiting orders to the ERP at the same moment: every order
// ends in exactly one ERP order, whoever transferred it.
#include "OnayOrtami.h"

#include "base/Database.h"
#include "base/Query.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// The helper client is looked up under VELTRA_BUILD_DIR; when that variable is unset, QDir of an
// empty path is the current directory.
QString istemciYolu()
{
    return QDir(qEnvironmentVariable("VELTRA_BUILD_DIR")).filePath(QStringLiteral("tests/aktarim_istemci"));
}

// Joins the order numbers with commas for the client's command line, e.g. {3, 4, 5} gives "3,4,5".
QString numaralar(const QList<qint64>& n)
{
    QStringList s;
    for (qint64 x : n)
        s << QString::number(x);
    return s.join(QLatin1Char(','));
}

} // namespace

// Runs two client processes on one shared environment folder and checks the database afterwards.
class TstIkiAktarim : public QObject {
    Q_OBJECT

private slots:
    void ayniAndaAktarim()
    {
        QVERIFY2(QFile::exists(istemciYolu()), qPrintable(istemciYolu()));
        TestOrtami::Secenek s;
        s.bayi = false;
        s.kullanici = QStringLiteral("D001");
        TestOrtami env(s);
        OnayOrtami onay;
        const QStringList u = OnayOrtami::urunler();
        QList<qint64> n;
        // Eight orders alternate between B1002 (even i) and B1001 (odd i), each with one line
        // whose product, quantity and price vary with i; for i = 4 that is product u[4 % size],
        // quantity 2, price 14.
        for (int i = 0; i < 8; ++i)
            n << onay.siparisEkle(i % 2 ? QStringLiteral("B1001") : QStringLiteral("B1002"),
                                  {{u[i % u.size()], double(1 + i % 3), 10.0 + i, 0, 0, 20}});
        // The selections are orders 0–5 and 2–7: orders 2–5 are picked by both workstations, 0–1
        // and 6–7 by one only.
        const QList<QList<qint64>> secimler = {n.mid(0, 6), n.mid(2, 6)};

        std::vector<std::unique_ptr<QProcess>> p;
        QList<QByteArray> cikti(2);
        for (const QList<qint64>& secim : secimler) {
            auto q = std::make_unique<QProcess>();
            // Merged channels let both the barrier markers and any error text be searched in one
            // buffer.
            q->setProcessChannelMode(QProcess::MergedChannels);
            q->start(istemciYolu(), {env.klasor(), numaralar(secim)});
            QVERIFY(q->waitForStarted());
            p.push_back(std::move(q));
        }
        // A barrier: both stand right before the transfer with their selection made.
        QDeadlineTimer son(120000);
        for (int i = 0; i < 2; ++i) {
            while (!cikti[i].contains("BEKLIYOR\n")) {
                // A client that has exited with nothing left to read can never print the marker,
                // so the test fails at once instead of waiting out the deadline.
                if (son.hasExpired() || (p[i]->state() == QProcess::NotRunning && !p[i]->bytesAvailable()))
                    QFAIL(qPrintable(QStringLiteral("The workstation never reached the barrier:\n") + QString::fromUtf8(cikti[i])));
                p[i]->waitForReadyRead(200);
                cikti[i] += p[i]->readAll();
            }
            // Each client must report six selected orders, matching its selection.
            QVERIFY2(cikti[i].contains("SECILI 6\n"), cikti[i].constData());
        }
        // All newlines are written before any flush is awaited, so the two transfers are released
        // as close together as possible.
        for (auto& q : p)
            q->write("\n");
        for (auto& q : p)
            q->waitForBytesWritten(10000);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(p[i]->waitForFinished(120000));
            cikti[i] += p[i]->readAll();
            QVERIFY2(p[i]->exitStatus() == QProcess::NormalExit && p[i]->exitCode() == 0, cikti[i].constData());
            // Neither met an error: the other's claim only made it skip.
            QVERIFY2(!cikti[i].contains("MESAJ"), cikti[i].constData());
        }

        // Each of the eight orders must yield exactly one FTIRSIP '6' record whose ACIKLAMA is the
        // order number, and the local order must read "E" followed by that record's FATIRS_NO,
        // tying it to that one record.
        for (qint64 no : n) {
            Query e(Database::Netsis);
            e.sql(QStringLiteral("select count(*) as adet, max(FATIRS_NO) as belge from TBLSIPAMAS where FTIRSIP='6' and ACIKLAMA=:a"))
                .bind(QStringLiteral("a"), QString::number(no));
            e.open();
            QCOMPARE(e.integer(QStringLiteral("adet")), 1);
            QCOMPARE(TestSorgu::deger(QStringLiteral("select onaylanmis || entegre_no from tb_siparis where siparis_no=:n"),
                                      {{QStringLiteral("n"), no}}).toString(),
                     QStringLiteral("E") + e.text(QStringLiteral("belge")));
        }
    }
};

QTEST_MAIN(TstIkiAktarim)
#include "tst_ikiaktarim.moc"
