// The visit and collection form against the stand-in: the status bar's count, total and average
// due date, deleting, the form of an earlier day, the visit stored once per customer and day
// (also when another workstation records it first), and the visit list.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/Clock.h"
#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "finance/TahsilatListesiSayfasi.h"
#include "finance/TfrmTahsilat.h"
#include "standin/Standin.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using TestSorgu::calistir;
using TestSorgu::deger;

namespace {
// Every test works on this one customer, and init deletes its collections and visits before each
// test. The counts below therefore start from zero.
const QString Cari = QStringLiteral("B1004");   // no visit or collection in the fixture
}

// Each test opens the collection form for the fixed customer, drives its widgets, and checks the
// form's state and the rows it stores. The test case shares one environment, one setup and one
// salesperson user across all tests.
class TstTahsilat : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    Kurulum m_kurulum;
    std::unique_ptr<TProperties> m_profil;
    TProgramUser m_kullanici;
    DialogResponder& responder() { return m_ortam->responder(); }

    // The form is built for the given day, and hazirla() is called before it is returned. Every
    // test therefore gets a form that is already prepared and can be used at once.
    std::unique_ptr<TfrmTahsilat> form(const QDate& gun)
    {
        auto f = std::make_unique<TfrmTahsilat>(*m_profil, m_kullanici, Cari, QStringLiteral("O'NEIL OTO İTHALAT"), gun);
        f->hazirla();
        return f;
    }
    // Enters one collection the way a user would, then saves it. The kind is chosen by combo
    // index. The due date is today plus gun days. Then come the amount and the note. A gun of 0
    // keeps the due date at today.
    static void tahsilat(TfrmTahsilat& f, int sekil, int gun, double miktar, const QString& not_ = {})
    {
        f.cmbYapilanTahsilatSekli->setCurrentIndex(sekil);
        f.dtYapilanVade->setDate(Clock::today().addDays(gun));
        f.numYapilanTahsilatMiktari->setValue(miktar);
        f.edtYapilanNot->setText(not_);
        f.btnKaydetClick();
    }
    // Counts the stored visits of the test customer on any day.
    static int ziyaretler() { return deger(QStringLiteral("select count(*) from TB_ZIYARET where cari_kod=:c"), {{QStringLiteral("c"), Cari}}).toInt(); }

