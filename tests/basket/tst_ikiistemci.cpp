// Two workstations of one customer on one stand-in database, each a process of its own running
// the program's basket page, add-to-basket dialog and order submission.
#include "TestOrtami.h"

#include "base/Query.h"

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QHash>
#include <QProcess>
#include <QTest>
#include <algorithm>

namespace {

const QString Musteri = QStringLiteral("B1001");

QString istemciYolu()
{
    return QDir(qEnvironmentVariable("VELTRA_BUILD_DIR")).filePath(QStringLiteral("tests/sepet_istemci"));
}

QStringList liste(const QString& sql)
{
    Query q;
    q.sql(sql).bind(QStringLiteral("c"), Musteri);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << q.value(q.columns().first()).toString();
    return out;
}

} // namespace

class TstIkiIstemci : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_ortam;

    std::unique_ptr<QProcess> baslat(int terminal, const QStringList& komutlar)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(istemciYolu(), QStringList{m_ortam->klasor(), Musteri, QString::number(terminal)} + komutlar);
        return p;
    }

    // The process's output lines; it must end by itself and well.
    QStringList bitir(QProcess& p)
    {
        if (!p.waitForFinished(60000))
            p.kill();
        const QStringList cikti = QString::fromUtf8(m_okunan.take(&p) + p.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        [&] { QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(cikti.join(QLatin1Char('\n')))); }();
        return cikti;
    }

    QStringList calistir(int terminal, const QStringList& komutlar)
    {
        auto p = baslat(terminal, komutlar);
        return bitir(*p);
    }

    // A barrier, not a pause: waits until every workstation has said it stands right before its
    // write, then releases all of them at once. Fails when one ends or never gets there.
    void hepsiniBirlikteBirak(const QList<QProcess*>& istemciler)
    {
        QDeadlineTimer son(120000);   // a hung workstation fails the test instead of hanging it
        for (QProcess* p : istemciler) {
            while (!m_okunan[p].contains("BEKLIYOR\n")) {
                if (p->state() == QProcess::NotRunning || son.hasExpired() || !p->waitForReadyRead(int(son.remainingTime()))) {
                    m_okunan[p] += p->readAll();
                    if (m_okunan[p].contains("BEKLIYOR\n"))
                        break;
                    QFAIL(qPrintable(QStringLiteral("The workstation never reached the barrier:\n") + QString::fromUtf8(m_okunan[p])));
                }
                m_okunan[p] += p->readAll();
            }
        }
        // QProcess sends written data from its event handling; push each line out now, or the
        // second workstation would only be released while the test waits for the first to end.
        for (QProcess* p : istemciler)
            p->write("\n");
        for (QProcess* p : istemciler)
            p->waitForBytesWritten(10000);
    }

    QHash<QProcess*, QByteArray> m_okunan;   // output read while waiting at the barrier

