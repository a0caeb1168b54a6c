// The password change dialog: the checks in their order, which record and which column a user
// kind changes, the forced mode that cannot be dismissed, and the safe handling of codes,
// terminal numbers and the row count of the update.
#include "TestOrtami.h"

#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "session/TfrmUserPasswordChange.h"
#include "standin/Standin.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using Dlg = TfrmUserPasswordChange;
using Sifreler = QMap<QString, QString>;   // "table|code|column" → stored digest

namespace {

// Customer code with an apostrophe; each password column of this record gets its own digest from
// ekKayitlar, and the cases check that the code is matched verbatim.
const QString KesmeliCari = QStringLiteral("O'NEIL");
// In yanlisEskiSifre the demo customer's password "bayi1001" is tried against this code, and only
// a wrong-old-password message may follow; in degisiklik only its own terminal-7 cell may change.
const QString SizmaCari = QStringLiteral("X' OR '1'='1");    // would match every row if pasted into SQL
// Staff code with an apostrophe, inserted by ekKayitlar with the password "kesme1".
const QString KesmeliPersonel = QStringLiteral("P'01");

// Key of one customer password cell in the snapshot map; the column name comes from the terminal
// number, e.g. ("B1001", 3) gives "tb_carisabit|B1001|sifre3".
QString cariHucre(const QString& kod, int terminal)
{
    return QStringLiteral("tb_carisabit|%1|sifre%2").arg(kod).arg(terminal);
}
// Key of a staff record's single password column, e.g. "P001" gives "tb_plasiyer|P001|sifre";
// staff have no per-terminal columns.
QString personelHucre(const QString& kod)
{
    return QStringLiteral("tb_plasiyer|%1|sifre").arg(kod);
}

// The stored digest of a password, worked out apart from the program's own codec: an ASCII text
// has the same bytes in every single-byte code page; Turkish letters come from known answers
// (python3: hashlib.md5(sifre.encode("cp1254")).hexdigest().upper()).
QString ozet(const QString& sifre)
{
    // Known answers, used only for passwords that contain a character above 0x7F.
    static const QHash<QString, QString> bilinen = {
        {QStringLiteral("Güçlü.Şifre9"), QStringLiteral("6981B403986B52306ABE1A38A9504808")},
        {QStringLiteral("destekİĞ"), QStringLiteral("55E1C5BB5B045258396BA7B2117C4EDA")},
    };
    // One character beyond ASCII is enough to route the whole password to the known-answer table.
    for (const QChar c : sifre)
        if (c.unicode() > 0x7F) {
            // Aborting here stops a new non-ASCII test password from silently comparing against an
            // empty digest.
            if (!bilinen.contains(sifre))
                qFatal("no known digest for a non-ASCII password");
            return bilinen.value(sifre);
        }
    // ASCII path: toLatin1 yields the same bytes as the ASCII text, hashed with MD5 and written as
    // upper-case hex, the format compared with the stored columns.
    return QString::fromLatin1(QCryptographicHash::hash(sifre.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

// Every stored password of both tables.
Sifreler sifreler()
{
    // Keyed by table, code and column, so comparing two whole snapshots shows a stray write in any
    // cell of either table.
    Sifreler m;
    Query c;
    // Every column is read because the twelve per-terminal password columns sifre1 … sifre12 are
    // needed.
    c.sql(QStringLiteral("select * from tb_carisabit"));
    // Cursor walk: open runs the select, eof ends it, next advances; an empty table gives no
    // entries.
    for (c.open(); !c.eof(); c.next())
        for (int t = 1; t <= 12; ++t)
            m.insert(cariHucre(c.text(QStringLiteral("cari_kod")), t), c.text(QStringLiteral("sifre%1").arg(t)));
    Query p;
    // Staff records carry one password column, so only the code and that column are read.
    p.sql(QStringLiteral("select plasiyer_giris_kodu, sifre from tb_plasiyer"));
    for (p.open(); !p.eof(); p.next())
        m.insert(personelHucre(p.text(QStringLiteral("plasiyer_giris_kodu"))), p.text(QStringLiteral("sifre")));
    return m;
}

// Codes with apostrophes next to the demo data. The apostrophe customer has a different
// password on each terminal ("oneil1" … "oneil12"), so a wrong column is noticed.
void ekKayitlar()
{
    // Both apostrophe customers are inserted with the same statement, differing only in the bound
    // values.
    for (const QString& kod : {KesmeliCari, SizmaCari}) {
        Query q;
        // Codes and names go in as bound parameters, so the apostrophes are stored exactly as
        // written.
        q.sql(QStringLiteral("insert into tb_carisabit (cari_kod, cari_isim, sifre1, sifre2, sifre3, sifre4, sifre5,"
                             " sifre6, sifre7, sifre8, sifre9, sifre10, sifre11, sifre12) values (:kod, :isim, :s1, :s2,"
                             " :s3, :s4, :s5, :s6, :s7, :s8, :s9, :s10, :s11, :s12)"));
        q.bind(QStringLiteral("kod"), kod).bind(QStringLiteral("isim"), kod);
        // The prefix picks the password family; e.g. KesmeliCari on terminal 3 stores the digest
        // of "oneil3", the old password its degisiklik row supplies.
        const QString onEk = kod == KesmeliCari ? QStringLiteral("oneil") : QStringLiteral("sizma");
        for (int t = 1; t <= 12; ++t)
            q.bind(QStringLiteral("s%1").arg(t), ozet(onEk + QString::number(t)));
        // exec returns the affected row count; exactly one inserted row is required for each
        // customer.
        QCOMPARE(q.exec(), 1);
    }
    Query p;
    // KULLANICITIPI is fixed to 1 for the apostrophe staff record.
    p.sql(QStringLiteral("insert into tb_plasiyer (plasiyer_giris_kodu, plasiyer_adi, sifre, KULLANICITIPI)"
                         " values (:kod, :ad, :sifre, 1)"));
    p.bind(QStringLiteral("kod"), KesmeliPersonel).bind(QStringLiteral("ad"), QStringLiteral("Kesme İşaretli"));
    p.bind(QStringLiteral("sifre"), ozet(QStringLiteral("kesme1")));
    QCOMPARE(p.exec(), 1);
}

// Runs a statement and ignores its row count; used for table drops, triggers and other preparation
// SQL.
void calistir(const QString& sql)
{
    Query q;
    q.sql(sql);
    q.exec();
}

// Builds the session the dialog works on: type 0 is a customer with Plasiyermi "H" and no staff
// code; every other type gets "E" and the user code as staff code, e.g. type 5 with "P001".
TProgramUser kullanici(int tip, const QString& kod, const QString& cari, int terminal)
{
    TProgramUser u;
    u.KullaniciTipi = tip;
    u.KullaniciKodu = kod;
    u.CariKodu = cari;
    u.TerninalNo = terminal;
    u.Plasiyermi = tip == 0 ? QStringLiteral("H") : QStringLiteral("E");
    u.PlasiyerKodu = tip == 0 ? QString() : kod;
    return u;
}

// Looks up a child control by object name; qFatal ends the run on a missing name instead of
// letting a null pointer reach the checks.
template <typename T>
T* bul(QWidget& d, const char* name)
{
    T* w = d.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("control %s missing", name);
    return w;
}

// Sets the three boxes with setText, without key events, so Enter handling in the boxes is never
// triggered while filling.
void doldur(QWidget& d, const QString& eski, const QString& yeni, const QString& tekrar)
{
    bul<QLineEdit>(d, "edtOldPassword")->setText(eski);
    bul<QLineEdit>(d, "edtNewPassword")->setText(yeni);
    bul<QLineEdit>(d, "edtConfirmPassword")->setText(tekrar);
}

// Presses "Tamam" the way a user does: the button has the focus when it is clicked.
void tamam(QWidget& d)
{
    auto* btn = bul<QPushButton>(d, "btnOk");
    btn->setFocus();
    QTest::mouseClick(btn, Qt::LeftButton);
}

// Object name of the focused control, or an empty string when nothing inside the dialog has focus.
QString odak(QWidget& d)
{
    return d.focusWidget() ? d.focusWidget()->objectName() : QString();
}

// Message kinds in the order they were shown, compared with lists such as {mtDikkat} or
// {mtOlumlu}.
QList<int> turler(const DialogResponder& r)
{
    QList<int> k;
    for (const auto& m : r.messages())
        k << m.kind;
    return k;
}

// Takes the company connection away so that any statement would fail with an error message.
void baglantiyiKaldir()
{
    // After the reset the dialog has no company connection, so any query it ran would add an error
    // message of its own.
    Database::reset();
}
void baglantiyiGeriGetir(TestOrtami& env)
{
    // Reconfigures the company connection on this test's database files so sifreler() can read the
    // tables again.
    Database::configure(Database::Sirket, Standin::sirketBaglantisi(env.sirketDb(), env.erpDb()));
}

} // namespace

// Each case builds its own TestOrtami and dialog; cleanup resets the connections so a removed or
// reconfigured connection does not reach the next case.
class TstSifreDegistir : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Database::reset(); }

    // The texts the user reads, written out once; the cases below compare with the constants.
    void metinler_data()
    {
        QTest::addColumn<QString>("sabit");
        QTest::addColumn<QString>("metin");
        QTest::newRow("boş şifre") << Dlg::BosSifre << QStringLiteral("Şifre Boş Bırakılamaz");
        QTest::newRow("uyuşmuyor") << Dlg::SifrelerUyusmuyor << QStringLiteral("Şifreler Uyuşmuyor....");
        QTest::newRow("aynı şifre") << Dlg::AyniSifre << QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız...");
        QTest::newRow("eski yanlış") << Dlg::EskiSifreYanlis << QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz...");
        QTest::newRow("başarılı") << Dlg::Basarili << QStringLiteral("Şifreniz başarıyla değiştirildi....");
        QTest::newRow("zorunlu") << Dlg::ZorunluDegisim << QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...");
        QTest::newRow("geçersiz terminal")
            << Dlg::GecersizTerminal
            << QStringLiteral("Terminal numarası geçersiz (1 ile 12 arasında olmalı). Şifreniz değiştirilemedi...");
        QTest::newRow("değiştirilemedi") << Dlg::Degistirilemedi
                                         << QStringLiteral("Şifreniz değiştirilemedi, kayıt güncellenemedi. Tekrar deneyiniz...");
    }
    // A changed text constant fails here even though the other cases compare only with the
    // constants.
    void metinler()
    {
        QFETCH(QString, sabit);
        QFETCH(QString, metin);
        QCOMPARE(sabit, metin);
    }

    void kontroller()
    {
        TestOrtami env;
        QMainWindow ana;
        QPalette p = ana.palette();
        p.setColor(QPalette::Window, QColor(12, 90, 140));
        ana.setPalette(p);
        ana.show();

        TProgramUser u = kullanici(0, QStringLiteral("B1001"), QStringLiteral("B1001"), 1);
        // Second argument false: the dialog is not in forced mode.
        Dlg d(u, false, &ana);
        d.show();
        // Waiting for exposure makes the focus, size and palette checks refer to a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(&d));

        QCOMPARE(d.windowTitle(), QStringLiteral("Şifre Değiştirme"));
        // The client panel keeps a fixed 340 × 142 size.
        QCOMPARE(bul<QWidget>(d, "pnlIstemci")->size(), QSize(340, 142));
        // Own caption with the title and a close button only.
        QVERIFY(d.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(bul<QLabel>(d, "lblBaslik")->text(), QStringLiteral("Şifre Değiştirme"));
        QVERIFY(bul<QToolButton>(d, "btnKapat"));
        QCOMPARE(d.palette().color(QPalette::Window), QColor(12, 90, 140));
        QCOMPARE(bul<QLabel>(d, "lblOldPassword")->text(), QStringLiteral("Eski Şifre"));
        QCOMPARE(bul<QLabel>(d, "lblNewPassword")->text(), QStringLiteral("Yeni Şifre"));
        QCOMPARE(bul<QLabel>(d, "lblConfirmPassword")->text(), QStringLiteral("Şifre Tekrarı"));
        QCOMPARE(bul<QPushButton>(d, "btnOk")->text(), QStringLiteral("Tamam"));
        QCOMPARE(bul<QPushButton>(d, "btnCancel")->text(), QStringLiteral("İptal"));
        // The old password box has the focus when the dialog opens.
        QCOMPARE(odak(d), QStringLiteral("edtOldPassword"));

        // No password, the old one included, is ever shown in clear.
        for (const char* name : {"edtOldPassword", "edtNewPassword", "edtConfirmPassword"}) {
            auto* e = bul<QLineEdit>(d, name);
            e->setFocus();
            // Typing "gizli" stores the five letters but displays five asterisks, so each box
            // echoes as a password.
            QTest::keyClicks(e, QStringLiteral("gizli"));
            QCOMPARE(e->text(), QStringLiteral("gizli"));
            QCOMPARE(e->displayText(), QStringLiteral("*****"));
        }
    }

    // Enter walks through the boxes without running the change; on "Tamam" it presses it.
    void enterSonrakiKontrole()
    {
        TestOrtami env;
        TProgramUser u = kullanici(0, QStringLiteral("B1001"), QStringLiteral("B1001"), 1);
        Dlg d(u, false);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(odak(d), QStringLiteral("edtOldPassword"));
        // Both Return and the keypad Enter key move the focus to the next box.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        QCOMPARE(odak(d), QStringLiteral("edtNewPassword"));
        QTest::keyClick(d.focusWidget(), Qt::Key_Enter);
        QCOMPARE(odak(d), QStringLiteral("edtConfirmPassword"));
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        QCOMPARE(odak(d), QStringLiteral("btnOk"));
        // No message after three Enters on the boxes proves none of them started the change.
        QVERIFY(env.responder().messages().isEmpty());
        // Enter on the focused "Tamam" button runs the checks; with every box empty the first one
        // reports an empty password.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        QCOMPARE(env.responder().messageTexts(), QStringList{Dlg::BosSifre});
    }

    // The checks before any database access: message, kind 1, focus, and the dialog stays.
    void dogrulama_data()
    {
        QTest::addColumn<QString>("eski");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("tekrar");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");

        const QString old = QStringLiteral("edtOldPassword");
        const QString neu = QStringLiteral("edtNewPassword");
        const QString conf = QStringLiteral("edtConfirmPassword");
        // An empty box is reported with focus on the first empty one, checked in order old, new,
        // confirm.
        QTest::newRow("hepsi boş") << "" << "" << "" << Dlg::BosSifre << old;
        QTest::newRow("eski boş") << "" << "yeni" << "yeni" << Dlg::BosSifre << old;
        QTest::newRow("yeni boş") << "eski" << "" << "" << Dlg::BosSifre << neu;
        // The new box is checked before the confirmation, so a filled confirmation with an empty
        // new password still focuses the new box.
        QTest::newRow("yeni boş tekrar dolu") << "eski" << "" << "yeni" << Dlg::BosSifre << neu;
        QTest::newRow("tekrar boş") << "eski" << "yeni" << "" << Dlg::BosSifre << conf;
        QTest::newRow("uyuşmuyor") << "eski" << "yeni1" << "yeni2" << Dlg::SifrelerUyusmuyor << conf;
        // The comparison of new and confirmation is case-sensitive: "yeni" and "YENİ" do not
        // match.
        QTest::newRow("harf büyüklüğü uyuşmuyor") << "eski" << "yeni" << "YENİ" << Dlg::SifrelerUyusmuyor << conf;
        // The mismatch check comes before the same-password check: old and new are equal here, yet
        // the mismatch is reported.
        QTest::newRow("uyuşmazlık aynılıktan önce") << "aynı" << "aynı" << "başka" << Dlg::SifrelerUyusmuyor << conf;
        // Same old and new password with a matching confirmation is refused with focus on the new
        // box.
        QTest::newRow("aynı şifre") << "bayi1001" << "bayi1001" << "bayi1001" << Dlg::AyniSifre << neu;
    }
    void dogrulama()
    {
        QFETCH(QString, eski);
        QFETCH(QString, yeni);
        QFETCH(QString, tekrar);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);

        TestOrtami env;
        const Sifreler once = sifreler();
        TProgramUser u = kullanici(0, QStringLiteral("B1001"), QStringLiteral("B1001"), 1);
        Dlg d(u, true);
        d.show();
        doldur(d, eski, yeni, tekrar);
        // Removing the connection before pressing makes any database access add a second message,
        // so the single message proves the checks run first.
        baglantiyiKaldir();
        tamam(d);

        QCOMPARE(env.responder().messageTexts(), QStringList{mesaj});
        QCOMPARE(turler(env.responder()), QList<int>{mtDikkat});
        QCOMPARE(::odak(d), odak);
        QVERIFY(d.isVisible());
        QVERIFY(d.Zorunlu);
        // The connection must be back before the snapshot can be read for the final comparison.
        baglantiyiGeriGetir(env);
        QCOMPARE(sifreler(), once);
    }

    // A successful change writes the new digest into exactly one cell of one record.
    void degisiklik_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<QString>("eski");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<bool>("zorunlu");
        QTest::addColumn<QString>("hucre");

        const QString b1 = QStringLiteral("B1001");
        const QString b2 = QStringLiteral("B1002");
        const QString p1 = QStringLiteral("P001");
        const QString d1 = QStringLiteral("D001");
        // A customer on terminal 3 changes only the sifre3 column of its own record.
        QTest::newRow("bayi terminal 3") << 0 << b1 << b1 << 3 << "bayi1001" << "yeni.sifre3" << false << cariHucre(b1, 3);
        QTest::newRow("bayi terminal 1") << 0 << b1 << b1 << 1 << "bayi1001" << "yeni1" << false << cariHucre(b1, 1);
        QTest::newRow("bayi terminal 12") << 0 << b1 << b1 << 12 << "bayi1001" << "yeni12" << false << cariHucre(b1, 12);
        // B1002 has the demo password "xjq"; the non-ASCII new password takes its digest from the
        // known-answer table.
        QTest::newRow("varsayılan şifre zorunlu") << 0 << b2 << b2 << 1 << "xjq" << "Güçlü.Şifre9" << true << cariHucre(b2, 1);
        QTest::newRow("plasiyer") << 1 << p1 << b1 << 1 << "plasiyer1" << "Plasiyer2" << false << personelHucre(p1);
        // A staff user without a selected customer still changes its own staff record.
        QTest::newRow("plasiyer cari seçmeden") << 1 << p1 << "" << 1 << "plasiyer1" << "Plasiyer2" << true << personelHucre(p1);
        // Type 2 changes its staff record too.
        QTest::newRow("satış destek") << 2 << d1 << b1 << 1 << "destek1" << "destekİĞ" << false << personelHucre(d1);
        QTest::newRow("başka tip personel") << 5 << p1 << b2 << 1 << "plasiyer1" << "besinci" << false << personelHucre(p1);
        // Types 3 and 4 change the customer record named by the selected customer code, in the
        // terminal's column, not a record named by the user code.
        QTest::newRow("tip 3 cari kaydında") << 3 << p1 << b2 << 1 << "xjq" << "tip3yeni" << false << cariHucre(b2, 1);
        QTest::newRow("tip 4 cari kaydında") << 4 << d1 << b1 << 1 << "bayi1001" << "tip4yeni" << true << cariHucre(b1, 1);
        // The apostrophe in the code and in the new password must both reach the database
        // unchanged.
        QTest::newRow("kesme işaretli cari") << 0 << KesmeliCari << KesmeliCari << 3 << "oneil3" << "o'neil yeni" << false
                                             << cariHucre(KesmeliCari, 3);
        QTest::newRow("sızma biçimli cari") << 0 << SizmaCari << SizmaCari << 7 << "sizma7" << "yeni7" << false
                                            << cariHucre(SizmaCari, 7);
        QTest::newRow("kesme işaretli personel") << 1 << KesmeliPersonel << b1 << 1 << "kesme1" << "kesme2" << false
                                                 << personelHucre(KesmeliPersonel);
    }
    void degisiklik()
    {
        QFETCH(int, tip);
        QFETCH(QString, kod);
        QFETCH(QString, cari);
        QFETCH(int, terminal);
        QFETCH(QString, eski);
        QFETCH(QString, yeni);
        QFETCH(bool, zorunlu);
        QFETCH(QString, hucre);

        TestOrtami env;
        // The apostrophe records are added before the snapshot so they are part of the expected
        // map.
        ekKayitlar();
        Sifreler beklenen = sifreler();
        QVERIFY(beklenen.contains(hucre));
        // Precondition: the target cell holds the digest of the case's old password, so the case
        // data describes a real change.
        QCOMPARE(beklenen.value(hucre), ozet(eski));
        // The expected state differs from the snapshot in this one cell only.
        beklenen[hucre] = ozet(yeni);

        TProgramUser u = kullanici(tip, kod, cari, terminal);
        Dlg d(u, zorunlu);
        d.show();
        doldur(d, eski, yeni, yeni);
        tamam(d);

        QCOMPARE(env.responder().messageTexts(), QStringList{Dlg::Basarili});
        QCOMPARE(turler(env.responder()), QList<int>{mtOlumlu});
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // A successful change clears forced mode.
        QVERIFY(!d.Zorunlu);
        // The whole-table comparison proves exactly one cell changed.
        QCOMPARE(sifreler(), beklenen);
        // The session itself is left alone.
        QCOMPARE(u.KullaniciKodu, kod);
        QCOMPARE(u.CariKodu, cari);
        QCOMPARE(u.TerninalNo, terminal);
    }