private Q_SLOTS:
    // The user is set up as a salesperson with code P001 and regional code 01. Later checks expect
    // exactly these codes: TL_KAYDEDEN is P001, and the visit list's PLASIYER_KODU is 01.
    void initTestCase()
    {
        m_ortam = std::make_unique<TestOrtami>();
        QVERIFY(m_kurulum.oku());
        m_profil = std::make_unique<TProperties>(m_kurulum);
        m_kullanici.Plasiyermi = QStringLiteral("E");
        m_kullanici.KullaniciTipi = 1;
        m_kullanici.PlasiyerKodu = QStringLiteral("P001");
        m_kullanici.CariPlasiyerKodu = QStringLiteral("01");
    }
    void cleanupTestCase() { m_ortam.reset(); }
    void init()
    {
        // Answers queued by an earlier test must not leak into this one, so the responder is
        // cleared first.
        responder().clear();
        calistir(QStringLiteral("delete from TB_TAHSILATLISTESI where TL_CARIKOD=:c"), {{QStringLiteral("c"), Cari}});
        calistir(QStringLiteral("delete from TB_ZIYARET where cari_kod=:c"), {{QStringLiteral("c"), Cari}});
    }
    // Fails the test if the responder reports any problems, and prints them.
    void cleanup() { QVERIFY2(responder().problems().isEmpty(), qPrintable(responder().problems())); }

    void durumCubugu_data()
    {
        QTest::addColumn<QList<int>>("gunler");
        QTest::addColumn<QList<double>>("miktarlar");
        // Row one: (10×1000 + 30×3000) / 4000 = 25 days. Row three: 500 and -500 sum to zero, so
        // the bar shows no average date.
        QTest::addColumn<int>("ortalama");   // days from today; 9999: no average
        QTest::addColumn<QString>("toplam");
        QTest::newRow("çek ve senet") << QList<int>{10, 30} << QList<double>{1000, 3000} << 25 << "4.000,00";
        QTest::newRow("geçmiş vade") << QList<int>{-5} << QList<double>{750} << -5 << "750,00";
        QTest::newRow("düzeltme sıfırlar") << QList<int>{10, 20} << QList<double>{500, -500} << 9999 << "0,00";
    }
    void durumCubugu()
    {
        QFETCH(QList<int>, gunler);
        QFETCH(QList<double>, miktarlar);
        QFETCH(int, ortalama);
        QFETCH(QString, toplam);
        auto f = form(Clock::today());
        // Every entry uses combo index 1. The stored-row check below expects the kind text 'Çek'
        // for that index.
        for (int i = 0; i < gunler.size(); ++i)
            tahsilat(*f, 1, gunler.at(i), miktarlar.at(i));
        // Panels 1, 3 and 5 hold the average due date, the total and the row count. Panel 0 is the
        // fixed caption.
        QCOMPARE(f->grdOdeme->model()->rowCount(), gunler.size());
        QCOMPARE(f->panel(0), QStringLiteral("Ortalama Vade"));
        QCOMPARE(f->panel(1), ortalama == 9999 ? QString() : Clock::today().addDays(ortalama).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(f->panel(3), toplam);
        QCOMPARE(f->panel(5), QString::number(gunler.size()));
        // Stored as the form shows it: today, the kind's text, the salesperson who took it.
        QCOMPARE(deger(QStringLiteral("select count(*) from TB_TAHSILATLISTESI where TL_CARIKOD=:c and TL_TARIH=:t"
                                      " and TL_TAHSILATSEKLI='Çek' and TL_KAYDEDEN='P001'"),
                       {{QStringLiteral("c"), Cari}, {QStringLiteral("t"), Clock::today()}}).toInt(),
                 gunler.size());
        // The collections were saved, so closing asks nothing. No answer is queued here.
        f->done(QDialog::Accepted);
    }

    void sifirKaydedilmez()
    {
        auto f = form(Clock::today());
        // Saving a zero amount adds no grid row and stores nothing.
        tahsilat(*f, 0, 0, 0);
        QCOMPARE(f->grdOdeme->model()->rowCount(), 0);
        QCOMPARE(deger(QStringLiteral("select count(*) from TB_TAHSILATLISTESI where TL_CARIKOD=:c"), {{QStringLiteral("c"), Cari}}).toInt(), 0);
        // Closing without any collection asks whether a visit should be created. The answer "no"
        // keeps the visit table empty.
        responder().answer(false);
        f->done(QDialog::Accepted);
    }

    void sekilVadeyiKilitler()
    {
        auto f = form(Clock::today());
        // Index 1 is a kind that has a due date, so the date field is enabled.
        f->cmbYapilanTahsilatSekli->setCurrentIndex(1);
        QVERIFY(f->dtYapilanVade->isEnabled());
        f->dtYapilanVade->setDate(Clock::today().addDays(40));
        // Choosing "Havale" disables the due date and resets it to today, even though 40 days
        // ahead had been entered.
        f->cmbYapilanTahsilatSekli->setCurrentText(QStringLiteral("Havale"));
        QVERIFY(!f->dtYapilanVade->isEnabled());
        QCOMPARE(f->dtYapilanVade->date(), Clock::today());
        // The note field takes at most 200 characters.
        QCOMPARE(f->edtYapilanNot->maxLength(), 200);
        responder().answer(false);
        f->done(QDialog::Accepted);
    }

    void sonKayitSilinince()
    {
        auto f = form(Clock::today());
        tahsilat(*f, 1, 10, 1000);
        tahsilat(*f, 2, 20, 1000);
        // The deletion is declined, so both rows stay.
        responder().answer(false);   // "Kayıt silinecek": no
        f->kayitSil(0);
        QCOMPARE(f->grdOdeme->model()->rowCount(), 2);
        responder().answer(true);
        f->kayitSil(0);
        responder().answer(true);
        f->kayitSil(0);
        QCOMPARE(f->grdOdeme->model()->rowCount(), 0);
        // All three delete calls asked the same question, including the declined first one.
        QCOMPARE(responder().questions().count(QStringLiteral("Kayıt silinecek eminmisiniz..")), 3);
        // Nothing of the deleted collections stays on the bar.
        QCOMPARE(f->panel(1), QString());
        QCOMPARE(f->panel(3), QStringLiteral("0,00"));
        QCOMPARE(f->panel(5), QStringLiteral("0"));
        // With no collection left, closing asks about the visit again. The answer "no" means no
        // visit is stored.
        responder().answer(false);   // no collection left: "Ziyaret kaydı oluşturulsun mu?"
        f->done(QDialog::Accepted);
        QCOMPARE(ziyaretler(), 0);
    }

    void ziyaretKapanista_data()
    {
        QTest::addColumn<bool>("tahsilatVar");
        QTest::addColumn<bool>("cevap");
        QTest::addColumn<int>("ziyaret");
        // When a collection exists, the visit is created without asking. The queued false is never
        // consumed because no question is asked.
        QTest::newRow("tahsilatla kendiliğinden") << true << false << 1;
        QTest::newRow("tahsilatsız evet") << false << true << 1;
        QTest::newRow("tahsilatsız hayır") << false << false << 0;
    }
    void ziyaretKapanista()
    {
        QFETCH(bool, tahsilatVar);
        QFETCH(bool, cevap);
        QFETCH(int, ziyaret);
        auto f = form(Clock::today());
        // The visit notes typed here are expected in TB_ZIYARET.notlar after closing.
        f->memNotlar->setPlainText(QStringLiteral("Sayım yapıldı."));
        if (tahsilatVar)
            tahsilat(*f, 0, 0, 250);
        else
            responder().answer(cevap);
        f->done(QDialog::Accepted);
        // Only the form without a collection asks one question on closing.
        QCOMPARE(responder().questions().size(), tahsilatVar ? 0 : 1);
        QCOMPARE(ziyaretler(), ziyaret);
        if (ziyaret)
            QCOMPARE(deger(QStringLiteral("select notlar from TB_ZIYARET where cari_kod=:c and tarih=:t"),
                           {{QStringLiteral("c"), Cari}, {QStringLiteral("t"), Clock::today()}}).toString(),
                     QStringLiteral("Sayım yapıldı."));
    }

    void gecmisGunFormu()
    {
        // A collection of three days ago, recorded that day; no visit that day.
        const QDate gecmis = Clock::today().addDays(-3);
        // TL_TARIH and TL_VADE are both the past day, and the kind is cash.
        calistir(QStringLiteral("insert into TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH, TL_TAHSILATSEKLI, TL_VADE, TL_MIKTAR, TL_KAYDEDEN)"
                                " values (:c, :t, 'Nakit', :t, 600, 'P001')"),
                 {{QStringLiteral("c"), Cari}, {QStringLiteral("t"), gecmis}});
        auto f = form(gecmis);
        // The past day's form loads that day's collection, and the bar shows its 600.
        QCOMPARE(f->grdOdeme->model()->rowCount(), 1);
        QCOMPARE(f->panel(3), QStringLiteral("600,00"));
        // Its collections are read-only: nothing entered there would show in it.
        QVERIFY(!f->tahsilatAlinir());
        QVERIFY(!f->btnKaydet->isEnabled());
        QVERIFY(!f->numYapilanTahsilatMiktari->isEnabled());
        QVERIFY(f->lblGecmisGun->isVisibleTo(f.get()));
        // Saving on the past day's form is tried anyway. The count check after it proves nothing
        // was stored.
        tahsilat(*f, 0, 0, 900);
        QCOMPARE(deger(QStringLiteral("select count(*) from TB_TAHSILATLISTESI where TL_CARIKOD=:c"), {{QStringLiteral("c"), Cari}}).toInt(), 1);
        // Nor is a visit made up for a day the customer was not visited, let alone dated today.
        QVERIFY(!f->memNotlar->isEnabled());
        f->done(QDialog::Accepted);
        QCOMPARE(ziyaretler(), 0);
        // Closing a past day's form asks nothing and stores no visit.
        QVERIFY(responder().questions().isEmpty());
    }

    void gecmisGunZiyaretiDuzenlenir()
    {
        const QDate gecmis = Clock::today().addDays(-2);
        // A visit already exists on the past day, entered and left at 10:00, with empty notes.
        calistir(QStringLiteral("insert into TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) values (:c, :t, :g, :g, '')"),
                 {{QStringLiteral("c"), Cari}, {QStringLiteral("t"), gecmis}, {QStringLiteral("g"), QDateTime(gecmis, QTime(10, 0))}});
        auto f = form(gecmis);
        // Because that day had a visit, its notes can be edited even on a past day.
        QVERIFY(f->memNotlar->isEnabled());
        f->memNotlar->setPlainText(QStringLiteral("Sonradan eklenen not"));
        f->done(QDialog::Accepted);
        // Closing updates the existing visit instead of adding a second one.
        QCOMPARE(ziyaretler(), 1);
        QCOMPARE(deger(QStringLiteral("select notlar from TB_ZIYARET where cari_kod=:c and tarih=:t"),
                       {{QStringLiteral("c"), Cari}, {QStringLiteral("t"), gecmis}}).toString(),
                 QStringLiteral("Sonradan eklenen not"));
    }

    void ikiIstasyonTekZiyaret()
    {
        // Two workstations open today's visit of the same customer; both take a collection.
        auto a = form(Clock::today());
        auto b = form(Clock::today());
        tahsilat(*a, 0, 0, 100);
        // The second form uses a different kind, index 3. Each form saves its own collection.
        tahsilat(*b, 3, 0, 200);
        b->memNotlar->setPlainText(QStringLiteral("İkinci istasyon"));
        // Form a closes first and stores the day's visit. Form b closes after it, finds that
        // visit, and overwrites the notes with its own instead of inserting.
        a->done(QDialog::Accepted);
        b->done(QDialog::Accepted);
        QCOMPARE(ziyaretler(), 1);
        QCOMPARE(deger(QStringLiteral("select notlar from TB_ZIYARET where cari_kod=:c"), {{QStringLiteral("c"), Cari}}).toString(),
                 QStringLiteral("İkinci istasyon"));
        QCOMPARE(deger(QStringLiteral("select count(*) from TB_TAHSILATLISTESI where TL_CARIKOD=:c"), {{QStringLiteral("c"), Cari}}).toInt(), 2);
        // The server itself refuses a second visit of the day.
        bool reddetti = false;
        // A direct insert of a second visit for the same customer and day must throw. The test
        // relies on that to show the database itself keeps one visit per customer and day.
        try {
            Query q;
            q.sql(QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih) VALUES (:c, :t)"))
                .bind(QStringLiteral("c"), Cari)
                .bind(QStringLiteral("t"), Clock::today());
            q.exec();
        } catch (const std::exception&) {
            reddetti = true;
        }
        QVERIFY(reddetti);
    }

    void ziyaretListesi()
    {
        auto f = form(Clock::today());
        // The visit's total in the list is 1200.5 + 300 = 1500.5.
        tahsilat(*f, 1, 30, 1200.5);
        tahsilat(*f, 0, 0, 300);
        f->done(QDialog::Accepted);
        // The list page gets the same profile and user, so its salesperson filter is the user's
        // regional code 01.
        TahsilatListesiSayfasi s(*m_profil, m_kullanici);
        s.dtBaslangic->setDate(Clock::today().addDays(-10));
        s.dtBitis->setDate(Clock::today());
        s.getir();
        GridModel* m = s.grdUListesi->model();
        int satir = -1;
        // If the customer appeared more than once, satir would keep the last match. The uniqueness
        // check below rules that out.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, QStringLiteral("CARI_KOD")).toString() == Cari)
                satir = r;
        QVERIFY(satir >= 0);
        QCOMPARE(m->value(satir, QStringLiteral("TAHSILAT")).toDouble(), 1500.5);
        QCOMPARE(m->value(satir, QStringLiteral("PLASIYER_KODU")).toString(), QStringLiteral("01"));
        // The fixture's visits of the last days are there too, each customer and day once.
        QStringList anahtarlar;
        for (int r = 0; r < m->rowCount(); ++r)
            anahtarlar << m->value(r, QStringLiteral("CARI_KOD")).toString() + GridColumn::toDateTime(m->value(r, QStringLiteral("TARIH"))).date().toString();
        // removeDuplicates() returns how many duplicates it removed. Zero means every customer and
        // day appears once.
        QCOMPARE(anahtarlar.removeDuplicates(), 0);
        QVERIFY(anahtarlar.size() >= 3);
        const auto log = Standin::cagrilar(QStringLiteral("ap_ZiyaretListesi"));
        QVERIFY(!log.isEmpty());
        QCOMPARE(log.last().params.value(QStringLiteral("PLSKODU")).toString(), QStringLiteral("01"));
    }
};

QTEST_MAIN(TstTahsilat)
#include "tst_tahsilat.moc"
