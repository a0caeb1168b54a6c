// Sales support's approval list, lock dialog, order detail and ERP transfer on the stand-in.
#include "OnayOrtami.h"

#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/Para.h"
#include "base/Query.h"
#include "orders/SiparisOnayListesi.h"
#include "orders/TFrmSiparisDetay.h"
#include "orders/TfrmSiparisKilit.h"
#include "standin/erp/ErpSchema.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

Q_DECLARE_METATYPE(QList<OnaySatiri>)

using TestSorgu::calistir;
using TestSorgu::deger;
using TestSorgu::liste;

namespace {

const QString BeklemedeDegil = QStringLiteral("Sipariş artık beklemede değil (aktarılmış veya silinmiş), değişiklik yapılamaz..");

QString durum(qint64 no)
{
    return deger(QStringLiteral("select onaylanmis from tb_siparis where siparis_no=:n"), {{QStringLiteral("n"), no}}).toString();
}

// The ERP orders written for a portal order (the order reference is its number).
int erpBelgeSayisi(qint64 no)
{
    Query q(Database::Netsis);
    q.sql(QStringLiteral("select count(*) as n from TBLSIPAMAS where FTIRSIP='6' and ACIKLAMA=:a"))
        .bind(QStringLiteral("a"), QString::number(no));
    q.open();
    return q.integer(QStringLiteral("n"));
}

QString erpBelgeNo(qint64 no)
{
    Query q(Database::Netsis);
    q.sql(QStringLiteral("select FATIRS_NO from TBLSIPAMAS where FTIRSIP='6' and ACIKLAMA=:a"))
        .bind(QStringLiteral("a"), QString::number(no));
    q.open();
    return q.eof() ? QString() : q.text(QStringLiteral("FATIRS_NO"));
}

} // namespace

class TstSiparisOnay : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_env;
    std::unique_ptr<OnayOrtami> m_onay;

    DialogResponder& oyuncu() { return m_env->responder(); }

