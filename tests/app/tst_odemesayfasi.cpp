// An order above the customer's risk limit lands on the embedded payment page with its own
// payment request, and leaves nothing behind: the user's next opening of the page makes its own.
#include "TestOrtami.h"

#include "app/TfrmListeMain.h"
#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "basket/SepetSayfasi.h"
#include "basket/SiparisGonderimi.h"
#include "session/TDataListeModul.h"
#include "support/tarayici/Tarayici.h"
#include "support/tarayici/WebSayfasi.h"
#include "web/SanalPosSayfasi.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QtTest>

namespace {

// Records each address it is asked to load instead of loading it, so the test can compare the
// loaded URLs; its view is a plain child widget of the given parent.
struct KayitTarayici : TarayiciArayuzu {
    explicit KayitTarayici(QWidget* p) : w(new QWidget(p)) {}
    QWidget* gorunum() override { return w; }
    void yukle(const QUrl& a) override { yuklenen << a; }
    void yenile() override {}
    // QList::value with index -1 gives an empty QUrl, so before any load the address is empty
    // rather than out of range.
    QUrl adres() const override { return yuklenen.value(yuklenen.size() - 1); }
    QString baslik() const override { return {}; }
    QWidget* w;
    QList<QUrl> yuklenen;
};

// Runs the SQL on the company database and reads the column aliased n from the first row, so each
// query passed here must name its result n; no row gives -1.
int sayi(const QString& sql)
{
    Query q(Database::Sirket);
    q.sql(sql);
    q.open();
    return q.eof() ? -1 : q.integer(QStringLiteral("n"));
}

} // namespace

class TstOdemeSayfasi : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Oturum::GirisBasarili = true;
        // Every WebSayfasi built during the test gets a KayitTarayici; cleanup clears the factory
        // and the login flag, so they do not carry into later tests.
        WebSayfasi::ureticiAyarla([](QWidget* p) { return new KayitTarayici(p); });
    }
    void cleanup()
    {
        Oturum::GirisBasarili = false;
        WebSayfasi::ureticiAyarla({});
        Database::reset();
    }

    void riskLimitiAsanSiparisOdemeSayfasinda()
    {
        TestOrtami env;
        TfrmListeMain w;
        TProgramUser& u = w.kullanici();
        // The user matches the basket row inserted below (terminal 1, plasiyermi 'H', empty
        // plasiyer code), so that row is this user's basket.
        u.KullaniciTipi = 0;
        u.Plasiyermi = QStringLiteral("H");
        u.TerninalNo = 1;
        u.SiparisGecebilme = true;
        w.profil().SanalPosUrl = QStringLiteral("https://odeme.example.com/sanalpos/");
        w.profil().SiparisLimitAktif = false;
        // A risk limit of 100 against 5 units of the item makes the total exceed the limit, as
        // checked after the basket opens, which sends the order to the payment page.
        Query(Database::Sirket).sql(QStringLiteral("update tb_carisabit set risk_limiti = 100 where cari_kod = 'B1001'")).exec();
        Query(Database::Sirket)
            .sql(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, terminal_no, plasiyermi, plasiyer_kodu)"
                                " values ('B1001', 'BSC-0986494104', 5, 1, 'H', '')"))
            .exec();
        u.MusteriYukle(QStringLiteral("B1001"));
        w.show();
        w.sayfaAc(QStringLiteral("tabSepet"));
        // The basket's confirmation box is ticked before ordering.
        w.sepet->chkSepetOnay->click();
        QVERIFY(w.sepet->genelToplam() > 100);

        w.sepet->actHemenSiparis->trigger();
        QVERIFY2(env.responder().messageTexts().contains(SiparisGonderimi::PosaYonlendiriliyor),
                 qPrintable(env.responder().messageTexts().join(QLatin1Char('\n'))));
        auto* pos = w.findChild<SanalPosSayfasi*>(QStringLiteral("tabSanalPOS"));
        QVERIFY(pos);
        QCOMPARE(w.pgcWorkArea->currentWidget(), pos);
        QCOMPARE(pos->altSayfalar()->currentWidget()->objectName(), QStringLiteral("tabPos"));
        // The newest payment request is the order's own; with a highest odeme_no of 42, the one
        // loaded URL must end in SiparisOnNo=42.
        const int no = sayi(QStringLiteral("select max(odeme_no) as n from tb_odemeistek"));
        auto* t = static_cast<KayitTarayici*>(pos->webPos->tarayici());
        QVERIFY(t);
        QCOMPARE(t->yuklenen, QList<QUrl>{QUrl(QStringLiteral("https://odeme.example.com/sanalpos/Home/IndexNewLite?SiparisOnNo=%1").arg(no))});
        // The order's request is not the kind marked DIREK POS.
        QCOMPARE(sayi(QStringLiteral("select count(*) as n from tb_odemeistek where siparis_not = 'DIREK POS'")), 0);

        // The user opens the payment page again (already current): a request of its own.
        w.sayfaAc(QStringLiteral("tabSanalPOS"), QStringLiteral("tabPos"));
        // Reopening the page adds one DIREK POS request and loads a second URL.
        QCOMPARE(sayi(QStringLiteral("select count(*) as n from tb_odemeistek where siparis_not = 'DIREK POS'")), 1);
        QCOMPARE(t->yuklenen.size(), 2);
        QVERIFY2(env.responder().problems().isEmpty(), qPrintable(env.responder().problems()));
    }
};

QTEST_MAIN(TstOdemeSayfasi)
#include "tst_odemesayfasi.moc"
