// Moving basket lines to another customer on the stand-in: the refusals before any question
// (no code, the same customer, a customer that is not the salesperson's), the check of the new
// code when leaving it and through the lookup, and the transfer itself with its scope.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/DialogResponder.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "basket/TfrmSepetCariDegistirme.h"
#include "standin/Standin.h"
#include "support/rehber/TBaseRehberForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using TestSorgu::calistir;

const QString PlasiyerKisit = QStringLiteral(" AND PLASIYER_KODU='01'");
const QString Soru = QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!...");

// "stok:miktar" of a customer's basket rows, in product order.
QString sepet(const QString& cari)
{
    Query q;
    q.sql(QStringLiteral("select stok_kodu, miktar from tb_sepet where cari_kodu=:c order by stok_kodu")).bind(QStringLiteral("c"), cari);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << q.text(QStringLiteral("stok_kodu")) + QLatin1Char(':') + QString::number(q.number(QStringLiteral("miktar")));
    return out.join(QLatin1Char(','));
}

void satir(const QString& cari, const QString& stok, double miktar, const QString& plasiyer, int onay)
{
    calistir(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,kayit_id,sp_onay)"
                            " values (:c,:s,:m,'E',:p,1,:p,:o)"),
             {{QStringLiteral("c"), cari}, {QStringLiteral("s"), stok}, {QStringLiteral("m"), miktar},
              {QStringLiteral("p"), plasiyer}, {QStringLiteral("o"), onay}});
}

} // namespace