private slots:
    void init()
    {
        TestOrtami::Secenek s;
        s.bayi = false;
        s.kullanici = QStringLiteral("D001");
        m_env = std::make_unique<TestOrtami>(s);
        m_onay = std::make_unique<OnayOrtami>();
    }

    void cleanup()
    {
        m_onay.reset();
        m_env.reset();
    }

    // Locking and unlocking are decided by the server: a lock set meanwhile is never overwritten,
    // and the password is compared there, case included.
    void kilit_data()
    {
        QTest::addColumn<QString>("dbKilit");       // state in the database ("E" with password "abc")
        QTest::addColumn<QString>("listeKilit");    // state the list showed when the dialog opened
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("sonKilit");
        QTest::addColumn<QString>("sonSifre");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("kapandi");
        QTest::newRow("kilitle") << "H" << "H" << "p1" << "E" << "p1" << "Sipariş İşleme Kilitlenmiştir.." << true;
        QTest::newRow("ikinci kilit ilkini ezmez") << "E" << "H" << "p2" << "E" << "abc"
                                                   << "Sipariş başka bir kullanıcı tarafından kilitlenmiş.." << true;
        QTest::newRow("doğru şifre açar") << "E" << "E" << "abc" << "H" << "" << "Sipariş Kilidi Açılmıştır.." << true;
        QTest::newRow("yanlış şifre") << "E" << "E" << "ABC" << "E" << "abc" << "Girdiğiniz şifre hatalı" << false;
        QTest::newRow("başkası açmış") << "H" << "E" << "abc" << "H" << ""
                                       << "Siparişin kilidi başka bir kullanıcı tarafından açılmış.." << true;
        QTest::newRow("boş şifre") << "H" << "H" << "" << "H" << "" << "" << false;
    }

    void kilit()
    {
        QFETCH(QString, dbKilit);
        QFETCH(QString, listeKilit);
        QFETCH(QString, sifre);
        QFETCH(QString, sonKilit);
        QFETCH(QString, sonSifre);
        QFETCH(QString, mesaj);
        QFETCH(bool, kapandi);
        const qint64 no = m_onay->siparisEkle();
        if (dbKilit == QLatin1String("E"))
            calistir(QStringLiteral("update tb_siparis set kilitli='E', kilit_sifre='abc', kilit_kullanici='D002' where siparis_no=:n"),
                     {{QStringLiteral("n"), no}});
        TfrmSiparisKilit d(QStringLiteral("D001"));
        d.hazirla(listeKilit, no, QStringLiteral("Adres teyidi"));
        QCOMPARE(d.windowTitle(), listeKilit == QLatin1String("E") ? QStringLiteral("Sipariş Kilit Aç") : QStringLiteral("Sipariş Kilitle"));
        d.edtSifre->setText(sifre);
        d.btnTamam->click();
        QCOMPARE(d.result() == QDialog::Accepted, kapandi);
        QCOMPARE(oyuncu().messageTexts(), mesaj.isEmpty() ? QStringList{} : QStringList{mesaj});
        QCOMPARE(deger(QStringLiteral("select kilitli from tb_siparis where siparis_no=:n"), {{QStringLiteral("n"), no}}).toString(), sonKilit);
        QCOMPARE(deger(QStringLiteral("select ifnull(kilit_sifre,'') from tb_siparis where siparis_no=:n"), {{QStringLiteral("n"), no}})
                     .toString(), sonSifre);
    }

    // Every poll keeps the selection and the current row on their orders, wherever they move; a
    // new order is announced (newest customer, row count) only while nobody looks at the list.
    void yoklamaSecimiKorur()
    {
        QList<qint64> n;
        for (int i = 0; i < 4; ++i)
            n << m_onay->siparisEkle(i % 2 ? QStringLiteral("B1001") : QStringLiteral("B1002"));
        SiparisOnayListesi l(m_onay->profil(), m_onay->kullanici());
        bool bakan = false;
        l.bakiliyor = [&bakan] { return bakan; };
        QSignalSpy duyuru(&l, &SiparisOnayListesi::yeniSiparisVar);
        l.btnYenile->click();
        QCOMPARE(l.grdSiparisOnay->model()->rowCount(), 4);
        QCOMPARE(duyuru.count(), 1);
        l.siparisleriSec({n[1], n[3]});
        GridModel* m = l.grdSiparisOnay->model();
        l.grdSiparisOnay->view()->selectionModel()->setCurrentIndex(m->index(3, 2), QItemSelectionModel::NoUpdate);

        // The first order leaves the list, a new one arrives, the second gets locked.
        calistir(QStringLiteral("update tb_siparis set onaylanmis='E' where siparis_no=:n"), {{QStringLiteral("n"), n[0]}});
        const qint64 yeni = m_onay->siparisEkle(QStringLiteral("B1003"));
        l.tmrSiparisOnayTimer();
        QCOMPARE(m->rowCount(), 4);
        QList<qint64> secili = l.seciliSiparisler();
        std::sort(secili.begin(), secili.end());
        QCOMPARE(secili, (QList<qint64>{n[1], n[3]}));
        QCOMPARE(l.odaktakiSiparis(), n[3]);
        QCOMPARE(duyuru.count(), 2);
        const QString b1003 = deger(QStringLiteral("select cari_isim from tb_carisabit where cari_kod='B1003'")).toString();
        QCOMPARE(duyuru.last().value(0).toString(), QStringLiteral("B1003 ") + b1003);
        QCOMPARE(duyuru.last().value(1).toInt(), 4);
        QCOMPARE(m->value(m->rowCount() - 1, QStringLiteral("siparis_no")).toLongLong(), yeni);

        // Locked orders stay out while "Kilitliler Gelmesin" is ticked; nothing is announced to
        // a user looking at the list.
        calistir(QStringLiteral("update tb_siparis set kilitli='E' where siparis_no=:n"), {{QStringLiteral("n"), n[1]}});
        bakan = true;
        l.tmrSiparisOnayTimer();
        QCOMPARE(l.seciliSiparisler(), QList<qint64>{n[3]});
        QCOMPARE(l.odaktakiSiparis(), n[3]);
        QCOMPARE(duyuru.count(), 2);
        l.chkKilit->setChecked(false);
        l.tmrSiparisOnayTimer();
        QCOMPARE(m->rowCount(), 4);

        // A right click on one of the selected rows (for the menu) keeps the whole selection.
        l.siparisleriSec({n[2], n[3]});
        GridView* v = l.grdSiparisOnay->view();
        l.resize(900, 500);
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        int satir = -1;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, QStringLiteral("siparis_no")).toLongLong() == n[2])
                satir = r;
        const QPoint yer = v->visualRect(m->index(satir, 1)).center();
        QTest::mousePress(v->viewport(), Qt::RightButton, {}, yer);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, yer, v->viewport()->mapToGlobal(yer));
        QApplication::sendEvent(v->viewport(), &menu);
        QTest::mouseRelease(v->viewport(), Qt::RightButton, {}, yer);
        v->popupMenu()->close();
        QCOMPARE(l.odaktakiSiparis(), n[2]);
        secili = l.seciliSiparisler();
        std::sort(secili.begin(), secili.end());
        QCOMPARE(secili, (QList<qint64>{n[2], n[3]}));
    }

    // The totals are recalculated from the lines: gross, line and general discounts, VAT, and
    // every written figure rounded to two decimals.
    void toplamlar_data()
    {
        QTest::addColumn<QList<OnaySatiri>>("satirlar");
        QTest::addColumn<QList<double>>("genel");
        // brut_toplam, iskonto, kdv, genel_toplam, genel_isk1t, genel_isk2t
        QTest::addColumn<QList<double>>("beklenen");
        // Products by their place among the test's products (the database is not there yet).
        const QStringList u = {QStringLiteral("0"), QStringLiteral("1")};
        QTest::newRow("iskontosuz") << QList<OnaySatiri>{{u[0], 2, 100, 0, 0, 20}} << QList<double>{0, 0, 0}
                                    << QList<double>{200, 0, 40, 240, 0, 0};
        // L1 = 0.9, L2 = 0.9 * 0.95, g = 0.9 * 0.95: gross 240, line discounts 25.8, base 214.2.
        QTest::newRow("satır ve genel iskonto") << QList<OnaySatiri>{{u[0], 2, 100, 10, 0, 20}, {u[1], 1, 40, 10, 5, 20}}
                                                << QList<double>{10, 5, 0}
                                                << QList<double>{240, 56.86, 36.63, 219.77, 21.42, 9.64};
        QTest::newRow("kuruşa yuvarlama") << QList<OnaySatiri>{{u[0], 3, 33.333, 0, 0, 18}} << QList<double>{0, 0, 0}
                                          << QList<double>{100, 0, 18, 118, 0, 0};
    }

    void toplamlar()
    {
        QFETCH(QList<OnaySatiri>, satirlar);
        QFETCH(QList<double>, genel);
        QFETCH(QList<double>, beklenen);
        const QStringList urunler = OnayOrtami::urunler();
        for (OnaySatiri& s : satirlar)
            s.stok = urunler.at(s.stok.toInt());
        const qint64 no = m_onay->siparisEkle(QStringLiteral("B1002"), satirlar, genel[0], genel[1], genel[2]);
        TFrmSiparisDetay d(m_onay->profil(), m_onay->kullanici());
        d.SiparisNo = no;
        QVERIFY(d.siparisYukle());
        d.toplamlariHesapla();
        Query q;
        q.sql(QStringLiteral("select brut_toplam, iskonto, kdv, genel_toplam, genel_isk1t, genel_isk2t from tb_siparis where siparis_no=:n"))
            .bind(QStringLiteral("n"), no);
        q.open();
        const QStringList alanlar = q.columns();
        for (int i = 0; i < alanlar.size(); ++i)
            QVERIFY2(qAbs(q.number(alanlar[i]) - beklenen[i]) < 0.0001,
                     qPrintable(QStringLiteral("%1 = %2, beklenen %3").arg(alanlar[i]).arg(q.number(alanlar[i]), 0, 'f', 6).arg(beklenen[i])));
        QCOMPARE(d.numGenelToplam->text(), ParaMetni(beklenen[3]));
        QVERIFY(oyuncu().messageTexts().isEmpty());
    }

    void puan_data()
    {
        QTest::addColumn<QVariant>("net");
        QTest::addColumn<QVariant>("alis");
        QTest::addColumn<QString>("harf");
        QTest::newRow("zararına") << QVariant(100.0) << QVariant(101.0) << "H";
        QTest::newRow("kârsız") << QVariant(100.0) << QVariant(100.0) << "H";
        QTest::newRow("tam 5") << QVariant(100.0) << QVariant(95.0) << "G";
        QTest::newRow("5,01") << QVariant(100.0) << QVariant(94.99) << "F";
        QTest::newRow("tam 30") << QVariant(100.0) << QVariant(70.0) << "B";
        QTest::newRow("30,01") << QVariant(100.0) << QVariant(69.99) << "A";
        QTest::newRow("20 ile 25 arası") << QVariant(200.0) << QVariant(155.0) << "C";
        QTest::newRow("net toplam 0") << QVariant(0.0) << QVariant(10.0) << "";
        QTest::newRow("net toplam yok") << QVariant() << QVariant() << "";
    }

    void puan()
    {
        QFETCH(QVariant, net);
        QFETCH(QVariant, alis);
        QFETCH(QString, harf);
        QCOMPARE(TFrmSiparisDetay::puanHarfi(net, alis), harf);
    }

    // The detail changes a waiting order only: once it was transferred meanwhile, every change
    // is refused with a message and nothing is written.
    void beklemedeDegilse_data()
    {
        QTest::addColumn<int>("islem");   // 0 mark deleted, 1 delete a line, 2 accounting approval
        QTest::newRow("siparişi sil") << 0;
        QTest::newRow("satır sil") << 1;
        QTest::newRow("muhasebe onayı") << 2;
    }

    void beklemedeDegilse()
    {
        QFETCH(int, islem);
        const qint64 no = m_onay->siparisEkle();
        m_onay->profil().MuhasebeOnay = true;
        TFrmSiparisDetay d(m_onay->profil(), m_onay->kullanici());
        d.SiparisNo = no;
        QVERIFY(d.siparisYukle());
        d.GridSepet->view()->setCurrentIndex(d.GridSepet->model()->index(0, 0));
        calistir(QStringLiteral("update tb_siparis set onaylanmis='E', genel_toplam=777 where siparis_no=:n"), {{QStringLiteral("n"), no}});
        oyuncu().answer(true);
        if (islem == 0)
            d.actSiparisSilExecute();
        else if (islem == 1)
            d.SatirSil1Click();
        else
            d.actMuhasebeOnayExecute();
        QVERIFY(oyuncu().messageTexts().contains(BeklemedeDegil));
        QCOMPARE(durum(no), QStringLiteral("E"));
        QCOMPARE(deger(QStringLiteral("select count(*) from tb_siparisdetay where siparis_no=:n"), {{QStringLiteral("n"), no}}).toInt(), 2);
        QCOMPARE(deger(QStringLiteral("select muhasebe_onay || genel_toplam from tb_siparis where siparis_no=:n"), {{QStringLiteral("n"), no}})
                     .toString(), QStringLiteral("H777.0"));
    }

    // The batch over three selected orders: an ERP failure on the second ends the batch with the
    // ERP's message; the first stays transferred (and printed), the rest wait. Locked orders and,
    // with the accounting approval on, unapproved ones are skipped silently, also when that
    // happened after the list was read.
    void toplu_data()
    {
        QTest::addColumn<int>("durum");   // 0 ERP fault on the second, 1 second locked meanwhile, 2 second unapproved
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("ikincisi hata verir") << 0 << "EHH" << "Netsis Uyari Mesajı: Stok kartı kilitli";
        QTest::newRow("ikincisi arada kilitlendi") << 1 << "EHE" << "";
        QTest::newRow("ikincisinin muhasebe onayı yok") << 2 << "EHE" << "";
    }

    void toplu()
    {
        QFETCH(int, durum);
        QFETCH(QString, sonuc);
        QFETCH(QString, mesaj);
        const QStringList u = OnayOrtami::urunler();
        QList<qint64> n;
        n << m_onay->siparisEkle(QStringLiteral("B1001"), {{u[0], 1, 100, 0, 0, 20}});
        n << m_onay->siparisEkle(QStringLiteral("B1002"), {{u[1], 1, 50, 0, 0, 20}, {u[2], 2, 10, 0, 0, 20}});
        n << m_onay->siparisEkle(QStringLiteral("B1003"), {{u[3], 4, 25, 0, 0, 20}});
        if (durum == 2) {
            m_onay->profil().MuhasebeOnay = true;
            calistir(QStringLiteral("update tb_siparis set muhasebe_onay='E' where siparis_no<>:n"), {{QStringLiteral("n"), n[1]}});
        }
        SiparisOnayListesi l(m_onay->profil(), m_onay->kullanici());
        l.bakiliyor = [] { return true; };
        l.tmrSiparisOnayTimer();
        l.siparisleriSec(n);
        if (durum == 0)
            setErpFault(Database::Netsis, QStringLiteral("kalem"), QStringLiteral("Stok kartı kilitli"), u[2]);
        if (durum == 1)
            calistir(QStringLiteral("update tb_siparis set kilitli='E', kilit_sifre='x' where siparis_no=:n"), {{QStringLiteral("n"), n[1]}});
        oyuncu().answer(true);
        l.mmNetsisAktarClick();

        QString durumlar;
        for (qint64 s : n)
            durumlar += ::durum(s);
        QCOMPARE(durumlar, sonuc);
        QCOMPARE(oyuncu().messageTexts(), mesaj.isEmpty() ? QStringList{} : QStringList{mesaj});
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(erpBelgeSayisi(n[i]), sonuc[i] == QLatin1Char('E') ? 1 : 0);
            if (sonuc[i] == QLatin1Char('E')) {
                const QString belge = erpBelgeNo(n[i]);
                QCOMPARE(deger(QStringLiteral("select entegre_no || aktaran from tb_siparis where siparis_no=:n"), {{QStringLiteral("n"), n[i]}})
                             .toString(), belge + QStringLiteral("D001"));
                Query p(Database::Netsis);
                p.sql(QStringLiteral("select BULUNDU from STANDIN_ERP_YAZDIRMA where BELGE_NO=:b")).bind(QStringLiteral("b"), belge).open();
                QVERIFY2(!p.eof() && p.text(QStringLiteral("BULUNDU")) == QLatin1String("E"), qPrintable(belge));
            }
        }
        // The list is read again afterwards: transferred orders are gone from it.
        QCOMPARE(l.grdSiparisOnay->model()->rowCount(), int(sonuc.count(QLatin1Char('H'))) - (durum == 1 ? 1 : 0));
    }

    // After the ERP saved the order nothing is undone: a print failure is reported as such and the
    // order stays transferred; a failure to record the result leaves the ERP document and names
    // it, so that nobody transfers the order again.
    void kayitSonrasi_data()
    {
        QTest::addColumn<int>("hata");   // 0 print fails, 1 the result cannot be written
        QTest::newRow("yazdırma hatası") << 0;
        QTest::newRow("sonuç yazılamadı") << 1;
    }

    void kayitSonrasi()
    {
        QFETCH(int, hata);
        const qint64 no = m_onay->siparisEkle();
        if (hata == 0)
            setErpFault(Database::Netsis, QStringLiteral("yazdir"), QStringLiteral("Yazıcı hazır değil"));
        else
            calistir(QStringLiteral("CREATE TRIGGER sonuc_yazilamaz BEFORE UPDATE OF onaylanmis ON tb_siparis"
                                    " WHEN NEW.onaylanmis = 'E' BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
        m_onay->profil().SeriOtomatik = true;
        m_onay->profil().IsPrintCheck = true;
        TFrmSiparisDetay d(m_onay->profil(), m_onay->kullanici());
        d.SiparisNo = no;
        d.show();
        QVERIFY(d.chkBasim->isChecked());
        d.edtCevap->setPlainText(QStringLiteral("Teşekkürler"));
        oyuncu().answer(true);
        d.btnNetsisAktarim->click();

        const QString belge = erpBelgeNo(no);
        QVERIFY(!belge.isEmpty());
        QCOMPARE(erpBelgeSayisi(no), 1);
        QCOMPARE(d.edtSiparisNo->text(), belge);
        const QStringList m = oyuncu().messageTexts();
        if (hata == 0) {
            QCOMPARE(m, (QStringList{QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."),
                                     QStringLiteral("Hata: Yazıcı hazır değil")}));
            QCOMPARE(deger(QStringLiteral("select onaylanmis || entegre || entegre_no || siparis_yanit from tb_siparis where siparis_no=:n"),
                           {{QStringLiteral("n"), no}}).toString(),
                     QStringLiteral("EE") + belge + QStringLiteral("Teşekkürler"));
        } else {
            QCOMPARE(m.size(), 1);
            QVERIFY2(m.first().contains(belge) && m.first().contains(QStringLiteral("tekrar aktarmayınız")), qPrintable(m.first()));
            QCOMPARE(durum(no), QStringLiteral("H"));
        }
        // A second try never makes a second ERP order of it.
        if (hata == 0) {
            TFrmSiparisDetay ikinci(m_onay->profil(), m_onay->kullanici());
            ikinci.SiparisNo = no;
            ikinci.show();
            oyuncu().answer(true);
            ikinci.btnNetsisAktarim->click();
            QCOMPARE(oyuncu().messageTexts().last(), QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."));
            QCOMPARE(erpBelgeSayisi(no), 1);
        }
    }
};

QTEST_MAIN(TstSiparisOnay)
#include "tst_siparisonay.moc"