private slots:
    void init()
    {
        QVERIFY2(QFile::exists(istemciYolu()), qPrintable(istemciYolu()));
        m_ortam = std::make_unique<TestOrtami>();
        Query temizle;
        temizle.sql(QStringLiteral("delete from tb_sepet where cari_kodu=:c")).bind(QStringLiteral("c"), Musteri);
        temizle.exec();
    }

    void cleanup() { m_ortam.reset(); }

    // Each sees the other's lines under "Tüm Sepet" and only its own under "Kullanıcı Sepeti";
    // sending at the same moment, one with its own scope and one with the whole basket, orders
    // every approved line exactly once and leaves the unapproved one.
    void ikiIsYeriAyniAnda()
    {
        // Plain products: a price, sold by the piece, no warning, nothing on order for the customer.
        const QStringList u = liste(QStringLiteral(
            "select stok_kodu from tb_stoksabit where liste_fiyati > 0 and bayi_gorsun = 'E' and min_siparis <= 1"
            " and kutu_miktari <= 1 and ifnull(uyari, '') = '' and stok_kodu not in (select d.stok_kodu from tb_siparisdetay d"
            " join tb_siparis o on o.siparis_no = d.siparis_no where o.cari_kodu = :c) order by stok_kodu limit 5"));
        QCOMPARE(u.size(), 5);

        calistir(1, {QStringLiteral("ekle:%1:2").arg(u[0]), QStringLiteral("ekle:%1:3").arg(u[1]),
                     QStringLiteral("ekle:%1:1").arg(u[2]), QStringLiteral("onayla:%1").arg(u[0]),
                     QStringLiteral("onayla:%1").arg(u[1])});
        QStringList b = calistir(2, {QStringLiteral("ekle:%1:1").arg(u[3]), QStringLiteral("ekle:%1:4").arg(u[4]),
                                     QStringLiteral("onayla:%1").arg(u[3]), QStringLiteral("onayla:%1").arg(u[4]),
                                     QStringLiteral("say")});
        QVERIFY2(b.contains(QStringLiteral("SAY kullanici=2 tumu=5")), qPrintable(b.join(QLatin1Char('\n'))));
        QStringList a = calistir(1, {QStringLiteral("say")});
        QVERIFY2(a.contains(QStringLiteral("SAY kullanici=3 tumu=5")), qPrintable(a.join(QLatin1Char('\n'))));

        const QString oncekiSiparis = liste(QStringLiteral("select ifnull(max(siparis_no), 0) from tb_siparis where :c = :c")).value(0);
        auto pa = baslat(1, {QStringLiteral("kapsam:kullanici"), QStringLiteral("gonder:bekle")});
        auto pb = baslat(2, {QStringLiteral("kapsam:tumu"), QStringLiteral("gonder:bekle")});
        QVERIFY(pa->waitForStarted() && pb->waitForStarted());
        hepsiniBirlikteBirak({pa.get(), pb.get()});
        if (QTest::currentTestFailed())
            return;
        a = bitir(*pa);
        b = bitir(*pb);

        // Every approved line is in exactly one order; the unapproved line is still in the basket.
        QStringList siparisSatirlari = liste(QStringLiteral(
            "select d.stok_kodu from tb_siparisdetay d join tb_siparis o on o.siparis_no = d.siparis_no"
            " where o.cari_kodu = :c and o.siparis_no > %1 order by d.stok_kodu").arg(oncekiSiparis.toLongLong()));
        QCOMPARE(siparisSatirlari, (QStringList{u[0], u[1], u[3], u[4]}));
        QCOMPARE(liste(QStringLiteral("select stok_kodu from tb_sepet where cari_kodu = :c")), QStringList{u[2]});
        // At least one of them stored an order, and each told its user what happened.
        const QString basari = QStringLiteral("MESAJ Sipariş Başarıyla Kaydedildi .");
        auto basardi = [&](const QStringList& c) {
            return std::any_of(c.begin(), c.end(), [&](const QString& s) { return s.startsWith(basari); });
        };
        QVERIFY2(basardi(a) || basardi(b), qPrintable((a + b).join(QLatin1Char('\n'))));
        for (const QStringList* c : {&a, &b})
            QVERIFY2(std::any_of(c->begin(), c->end(), [](const QString& s) { return s.startsWith(QLatin1String("MESAJ ")); }),
                     qPrintable(c->join(QLatin1Char('\n'))));
        // The later one may find nothing left to send, but neither fails on the other's lock.
        for (const QString& s : a + b)
            QVERIFY2(!s.contains(QLatin1String("Kaydedilemedi")) || s.contains(QStringLiteral("onaylanmış ürün")), qPrintable(s));
        // The orders are waiting ones.
        QCOMPARE(liste(QStringLiteral("select distinct onaylanmis || kilitli || muhasebe_onay from tb_siparis"
                                      " where cari_kodu = :c and siparis_no > %1").arg(oncekiSiparis.toLongLong())),
                 QStringList{QStringLiteral("HHH")});
    }

    // Both add the same product at the same moment, each with its add dialog open on a basket
    // without it: the basket keeps one row, with the quantity of one of them, and both users see
    // it under "Kullanıcı Sepeti" of the one that wrote last.
    void ayniUrunAyniAnda_data()
    {
        QTest::addColumn<bool>("onceden");
        QTest::newRow("new product") << false;
        QTest::newRow("product already in the basket") << true;
    }

    void ayniUrunAyniAnda()
    {
        QFETCH(bool, onceden);
        const QString u = liste(QStringLiteral(
            "select stok_kodu from tb_stoksabit where liste_fiyati > 0 and bayi_gorsun = 'E' and min_siparis <= 1"
            " and kutu_miktari <= 1 and ifnull(uyari, '') = '' and :c = :c order by stok_kodu limit 1")).value(0);
        QVERIFY(!u.isEmpty());
        if (onceden)
            calistir(1, {QStringLiteral("ekle:%1:1").arg(u)});
        auto pa = baslat(1, {QStringLiteral("ekle:%1:2:bekle").arg(u)});
        auto pb = baslat(2, {QStringLiteral("ekle:%1:3:bekle").arg(u)});
        QVERIFY(pa->waitForStarted() && pb->waitForStarted());
        hepsiniBirlikteBirak({pa.get(), pb.get()});
        if (QTest::currentTestFailed())
            return;
        bitir(*pa);
        bitir(*pb);
        const QStringList satirlar = liste(QStringLiteral(
            "select miktar || '/' || terminal_no from tb_sepet where cari_kodu = :c and stok_kodu = '%1'").arg(u));
        QCOMPARE(satirlar.size(), 1);
        QVERIFY2(satirlar.first() == QLatin1String("2.0/1") || satirlar.first() == QLatin1String("3.0/2"), qPrintable(satirlar.first()));
    }
};

QTEST_MAIN(TstIkiIstemci)
#include "tst_ikiistemci.moc"