class TstSepetCariDegistirme : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_env;
    TProgramUser m_kullanici;

    std::unique_ptr<TfrmSepetCariDegistirme> form()
    {
        auto f = std::make_unique<TfrmSepetCariDegistirme>(m_kullanici);
        f->fCariKod = QStringLiteral("B1001");
        f->fCariIsim = QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ.");
        f->fTumSepet = true;
        f->FormShow();
        return f;
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<TestOrtami>();
    }

    void cleanupTestCase()
    {
        m_env.reset();
    }

    void init()
    {
        m_env->responder().clear();
        Standin::cagriKaydiniTemizle();
        calistir(QStringLiteral("delete from tb_sepet"));
        // B1001's basket: two approved lines and one not approved of P001, one approved line of P002.
        satir(QStringLiteral("B1001"), QStringLiteral("S1"), 3, QStringLiteral("P001"), 1);
        satir(QStringLiteral("B1001"), QStringLiteral("S2"), 1, QStringLiteral("P001"), 1);
        satir(QStringLiteral("B1001"), QStringLiteral("S3"), 5, QStringLiteral("P001"), 0);
        satir(QStringLiteral("B1001"), QStringLiteral("S4"), 2, QStringLiteral("P002"), 1);
        // B1002 already has S1.
        satir(QStringLiteral("B1002"), QStringLiteral("S1"), 2, QStringLiteral("P001"), 0);
        m_kullanici = TProgramUser();
        m_kullanici.KullaniciTipi = 1;
        m_kullanici.Plasiyermi = QStringLiteral("E");
        m_kullanici.KullaniciKodu = QStringLiteral("P001");
        m_kullanici.PlasiyerKodu = QStringLiteral("P001");
        m_kullanici.CariPlasiyerKodu = QStringLiteral("01");
        m_kullanici.PlasiyerCariKisit = {PlasiyerKisit};
    }

    // Refused with a message before any question, and nothing moves.
    void ret_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("yalnizKisit");   // the salesperson code left empty: only the restriction lines guard
        QTest::addColumn<QString>("mesaj");
        const QString bos = QStringLiteral("Yeni cari Kod girmelisiniz.");
        const QString yabanci = QStringLiteral("cari bulunamadı ya da size bağlı bir cari değil");
        QTest::newRow("boş") << "" << false << bos;
        QTest::newRow("aynı cari") << "B1001" << false << bos;
        QTest::newRow("aynı cari, küçük harf") << " b1001 " << false << bos;
        QTest::newRow("başka plasiyerin carisi") << "B1005" << false << yabanci;
        QTest::newRow("başka plasiyerin carisi, kısıt satırı") << "B1005" << true << yabanci;
        QTest::newRow("olmayan cari") << "X9999" << false << yabanci;
    }
    void ret()
    {
        QFETCH(QString, kod);
        QFETCH(bool, yalnizKisit);
        QFETCH(QString, mesaj);
        if (yalnizKisit)
            m_kullanici.CariPlasiyerKodu.clear();
        const QString once1001 = sepet(QStringLiteral("B1001"));
        const QString once1002 = sepet(QStringLiteral("B1002"));

        auto f = form();
        f->txtyeniCariKod->setText(kod);
        f->btnEvet->click();

        DialogResponder& r = m_env->responder();
        QCOMPARE(r.messages().size(), 1);
        QVERIFY2(r.messages().first().text.contains(mesaj), qPrintable(r.messages().first().text));
        QCOMPARE(r.messages().first().kind, 1);
        QVERIFY(r.questions().isEmpty());
        QCOMPARE(f->result(), 0);
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_SepetCariDegisim")).isEmpty());
        QCOMPARE(sepet(QStringLiteral("B1001")), once1001);
        QCOMPARE(sepet(QStringLiteral("B1002")), once1002);
        // A code typed in is checked on leaving it as well: no name for a refused customer.
        if (!kod.trimmed().isEmpty() && !mesaj.startsWith(QLatin1String("Yeni"))) {
            f->txtyeniCariisim->setText(QStringLiteral("eski"));
            QVERIFY(!f->txtyeniCariKodExit());
            QVERIFY(f->txtyeniCariisim->text().isEmpty());
        }
    }

    // Opened through the modal helper: the current customer shows, the new code gets its name on
    // leaving the field, and on "Evet" the approved lines of the scope move (a product the new
    // customer already has adds to its line); on "Hayır" nothing moves and the form stays.
    void aktarim_data()
    {
        QTest::addColumn<bool>("tumSepet");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QString>("kalan1001");
        QTest::addColumn<QString>("son1002");
        QTest::newRow("tüm sepet") << true << true << "S3:5" << "S1:5,S2:1,S4:2";
        QTest::newRow("kullanıcı sepeti") << false << true << "S3:5,S4:2" << "S1:5,S2:1";
        QTest::newRow("vazgeçildi") << true << false << "S1:3,S2:1,S3:5,S4:2" << "S1:2";
    }
    void aktarim()
    {
        QFETCH(bool, tumSepet);
        QFETCH(bool, evet);
        QFETCH(QString, kalan1001);
        QFETCH(QString, son1002);

        DialogResponder& r = m_env->responder();
        r.answer(evet);
        struct { QString kod, isim, yeniIsim; int sonuc = -1; } g;
        r.onDialog(QStringLiteral("TfrmSepetCariDegistirme"), [&g](QDialog& d) {
            auto& f = static_cast<TfrmSepetCariDegistirme&>(d);
            g.kod = f.txtCariKod->text();
            g.isim = f.txtCariIsim->text();
            QTest::keyClicks(f.txtyeniCariKod, QStringLiteral("B1002"));
            QTest::keyClick(f.txtyeniCariKod, Qt::Key_Return);
            g.yeniIsim = f.txtyeniCariisim->text();
            f.btnEvet->click();
            return d.result();
        });
        const int sonuc = TfrmSepetCariDegistirme::Ac(m_kullanici, QStringLiteral("B1001"), QStringLiteral("YILDIZ OTO"), tumSepet);
        QVERIFY2(r.problems().isEmpty(), qPrintable(r.problems()));

        QCOMPARE(g.kod, QStringLiteral("B1001"));
        QCOMPARE(g.isim, QStringLiteral("YILDIZ OTO"));
        QCOMPARE(g.yeniIsim, QStringLiteral("ÖZDEMİR OTOMOTİV SAN. TİC. A.Ş."));
        QCOMPARE(r.questions(), QStringList{Soru});
        QVERIFY(r.messages().isEmpty());
        QCOMPARE(sonuc, evet ? int(QDialog::Accepted) : 0);
        QCOMPARE(sepet(QStringLiteral("B1001")), kalan1001);
        QCOMPARE(sepet(QStringLiteral("B1002")), son1002);
        const auto cagri = Standin::cagrilar(QStringLiteral("ap_SepetCariDegisim"));
        QCOMPARE(cagri.size(), evet ? 1 : 0);
        if (evet) {
            const QVariantMap p = cagri.first().params;
            QCOMPARE(p.value(QStringLiteral("ESKICARIKOD")).toString(), QStringLiteral("B1001"));
            QCOMPARE(p.value(QStringLiteral("YENICARIKOD")).toString(), QStringLiteral("B1002"));
            QCOMPARE(p.value(QStringLiteral("PLASIYERKODU")).toString(), QStringLiteral("P001"));
            QCOMPARE(p.value(QStringLiteral("TUMSEPET")).toBool(), tumSepet);
        }
    }

    // "..." offers this salesperson's customers and fills code and name with the choice; a
    // cancelled lookup leaves the field as it was.
    void rehber()
    {
        auto f = form();
        QString kisit;
        QString secim = QStringLiteral("B1003");
        m_env->responder().onDialog(QStringLiteral("TBaseRehberForm"), [&](QDialog& d) {
            auto& r = static_cast<TBaseRehberForm&>(d);
            kisit = r.fKisit;
            r.ReturnValue = secim;
            return secim.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
        });
        f->btnRehber->click();
        QCOMPARE(kisit, PlasiyerKisit);
        QCOMPARE(f->txtyeniCariKod->text(), QStringLiteral("B1003"));
        QCOMPARE(f->txtyeniCariisim->text(), QStringLiteral("YILDIZ OTO YEDEK PARÇA - ANKARA ŞUBE"));

        secim.clear();
        f->btnRehber->click();
        QCOMPARE(f->txtyeniCariKod->text(), QStringLiteral("B1003"));
        QVERIFY(m_env->responder().problems().isEmpty());
    }
};

QTEST_MAIN(TstSepetCariDegistirme)
#include "tst_sepetcaridegistirme.moc"
