// The tracking list's hourly arrivals check in the main window: it never opens over another
// modal window (it asks again shortly), and a check that fails does not end the hourly checks.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "app/EkSayfaBaglantilari.h"
#include "app/TfrmListeMain.h"
#include "base/DialogResponder.h"
#include "base/Dialogs.h"
#include "base/TProgramUser.h"

#include <QAction>
#include <QDialog>
#include <QTimer>
#include <QtTest>

using TestSorgu::calistir;

class TstTakipDenetimi : public QObject {
    Q_OBJECT

    static QTimer* bekleme(TfrmListeMain& w) { return w.ekler->findChild<QTimer*>(QStringLiteral("tmrTakipBekleme")); }

private Q_SLOTS:
    // Resets the static login flag so it does not carry into later tests.
    void cleanup() { Oturum::GirisBasarili = false; }

    void modalPencereUstuneAcilmaz()
    {
        TestOrtami env;
        const QString stok = TestSorgu::deger(QStringLiteral("select min(stok_kodu) from tb_stoksabit where durum_kodu='1VAR'")).toString();
        // Exactly one in-stock item for B1001 is left in the tracking list, so the arrivals check
        // has something to show.
        calistir(QStringLiteral("delete from tb_stoktakiplistesi"));
        calistir(QStringLiteral("insert into tb_stoktakiplistesi (CARI_KODU,STOK_KODU,MIKTAR) values ('B1001',:s,2)"),
                 {{QStringLiteral("s"), stok}});
        TfrmListeMain w;
        w.kullanici().CariKodu = QStringLiteral("B1001");
        Oturum::GirisBasarili = true;
        int gelenler = 0;
        // Counts each opening of the arrivals dialog and closes it at once.
        env.responder().onDialog(QStringLiteral("frmTakipListesi"), [&gelenler](QDialog&) {
            ++gelenler;
            return int(QDialog::Rejected);
        });
        // The hourly check fires while this other modal dialog is open; it must not open the
        // arrivals dialog over it.
        env.responder().onDialog(QStringLiteral("frmKullanicininIsi"), [&](QDialog&) {
            w.ekler->tmrTakipListesiTimer();
            return int(QDialog::Accepted);
        });
        QDialog is;
        is.setObjectName(QStringLiteral("frmKullanicininIsi"));
        ModalCalistir(is);
        QCOMPARE(gelenler, 0);
        // The check put off is retried by the short tmrTakipBekleme timer, and the hourly timer
        // keeps running.
        QVERIFY(bekleme(w)->isActive());
        QVERIFY(w.tmrTakipListesi->isActive());
        // The next chance, with nothing open: the arrivals are shown.
        w.ekler->tmrTakipListesiTimer();
        QCOMPARE(gelenler, 1);
        // Once the arrivals have been shown, the retry timer stops.
        QVERIFY(!bekleme(w)->isActive());
        QVERIFY(w.tmrTakipListesi->isActive());
        // "Takip Listesi Denetle" asks at once.
        w.findChild<QAction*>(QStringLiteral("btnTakipDenetle"))->trigger();
        QCOMPARE(gelenler, 2);
    }

    void hataSaatlikDenetimiBitirmez()
    {
        TestOrtami env;
        TfrmListeMain w;
        w.kullanici().CariKodu = QStringLiteral("B1001");
        Oturum::GirisBasarili = true;
        // Renaming the table makes the check's query fail; the name is restored straight after,
        // and the failed check must leave the hourly timer running with no message shown.
        calistir(QStringLiteral("ALTER TABLE tb_stoktakiplistesi RENAME TO tb_stoktakiplistesi_yok"));
        w.ekler->tmrTakipListesiTimer();
        calistir(QStringLiteral("ALTER TABLE tb_stoktakiplistesi_yok RENAME TO tb_stoktakiplistesi"));
        QVERIFY(w.tmrTakipListesi->isActive());
        QVERIFY(env.responder().messages().isEmpty());
    }
};

QTEST_MAIN(TstTakipDenetimi)
#include "tst_takipdenetimi.moc"
