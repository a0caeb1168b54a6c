// The transfer-error window: "Tekrar Dene" queues exactly the failed order again and nothing else.
#include "TestOrtami.h"

#include "base/DialogResponder.h"
#include "base/Query.h"
#include "support/TfrmHataAciklama.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// Each slot builds its own TestOrtami before it touches tb_siparis. The retry result is read back
// from the onaylanmis column of the order it was opened for.
class TstHataAciklama : public QObject {
    Q_OBJECT

    static void siparisEkle(int no, const QString& durum, const QString& hata = QString())
    {
        // Inserts one order for customer B1001, with the given state in onaylanmis and the given
        // text in HATAACK. When hata is left out, a default-constructed QString is bound.
        Query q;
        q.sql(QStringLiteral("insert into tb_siparis (siparis_no, cari_kodu, onaylanmis, HATAACK) "
                             "values (:no, 'B1001', :durum, :hata)"))
            .bind(QStringLiteral("no"), no)
            .bind(QStringLiteral("durum"), durum)
            .bind(QStringLiteral("hata"), hata);
        q.exec();
    }

    // Returns the text "(yok)" when no row matches, so a missing order can be compared like any
    // state; the 999 row of tekrarDene relies on this.
    static QString durum(int no)
    {
        Query q;
        q.sql(QStringLiteral("select onaylanmis from tb_siparis where siparis_no=:no")).bind(QStringLiteral("no"), no);
        q.open();
        return q.eof() ? QStringLiteral("(yok)") : q.text(QStringLiteral("onaylanmis"));
    }

private slots:
    void pencere()
    {
        TestOrtami env;
        // The order number and error text go straight into the constructor, and the text must come
        // back unchanged in the read-only memo.
        TfrmHataAciklama form(7, QStringLiteral("Stok kartı bulunamadı: 10-200"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Hata Açıklama Ekranı"));
        QCOMPARE(form.memHATAACK->toPlainText(), QStringLiteral("Stok kartı bulunamadı: 10-200"));
        QVERIFY(form.memHATAACK->isReadOnly());
        QVERIFY(form.btnTekrarDene->isDefault());
        QCOMPARE(form.btnTekrarDene->text(), QStringLiteral("Tekrar Dene"));
        QCOMPARE(form.btnIptal->text(), QStringLiteral("İptal"));
        // Masking with Qt::WindowType_Mask drops the hint flags, so only the window type itself is
        // compared with Qt::Tool.
        QCOMPARE(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    }

    // Only order 101, in state X, is expected to move to H and close the window with Accepted.
    // Orders in H, E and S, and a missing order, keep their value and produce exactly one message.
    void tekrarDene_data()
    {
        QTest::addColumn<int>("siparis");
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("sonra");
        QTest::addColumn<bool>("kapandi");
        QTest::newRow("aktarim hatasi") << 101 << "X" << "H" << true;
        QTest::newRow("bekliyor") << 102 << "H" << "H" << false;
        QTest::newRow("aktarildi") << 103 << "E" << "E" << false;
        QTest::newRow("silindi") << 104 << "S" << "S" << false;
        QTest::newRow("olmayan siparis") << 999 << "(yok)" << "(yok)" << false;
    }

    void tekrarDene()
    {
        QFETCH(int, siparis);
        QFETCH(QString, once);
        QFETCH(QString, sonra);
        QFETCH(bool, kapandi);
        TestOrtami env;
        // Order 105 is also in state X but must stay X, which shows the retry is keyed on the
        // order number the window was opened with, not on the state.
        siparisEkle(101, QStringLiteral("X"), QStringLiteral("Stok kartı bulunamadı"));
        siparisEkle(102, QStringLiteral("H"));
        siparisEkle(103, QStringLiteral("E"));
        siparisEkle(104, QStringLiteral("S"));
        siparisEkle(105, QStringLiteral("X"), QStringLiteral("başka sipariş"));
        // Checks the seeded state first, so a wrong fixture fails here rather than after the
        // click.
        QCOMPARE(durum(siparis), once);

        TfrmHataAciklama form(siparis, QStringLiteral("Stok kartı bulunamadı"));
        form.btnTekrarDene->click();

        QCOMPARE(durum(siparis), sonra);
        QCOMPARE(form.result() == QDialog::Accepted, kapandi);
        if (kapandi) {
            QVERIFY(env.responder().messages().isEmpty());
        } else {
            QCOMPARE(env.responder().messageTexts(),
                     QStringList{QStringLiteral("Sipariş aktarım hatası durumunda değil; değişiklik yapılmadı.")});
            QCOMPARE(env.responder().messages().first().kind, 1);
        }
        // Every other order keeps its state.
        const QList<QPair<int, QString>> digerleri = {{101, "X"}, {102, "H"}, {103, "E"}, {104, "S"}, {105, "X"}};
        // Every seeded order except the one under test is checked against its original state.
        for (const auto& [no, d] : digerleri)
            if (no != siparis)
                QCOMPARE(durum(no), d);
    }

    void iptalDegistirmez()
    {
        TestOrtami env;
        siparisEkle(101, QStringLiteral("X"));
        // The cancel case uses an empty error text; only the result and the unchanged X are
        // checked.
        TfrmHataAciklama form(101, QString());
        form.btnIptal->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(durum(101), QStringLiteral("X"));
    }
};

QTEST_MAIN(TstHataAciklama)
#include "tst_hataaciklama.moc"