    // Wrong, foreign or missing records all read as a wrong old password; nothing is written.
    void yanlisEskiSifre_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<QString>("eski");
        QTest::addColumn<QString>("silinecek");   // customer row deleted before "Tamam"

        const QString b1 = QStringLiteral("B1001");
        const QString b2 = QStringLiteral("B1002");
        const QString p1 = QStringLiteral("P001");
        // A wrong password for an existing customer record.
        QTest::newRow("bayi yanlış") << 0 << b1 << b1 << 1 << "yanlis" << "";
        // The old password check is case-sensitive.
        QTest::newRow("harf büyüklüğü farklı") << 0 << b1 << b1 << 1 << "BAYI1001" << "";
        // "oneil2" is the terminal-2 password of this record; on terminal 3 only sifre3 is
        // compared.
        QTest::newRow("başka terminalin şifresi") << 0 << KesmeliCari << KesmeliCari << 3 << "oneil2" << "";
        QTest::newRow("bilinmeyen cari") << 0 << "B9999" << "B9999" << 1 << "bayi1001" << "";
        // The record named by the code is deleted before pressing, yet the message is the same as
        // for a wrong password.
        QTest::newRow("silinmiş cari") << 0 << b2 << b2 << 1 << "xjq" << b2;
        QTest::newRow("personel yanlış") << 1 << p1 << b1 << 1 << "yanlis" << "";
        // A staff user is checked against its staff record, so the customer's password fails.
        QTest::newRow("personel cari şifresiyle") << 1 << p1 << b1 << 1 << "bayi1001" << "";
        QTest::newRow("bilinmeyen personel") << 1 << "P999" << b1 << 1 << "plasiyer1" << "";
        // Type 3 is checked against the customer record, so the staff password fails.
        QTest::newRow("tip 3 personel şifresiyle") << 3 << p1 << b2 << 1 << "plasiyer1" << "";
        // Type 4 with no customer selected has no record to match.
        QTest::newRow("tip 4 cari seçilmemiş") << 4 << p1 << "" << 1 << "xjq" << "";
        // The stored passwords of this record are "sizma1" … "sizma12", so "bayi1001" must be
        // refused.
        QTest::newRow("kodu yapıştırılsa eşleşecek") << 0 << SizmaCari << SizmaCari << 1 << "bayi1001" << "";
    }
    void yanlisEskiSifre()
    {
        QFETCH(int, tip);
        QFETCH(QString, kod);
        QFETCH(QString, cari);
        QFETCH(int, terminal);
        QFETCH(QString, eski);
        QFETCH(QString, silinecek);

        TestOrtami env;
        ekKayitlar();
        // An empty name means no record is deleted for this row.
        if (!silinecek.isEmpty()) {
            Query q;
            q.sql(QStringLiteral("delete from tb_carisabit where cari_kod=:kod")).bind(QStringLiteral("kod"), silinecek);
            // Exactly one customer record must be removed, otherwise the case setup is not what
            // its row name says.
            QCOMPARE(q.exec(), 1);
        }
        const Sifreler once = sifreler();

        TProgramUser u = kullanici(tip, kod, cari, terminal);
        Dlg d(u, true);
        d.show();
        doldur(d, eski, QStringLiteral("yepyeni"), QStringLiteral("yepyeni"));
        tamam(d);

        QCOMPARE(env.responder().messageTexts(), QStringList{Dlg::EskiSifreYanlis});
        QCOMPARE(turler(env.responder()), QList<int>{mtDikkat});
        // After a wrong old password the focus returns to the old password box.
        QCOMPARE(odak(d), QStringLiteral("edtOldPassword"));
        QVERIFY(d.isVisible());
        QVERIFY(d.Zorunlu);
        QCOMPARE(sifreler(), once);
    }

    // A terminal number that names no password column stops the change before any statement.
    void gecersizTerminal_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("terminal");
        // Terminal numbers outside 1 … 12 name no customer password column.
        QTest::newRow("bayi terminal 0") << 0 << 0;
        QTest::newRow("bayi terminal 13") << 0 << 13;
        QTest::newRow("bayi terminal -1") << 0 << -1;
        // Types 3 and 4 also write a per-terminal customer column, so they are refused the same
        // way.
        QTest::newRow("tip 3 terminal 13") << 3 << 13;
        QTest::newRow("tip 4 terminal 0") << 4 << 0;
    }
    void gecersizTerminal()
    {
        QFETCH(int, tip);
        QFETCH(int, terminal);

        TestOrtami env;
        const Sifreler once = sifreler();
        TProgramUser u = kullanici(tip, QStringLiteral("B1001"), QStringLiteral("B1001"), terminal);
        Dlg d(u, false);
        d.show();
        doldur(d, QStringLiteral("bayi1001"), QStringLiteral("yeni"), QStringLiteral("yeni"));
        // Without a connection any statement would add an error message of its own.
        baglantiyiKaldir();
        tamam(d);

        QCOMPARE(env.responder().messageTexts(), QStringList{Dlg::GecersizTerminal});
        QCOMPARE(turler(env.responder()), QList<int>{mtDikkat});
        QVERIFY(d.isVisible());
        baglantiyiGeriGetir(env);
        QCOMPARE(sifreler(), once);
    }

    // Success needs exactly one changed row; otherwise the write is undone and the user told so.
    void tekSatirDegismeli_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("eski");
        QTest::addColumn<QStringList>("hazirlik");
        QTest::addColumn<QString>("kontrol");   // count of rows still holding the old digest
        QTest::addColumn<int>("eskiSatir");

        // The trigger silently ignores every update, so the update changes zero rows; the old
        // digest must still be in its one row afterwards.
        QTest::newRow("cari satırı güncellenmiyor")
            << 0 << "B1001" << "bayi1001"
            << QStringList{QStringLiteral("CREATE TRIGGER t_dur BEFORE UPDATE ON tb_carisabit BEGIN SELECT RAISE(IGNORE); END")}
            << "select count(*) as n from tb_carisabit where cari_kod='B1001' and sifre1=:eski" << 1;
        // CREATE TABLE AS copies the rows without key constraints, so a second P001 row can be
        // inserted and an update by code changes two rows.
        QTest::newRow("personel kodu iki satırda")
            << 1 << "P001" << "plasiyer1"
            << QStringList{QStringLiteral("PRAGMA legacy_alter_table=ON"),
                           QStringLiteral("CREATE TABLE tb_plasiyer_kopya AS SELECT * FROM tb_plasiyer"),
                           QStringLiteral("DROP TABLE tb_plasiyer"),
                           QStringLiteral("ALTER TABLE tb_plasiyer_kopya RENAME TO tb_plasiyer"),
                           QStringLiteral("INSERT INTO tb_plasiyer SELECT * FROM tb_plasiyer WHERE plasiyer_giris_kodu='P001'")}
            << "select count(*) as n from tb_plasiyer where plasiyer_giris_kodu='P001' and sifre=:eski" << 2;
    }
    void tekSatirDegismeli()
    {
        QFETCH(int, tip);
        QFETCH(QString, kod);
        QFETCH(QString, eski);
        QFETCH(QStringList, hazirlik);
        QFETCH(QString, kontrol);
        QFETCH(int, eskiSatir);

        TestOrtami env;
        // Preparation statements run before the snapshot, so the snapshot already includes their
        // effect.
        for (const QString& sql : hazirlik)
            calistir(sql);
        const Sifreler once = sifreler();

        TProgramUser u = kullanici(tip, kod, QStringLiteral("B1001"), 1);
        Dlg d(u, true);
        d.show();
        doldur(d, eski, QStringLiteral("yepyeni"), QStringLiteral("yepyeni"));
        tamam(d);

        QCOMPARE(env.responder().messageTexts(), QStringList{Dlg::Degistirilemedi});
        QCOMPARE(turler(env.responder()), QList<int>{mtDikkat});
        QVERIFY(d.isVisible());
        QVERIFY(d.Zorunlu);
        // The snapshot map keeps one value per key, so the direct count below also checks the
        // duplicate rows.
        QCOMPARE(sifreler(), once);
        Query q;
        q.sql(kontrol).bind(QStringLiteral("eski"), ozet(eski));
        q.open();
        // For the two-row case both P001 rows must still hold the old digest, showing the write
        // was undone on every row.
        QCOMPARE(q.integer(QStringLiteral("n")), eskiSatir);
    }

    // A failing statement is reported; a forced dialog stays and still refuses to close.
    void veritabaniHatasi()
    {
        TestOrtami env;
        // Without the customer table every statement on it fails, which the dialog reports with
        // the error text appended.
        calistir(QStringLiteral("DROP TABLE tb_carisabit"));
        TProgramUser u = kullanici(0, QStringLiteral("B1001"), QStringLiteral("B1001"), 1);
        Dlg d(u, true);
        d.show();
        doldur(d, QStringLiteral("bayi1001"), QStringLiteral("yeni"), QStringLiteral("yeni"));
        tamam(d);

        QCOMPARE(env.responder().messages().size(), 1);
        QVERIFY(env.responder().messageTexts().at(0).startsWith(QStringLiteral("Şifreniz değiştirilemedi. Hata : ")));
        QVERIFY(d.isVisible());
        // close() returns false in forced mode and adds the forced-change message as the last one.
        QVERIFY(!d.close());
        QCOMPARE(env.responder().messageTexts().last(), Dlg::ZorunluDegisim);
    }

    // "İptal", Esc and the close button: refused while forced, closing otherwise.
    void kapatma_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("zorunlu");
        // Three ways to close times two modes gives six rows, named like "esc zorunlu".
        for (const char* yol : {"iptal", "esc", "pencere"}) {
            QTest::addRow("%s zorunlu", yol) << QString::fromLatin1(yol) << true;
            QTest::addRow("%s serbest", yol) << QString::fromLatin1(yol) << false;
        }
    }
    void kapatma()
    {
        QFETCH(QString, yol);
        QFETCH(bool, zorunlu);

        TestOrtami env;
        TProgramUser u = kullanici(0, QStringLiteral("B1002"), QStringLiteral("B1002"), 1);
        Dlg d(u, zorunlu);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Performs the closing route chosen by the row, so the same attempt can be repeated below.
        const auto dene = [&] {
            if (yol == QLatin1String("iptal"))
                QTest::mouseClick(bul<QPushButton>(d, "btnCancel"), Qt::LeftButton);
            else if (yol == QLatin1String("esc"))
                QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
            else
                d.close();
        };
        dene();

        // Without forced mode every route closes the dialog as rejected and shows nothing.
        if (!zorunlu) {
            QVERIFY(env.responder().messages().isEmpty());
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Rejected));
            return;
        }
        QCOMPARE(env.responder().messageTexts(), QStringList{Dlg::ZorunluDegisim});
        QCOMPARE(turler(env.responder()), QList<int>{mtDikkat});
        QVERIFY(d.isVisible());
        // A second attempt is refused again with a second message; the refusal does not wear off.
        dene();
        QCOMPARE(env.responder().messages().size(), 2);
        QVERIFY(d.isVisible());

        // Only a successful change lets it go.
        doldur(d, QStringLiteral("xjq"), QStringLiteral("yeni"), QStringLiteral("yeni"));
        tamam(d);
        QCOMPARE(env.responder().messageTexts().last(), Dlg::Basarili);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // The way the main window shows it after a login with the default password.
    void zorunluModalAkis()
    {
        TestOrtami env;
        TProgramUser u = kullanici(0, QStringLiteral("B1002"), QStringLiteral("B1002"), 1);
        Dlg d(u, true);
        // The handler shows the dialog, tries Cancel and Esc, then completes the change; it
        // reports Rejected while the dialog is still visible, otherwise the dialog's own result.
        env.responder().onDialog(QStringLiteral("TfrmUserPasswordChange"), [](QDialog& dlg) {
            dlg.show();
            QTest::mouseClick(bul<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
            QTest::keyClick(dlg.focusWidget(), Qt::Key_Escape);
            doldur(dlg, QStringLiteral("xjq"), QStringLiteral("bayi1002"), QStringLiteral("bayi1002"));
            tamam(dlg);
            return dlg.isVisible() ? int(QDialog::Rejected) : dlg.result();
        });
        // Accepted is expected only once the scripted change has closed the dialog.
        QCOMPARE(ModalCalistir(d), int(QDialog::Accepted));
        // Cancel and Esc each produce one forced-change message before the success message.
        QCOMPARE(env.responder().messageTexts(),
                 (QStringList{Dlg::ZorunluDegisim, Dlg::ZorunluDegisim, Dlg::Basarili}));
        QCOMPARE(sifreler().value(cariHucre(QStringLiteral("B1002"), 1)), ozet(QStringLiteral("bayi1002")));
        // Terminal 2 still holds "xjq", so only the terminal-1 column of B1002 was written.
        QCOMPARE(sifreler().value(cariHucre(QStringLiteral("B1002"), 2)), ozet(QStringLiteral("xjq")));
    }
};

// Creates the application object and runs every private slot above as a test case.
QTEST_MAIN(TstSifreDegistir)
#include "tst_sifredegistir.moc"
