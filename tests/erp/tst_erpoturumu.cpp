// The ERP company session helpers of the order screens over the stand-in kernel.
#include "TestOrtami.h"

#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "orders/erp/ErpCompany.h"
#include "orders/erp/ErpKernel.h"
#include "orders/erp/ErpKernelFactory.h"
#include "orders/erp/ErpSirketOturumu.h"
#include "standin/erp/StandinErpKernel.h"

#include <QtTest>

class TstErpOturumu : public QObject {
    Q_OBJECT
private slots:
    // Database::reset runs after each test, so the branch flag written to TBLSFATUPRM below does
    // not carry into another test.
    void cleanup() { Database::reset(); }

    void oturumVeKosul()
    {
        TestOrtami env;
        // Registration comes before ErpKernelFactory::create further down, which is expected to
        // hand back the registered kernel.
        registerStandinErpKernel();
        Kurulum k;
        QVERIFY(k.oku());
        TProperties profil(k);
        profil.AktarimSirketi = QStringLiteral("VELTRA2026");
        TProgramUser u;
        u.TicarisetUser = QStringLiteral("PLS01");
        u.TicarisetPassword = QStringLiteral("pls01-erp");

        std::unique_ptr<ErpKernel> kernel = ErpKernelFactory::create();
        std::unique_ptr<ErpCompany> sirket = SirketCreate(*kernel, profil, u, 1);
        QVERIFY(sirket);
        // KosulKontrol is false for branch 1 until that branch's C_YEDEK16 row holds 'E', and
        // branch 2 stays false after the update, so the check reads one branch's own parameter
        // row.
        QVERIFY(!KosulKontrol(*kernel, *sirket, 1));
        Query(Database::Netsis).sql(QStringLiteral("update TBLSFATUPRM set C_YEDEK16='E' where SUBE_KODU=1")).exec();
        QVERIFY(KosulKontrol(*kernel, *sirket, 1));
        QVERIFY(!KosulKontrol(*kernel, *sirket, 2));   // another branch keeps its own setting
        SirketClose(sirket);
        // SirketClose takes the pointer by reference and leaves it null, which is why a second
        // call has nothing left to close.
        QVERIFY(!sirket);
        SirketClose(sirket);                          // closing twice is harmless

        u.TicarisetPassword = QStringLiteral("yanlis");
        // With a wrong password SirketCreate gives back null and reports exactly one message
        // through the responder, whose text carries the error prefix checked below.
        QVERIFY(!SirketCreate(*kernel, profil, u, 1));
        QCOMPARE(env.responder().messages().size(), 1);
        QVERIFY(env.responder().messages().first().text.startsWith(QStringLiteral("Netsis Hata : ")));
        kernel->release();
    }
};

QTEST_MAIN(TstErpOturumu)
#include "tst_erpoturumu.moc"
