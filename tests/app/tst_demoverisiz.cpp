// The shipped client carries no demo logins: the demo data set belongs to the provisioning tool.
#include "standin/DemoVeri.h"

#include <QFile>
#include <QTest>

class TstDemoVerisiz : public QObject {
    Q_OBJECT

    QByteArray m_istemci;

private slots:
    void initTestCase()
    {
        QFile f(QStringLiteral(VELTRA_ISTEMCI));
        QVERIFY2(f.open(QIODevice::ReadOnly), VELTRA_ISTEMCI);
        m_istemci = f.readAll();
        // The client itself, not an empty or foreign file.
        QVERIFY(m_istemci.contains("ap_LoginKontrolNew") || m_istemci.contains(QByteArray("a\0p\0_\0L\0o\0g\0i\0n\0", 16)));
    }

    void sifreYok_data()
    {
        QTest::addColumn<QString>("sifre");
        // B1002 still has the distributor's default password, which the login itself knows (it
        // forces a change); every other demo password is the demo's own.
        for (int i = 0; i < Standin::DemoKullaniciSayisi; ++i)
            if (qstrcmp(Standin::DemoKullanicilari[i].sifre, "xjq") != 0)
                QTest::newRow(Standin::DemoKullanicilari[i].kod) << QString::fromUtf8(Standin::DemoKullanicilari[i].sifre);
        // The ERP passwords of the demo staff and the demo ERP login.
        QTest::newRow("erp") << QStringLiteral("erp-demo");
        QTest::newRow("pls01") << QStringLiteral("pls01-erp");
        QTest::newRow("destek01") << QStringLiteral("destek01-erp");
    }

    // Neither as a C string nor as the UTF-16 text of a Qt string literal, each ended by a NUL.
    void sifreYok()
    {
        QFETCH(QString, sifre);
        QByteArray utf8 = sifre.toUtf8();
        utf8.append('\0');
        QByteArray utf16(reinterpret_cast<const char*>(sifre.utf16()), sifre.size() * 2);
        utf16.append(QByteArray(2, '\0'));
        QVERIFY2(!m_istemci.contains(utf8), qPrintable(sifre));
        QVERIFY2(!m_istemci.contains(utf16), qPrintable(sifre));
    }
};

QTEST_MAIN(TstDemoVerisiz)
#include "tst_demoverisiz.moc"
