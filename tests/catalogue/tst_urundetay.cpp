// What surrounds the search grid: the product information panel (prices, discount fields by
// the user's flags, the note that cannot be copied out), the picture viewer (formats, broken
// pictures, stepping through the grid that opened it), the OEM page, the icon legend and the
// representative card.
#include "AramaSonucuOrnek.h"
#include "TestOrtami.h"

#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "catalogue/AramaIzgarasi.h"
#include "catalogue/IkonAciklamalari.h"
#include "catalogue/OemNumaralariSayfasi.h"
#include "catalogue/TemsilciKarti.h"
#include "catalogue/TfrmResim.h"
#include "catalogue/UrunBilgiPaneli.h"
#include "standin/Standin.h"
#include "support/KolonAyarlari.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QtTest>

namespace Ornek = AramaSonucuOrnek;

namespace {

// Encodes a single-colour image of the given size into memory in the Qt format named by bicim, so
// each test can store real picture bytes whose size the viewer must report back.
QByteArray resimVerisi(const QSize& boyut, const char* bicim, const QColor& renk)
{
    QImage img(boyut, QImage::Format_RGB32);
    img.fill(renk);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, bicim);
    return b;
}

// Appends v as a 16-bit little-endian value, low byte first: 10 becomes 0x0A then 0x00; bits above
// the 16th are dropped.
void ekle16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// A 1x1 GIF of two frames (red, then blue) that loops.
QByteArray hareketliGif()
{
    QByteArray g("GIF89a");
    ekle16(g, 1);
    ekle16(g, 1);
    g.append(char(0x80)).append(char(0)).append(char(0));              // two-colour table
    g.append(QByteArray("\xFF\x00\x00\x00\x00\xFF", 6));
    g.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
    const char lzw[2][2] = {{0x44, 0x01}, {0x4C, 0x01}};               // pixel 0, pixel 1
    // Each pass writes one frame with its own pixel data from lzw; the viewer tests expect
    // frameCount 2 from the result.
    for (int kare = 0; kare < 2; ++kare) {
        g.append(QByteArray("\x21\xF9\x04\x04", 4));
        ekle16(g, 10);
        g.append(char(0)).append(char(0));
        g.append(char(0x2C));
        ekle16(g, 0);
        ekle16(g, 0);
        ekle16(g, 1);
        ekle16(g, 1);
        g.append(char(0));
        g.append(char(2)).append(char(2)).append(lzw[kare], 2).append(char(0));
    }
    g.append(char(0x3B));
    return g;
}

// Adds one picture row for stock code kod; the rows of one code show as Resim 1, Resim 2 and so on
// in the order added, which the numbered error texts rely on.
void resimEkle(const QString& kod, const QString& dosya, const QByteArray& veri)
{
    Query q;
    q.sql(QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES (:k, :d, :b)"));
    q.bind(QStringLiteral("k"), kod).bind(QStringLiteral("d"), dosya).bind(QStringLiteral("b"), veri);
    q.exec();
}

// Empties the picture table; init calls it so each test sees only the pictures it adds.
void resimleriSil()
{
    Query(Database::Sirket).sql(QStringLiteral("DELETE FROM TBLEVRAK")).exec();
}

// sayfa must be a valid tab index, since QTabWidget::widget returns null otherwise and the result
// is dereferenced; returns null if the page holds no ResimKutusu.
ResimKutusu* kutu(TfrmResim& f, int sayfa)
{
    return f.pageResim->widget(sayfa)->findChild<ResimKutusu*>();
}

// Tab captions in tab order, compared as a whole so that a stray or missing page fails the test.
QStringList sekmeler(const TfrmResim& f)
{
    QStringList out;
    for (int i = 0; i < f.pageResim->count(); ++i)
        out << f.pageResim->tabText(i);
    return out;
}

// Starts from every known column flag set to 1; the discount tests then overwrite only the flags a
// data row names.
KolonAyarlari hepsiAcik()
{
    KolonAyarlari a;
    for (const QString& k : KolonAyarlari::kolonlar())
        a.setDeger(k, 1);
    return a;
}

} // namespace

class TstUrunDetay : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_env;
    // Given to every TProperties that init builds.
    Kurulum m_kurulum;
    std::unique_ptr<TProperties> m_profil;
    std::unique_ptr<TProgramUser> m_kullanici;
    std::unique_ptr<AramaIzgarasi> m_izgara;

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<TestOrtami>();
        // Tables and procedures of the ERP side that these tests fill themselves.
        Query(Database::Sirket)
            .sql(QStringLiteral("CREATE TEMP TABLE TBLEVRAK (INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,"
                                " KOD TEXT NOT NULL, DOSYAADI TEXT NOT NULL, BILGI BLOB)"))
            .exec();
        Query(Database::Sirket).sql(QStringLiteral("CREATE TEMP TABLE TBLSTOKBIL (STOK_KODU TEXT PRIMARY KEY, BILGI TEXT)")).exec();
        // Keyed by the ERP spelling þAFT-1: the grid shows ŞAFT-1, and the panel must look the
        // note up under the other spelling.
        Query(Database::Sirket)
            .sql(QStringLiteral("INSERT INTO TBLSTOKBIL VALUES (:a, 'Şaft notu'), ('K2', 'İkinci ürünün notu')"))
            .bind(QStringLiteral("a"), QString::fromUtf8("þAFT-1"))
            .exec();
        Standin::prosedurEkle(QStringLiteral("ap_GetStokOEM"), [](ProcedureCall& c) {
            ProcedureResult r;
            r.columns = {QStringLiteral("BILGI")};
            if (c.text(QStringLiteral("STOKKODU")) == QString::fromUtf8("þAFT-1")) {
                r.addRow({QStringLiteral("OEM 111")});
                r.addRow({QStringLiteral("OEM 222")});
            }
            return r;
        });
    }

    void cleanupTestCase()
    {
        m_env.reset();
    }

    void init()
    {
        m_env->responder().clear();
        Standin::cagriKaydiniTemizle();
        resimleriSil();
        m_profil = std::make_unique<TProperties>(m_kurulum);
        m_kullanici = std::make_unique<TProgramUser>();
        m_kullanici->Plasiyermi = QStringLiteral("H");
        m_kullanici->KullaniciKodu = m_kullanici->CariKodu = QStringLiteral("B1001");
        m_izgara = std::make_unique<AramaIzgarasi>();
        m_izgara->baglan(*m_profil, *m_kullanici);
    }

    void cleanup()
    {
        // The grid goes first, before the profile and user it was given through baglan.
        m_izgara.reset();
        m_kullanici.reset();
        m_profil.reset();
    }

    // ---- product information panel ----

    void panelBasliklariVeAcilis()
    {
        UrunBilgiPaneli p;
        QCOMPARE(p.objectName(), QStringLiteral("pnlIskonto"));
        QCOMPARE(p.title(), QStringLiteral("Ürün Bilgileri (F12)"));
        // A new panel starts hidden until the company settings show it.
        QVERIFY(p.isHidden());
        const QString adlar[7] = {"Genel 1", "Genel 2", "Genel 3", "Satır 1", "KMP %", "Satır 3", "Satır 4"};
        m_profil->IskKolon1 = adlar[0];
        m_profil->IskKolon2 = adlar[1];
        m_profil->IskKolon3 = adlar[2];
        m_profil->IskKolon4 = adlar[3];
        m_profil->IskKolon5 = adlar[4];
        m_profil->IskKolon6 = adlar[5];
        m_profil->IskKolon7 = adlar[6];
        m_profil->FiyatSekmesi = true;
        p.sirketAyarlariniUygula(*m_profil);
        // IskKolon1 to 3 name the general fields and IskKolon4 to 7 the row fields, so the fifth
        // name, KMP %, must land on lblSatir2.
        QLabel* etiketler[7] = {p.lblGenel1, p.lblGenel2, p.lblGenel3, p.lblSatir1, p.lblSatir2, p.lblSatir3, p.lblSatir4};
        for (int i = 0; i < 7; ++i)
            QCOMPARE(etiketler[i]->text(), adlar[i]);
        QVERIFY(!p.isHidden());
        QCOMPARE(p.ackIskonto->shortcut(), QKeySequence(Qt::Key_F12));
        // The F12 action toggles the panel each time it fires.
        p.ackIskonto->trigger();
        QVERIFY(p.isHidden());
        p.ackIskonto->trigger();
        QVERIFY(!p.isHidden());

        // Applying the settings again with FiyatSekmesi off hides the panel, even though it was
        // last shown by hand.
        m_profil->FiyatSekmesi = false;
        p.sirketAyarlariniUygula(*m_profil);
        QVERIFY(p.isHidden());
    }

    // The discount fields follow the flags of the grid they are bound to; a group's panels go
    // when none of its first three fields is left.
    void indirimAlanlari_data()
    {
        // Flags kl_isk1 to 3 belong to the general fields and kl_isk4 to 7 to the row fields; in
        // these rows a value of 2 hides a field just as 0 does, and only 1 shows it.
        QTest::addColumn<QVariantMap>("bayraklar");
        QTest::addColumn<QString>("genel");       // visibility of fields 1..3: "1" shown, "0" hidden
        QTest::addColumn<QString>("satir");       // fields 1..4
        QTest::addColumn<bool>("genelPanel");
        QTest::addColumn<bool>("satirPanel");
        QTest::newRow("hepsi") << QVariantMap{} << "111" << "1111" << true << true;
        QTest::newRow("genel yok") << QVariantMap{{"kl_isk1", 0}, {"kl_isk2", 2}, {"kl_isk3", 0}} << "000" << "1111" << false << true;
        QTest::newRow("yalnız genel 3") << QVariantMap{{"kl_isk1", 0}, {"kl_isk2", 2}} << "001" << "1111" << true << true;
        // Row fields 1 to 3 are hidden while field 4 stays, yet the row panels go: field 4 alone
        // does not keep them.
        QTest::newRow("satır 1-3 yok, 4 var") << QVariantMap{{"kl_isk4", 0}, {"kl_isk5", 0}, {"kl_isk6", 2}} << "111" << "0001" << true << false;
        QTest::newRow("yalnız satır 2") << QVariantMap{{"kl_isk4", 0}, {"kl_isk6", 0}, {"kl_isk7", 0}} << "111" << "0100" << true << true;
    }

    void indirimAlanlari()
    {
        QFETCH(QVariantMap, bayraklar);
        QFETCH(QString, genel);
        QFETCH(QString, satir);
        QFETCH(bool, genelPanel);
        QFETCH(bool, satirPanel);
        UrunBilgiPaneli p;
        p.izgarayaBagla(m_izgara.get());
        KolonAyarlari a = hepsiAcik();
        for (auto it = bayraklar.begin(); it != bayraklar.end(); ++it)
            a.setDeger(it.key(), it.value().toInt());
        // Applied after binding, so the panel has to follow a change the grid makes while bound,
        // not only read the flags once.
        m_izgara->kolonAyarlariniUygula(a);
        const std::pair<QLabel*, QLineEdit*> genelAlanlar[3] = {{p.lblGenel1, p.numGenel1}, {p.lblGenel2, p.numGenel2}, {p.lblGenel3, p.numGenel3}};
        const std::pair<QLabel*, QLineEdit*> satirAlanlar[4] = {
            {p.lblSatir1, p.numSatir1}, {p.lblSatir2, p.numSatir2}, {p.lblSatir3, p.numSatir3}, {p.lblSatir4, p.numSatir4}};
        for (int i = 0; i < 3; ++i) {
            // isHidden reads each widget's own hidden flag, so fields can be checked without
            // showing the panel, and a field can count as shown inside a hidden panel, as row
            // field 4 does when row fields 1 to 3 are off.
            QCOMPARE(!genelAlanlar[i].first->isHidden(), genel.at(i) == QLatin1Char('1'));
            QCOMPARE(!genelAlanlar[i].second->isHidden(), genel.at(i) == QLatin1Char('1'));
        }
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(!satirAlanlar[i].first->isHidden(), satir.at(i) == QLatin1Char('1'));
            QCOMPARE(!satirAlanlar[i].second->isHidden(), satir.at(i) == QLatin1Char('1'));
        }
        QCOMPARE(!p.pnlGenel1->isHidden(), genelPanel);
        QCOMPARE(!p.pnlGenel2->isHidden(), genelPanel);
        QCOMPARE(!p.pnlSatir1->isHidden(), satirPanel);
        QCOMPARE(!p.pnlSatir2->isHidden(), satirPanel);
        // The price and cost fields stay, whatever the flags say.
        QVERIFY(!p.numListeFiyati->isHidden());
        QVERIFY(!p.numNetMaliyet->isHidden());
        QVERIFY(!p.numKdvliNetMaliyet->isHidden());
    }

    void fiyatlarOdakSatiriniIzler()
    {
        UrunBilgiPaneli p;
        p.izgarayaBagla(m_izgara.get());
        // oran1 and oran2 fill general fields 1 and 2, ORAN5 fills row field 2 and ORAN7 fills row
        // field 4; numbers show a dot for thousands and a comma with two decimals, so 1234.5
        // becomes 1.234,50.
        Ornek::yukle(*m_izgara, {{{"stok_kodu", "K1"}, {"LISTE_FIAT", 1234.5}, {"oran1", 10}, {"oran2", 5}, {"ORAN5", 3},
                                  {"ORAN7", 1.5}, {"netmaliyet", 1000.0}, {"KDVNETMALIYET", 1200.0}},
                                 {{"stok_kodu", "K2"}, {"LISTE_FIAT", -20}, {"oran1", 0}, {"netmaliyet", QVariant()}}});
        QCOMPARE(p.numListeFiyati->text(), QStringLiteral("1.234,50"));
        QCOMPARE(p.numGenel1->text(), QStringLiteral("10,00"));
        QCOMPARE(p.numGenel2->text(), QStringLiteral("5,00"));
        QCOMPARE(p.numSatir2->text(), QStringLiteral("3,00"));
        QCOMPARE(p.numSatir4->text(), QStringLiteral("1,50"));
        QCOMPARE(p.numNetMaliyet->text(), QStringLiteral("1.000,00"));
        QCOMPARE(p.numKdvliNetMaliyet->text(), QStringLiteral("1.200,00"));
        // Moving the current row refreshes the fields: 0 shows as 0,00, while a null cost shows as
        // empty text.
        m_izgara->view()->setCurrentIndex(m_izgara->model()->index(1, 2));
        QCOMPARE(p.numListeFiyati->text(), QStringLiteral("-20,00"));
        QCOMPARE(p.numGenel1->text(), QStringLiteral("0,00"));
        QCOMPARE(p.numNetMaliyet->text(), QString());
        // Clearing the grid leaves no focused row and empties the fields.
        m_izgara->temizle();
        QCOMPARE(p.numListeFiyati->text(), QString());
    }

    // The note is read for the focused row (its code in the ERP's spelling), only while the
    // panel is shown.
    void notOdakSatiriniIzler()
    {
        UrunBilgiPaneli p;
        p.izgarayaBagla(m_izgara.get());
        Ornek::yukle(*m_izgara, {{{"stok_kodu", "ŞAFT-1"}}, {{"stok_kodu", "K2"}}, {{"stok_kodu", "K3"}}});
        QVERIFY(p.mmBilgi->toPlainText().isEmpty());   // hidden: not read
        // ackIskontoExecute shows the hidden panel, which then reads the note of the focused row
        // 0.
        p.ackIskontoExecute();
        QCOMPARE(p.mmBilgi->toPlainText(), QStringLiteral("Şaft notu"));
        m_izgara->view()->setCurrentIndex(m_izgara->model()->index(1, 2));
        QCOMPARE(p.mmBilgi->toPlainText(), QStringLiteral("İkinci ürünün notu"));
        m_izgara->view()->setCurrentIndex(m_izgara->model()->index(2, 2));
        // K3 has no note row, so the text is emptied rather than left over from K2.
        QCOMPARE(p.mmBilgi->toPlainText(), QString());
        m_izgara->view()->setCurrentIndex(m_izgara->model()->index(1, 2));
        p.ackIskontoExecute();   // hidden again: the note stays as it was
        // While the panel is hidden, moving to row 0 must not read its note, so K2's text stays.
        m_izgara->view()->setCurrentIndex(m_izgara->model()->index(0, 2));
        QCOMPARE(p.mmBilgi->toPlainText(), QStringLiteral("İkinci ürünün notu"));
    }

    // Nothing leaves the note: no selection, no context menu, Ctrl+C swallowed (also before a
    // copy command of the window could take it) and a text clipboard emptied on key release.
    void notKopyalanamaz()
    {
        QWidget pencere;
        auto* l = new QVBoxLayout(&pencere);
        auto* p = new UrunBilgiPaneli(&pencere);
        l->addWidget(p);
        int kopyalar = 0;
        // A window-wide Ctrl+C action counts its triggers; the count must stay at 0, which shows
        // the panel takes the shortcut before the window's action sees it.
        auto* kopyala = new QAction(&pencere);
        kopyala->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
        kopyala->setShortcutContext(Qt::WindowShortcut);
        pencere.addAction(kopyala);
        connect(kopyala, &QAction::triggered, [&] { ++kopyalar; });
        p->show();
        p->mmBilgi->setPlainText(QStringLiteral("Gizli alış koşulları"));
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        pencere.activateWindow();
        p->mmBilgi->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        QCOMPARE(p->mmBilgi->textInteractionFlags(), Qt::NoTextInteraction);
        QCOMPARE(p->mmBilgi->contextMenuPolicy(), Qt::PreventContextMenu);

        QApplication::clipboard()->setText(QStringLiteral("önceki"));
        // Even a plain Down key empties a text clipboard, since keyClick sends both press and
        // release and the clearing happens on release.
        QTest::keyClick(p->mmBilgi, Qt::Key_Down);
        QVERIFY(QApplication::clipboard()->text().isEmpty());

        QApplication::clipboard()->setText(QStringLiteral("önceki"));
        QTest::keyClick(p->mmBilgi, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(kopyalar, 0);
        QVERIFY(QApplication::clipboard()->text().isEmpty());
        // Ctrl+Shift+C is swallowed as well and fires no copy.
        QTest::keyClick(p->mmBilgi, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(kopyalar, 0);
        QVERIFY(QApplication::clipboard()->text().isEmpty());
    }

    // ---- picture viewer ----

    void ucBicimUcSayfa()
    {
        // Three pictures of R-1 in three formats, plus one of R-2 that must not appear among R-1's
        // tabs.
        resimEkle(QStringLiteral("R-1"), QStringLiteral("on.jpg"), resimVerisi(QSize(40, 30), "JPEG", Qt::red));
        resimEkle(QStringLiteral("R-1"), QStringLiteral("yan.PNG"), resimVerisi(QSize(20, 10), "PNG", Qt::green));
        resimEkle(QStringLiteral("R-1"), QStringLiteral("hareket.gif"), hareketliGif());
        resimEkle(QStringLiteral("R-2"), QStringLiteral("baska.png"), resimVerisi(QSize(5, 5), "PNG", Qt::blue));

        bool gosterildi = false;
        m_env->responder().onDialog(QStringLiteral("TfrmResim"), [&](QDialog& d) {
            auto& f = static_cast<TfrmResim&>(d);
            gosterildi = true;
            // Runs as a lambda returning void because QCOMPARE and QVERIFY return on failure,
            // which cannot compile inside the int-returning handler; after a failure the handler
            // still goes on and closes the dialog below.
            [&] {
                QCOMPARE(f.windowTitle(), QStringLiteral("Stok Resim"));
                QVERIFY(f.windowFlags().testFlag(Qt::Tool));
                QCOMPARE(f.edtKod->text(), QStringLiteral("R-1"));
                QCOMPARE(f.edtIsim->text(), QStringLiteral("Ön Tampon"));
                QCOMPARE(sekmeler(f), (QStringList{"Resim 1", "Resim 2", "Resim 3"}));
                QCOMPARE(f.pageResim->currentIndex(), 0);
                QCOMPARE(kutu(f, 0)->pixmap().size(), QSize(40, 30));
                QCOMPARE(kutu(f, 1)->pixmap().size(), QSize(20, 10));
                QMovie* film = kutu(f, 2)->movie();
                QVERIFY(film);
                QCOMPARE(film->state(), QMovie::Running);
                QCOMPARE(film->frameCount(), 2);
                QCOMPARE(f.btnGeri->toolTip(), QStringLiteral("Geri"));
                QCOMPARE(f.btnIleri->toolTip(), QStringLiteral("İleri"));
            }();
            // Closing with Tamam and returning the dialog's own result lets Goster return as it
            // would after a user's click.
            f.btnTamam->click();
            return d.result();
        });
        TfrmResim::Goster(QStringLiteral("R-1"), QStringLiteral("Ön Tampon"), nullptr);
        QVERIFY(gosterildi);
        // The responder must report no problems with the dialog it answered.
        QVERIFY2(m_env->responder().problems().isEmpty(), qPrintable(m_env->responder().problems()));
    }

    void bicimler_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<QString>("sonuc");   // "resim WxH", "film", "boş" or the error text
        // The decoder is chosen by file extension, regardless of case (A.JPG works); an unknown
        // extension gives a page with no picture, while bytes that do not match their extension
        // fail with a message naming the stock code and the picture's 1-based position.
        QTest::newRow("bmp") << "a.bmp" << resimVerisi(QSize(7, 3), "BMP", Qt::red) << "resim 7x3";
        QTest::newRow("jpg büyük harf") << "A.JPG" << resimVerisi(QSize(9, 9), "JPEG", Qt::red) << "resim 9x9";
        QTest::newRow("gif") << "a.gif" << hareketliGif() << "film";
        QTest::newRow("bilinmeyen uzantı") << "a.tif" << QByteArray("II*\0", 4) << "boş";
        QTest::newRow("bozuk jpg") << "a.jpg" << QByteArray("bu bir resim değil")
                                   << "Resim gösterilemedi: R-9 stok kodunun 1. resmi geçerli bir JPG dosyası değil.";
        // A JPEG stored under .png fails, so the content is not used to pick a decoder.
        QTest::newRow("png uzantılı jpeg") << "a.png" << resimVerisi(QSize(4, 4), "JPEG", Qt::red)
                                           << "Resim gösterilemedi: R-9 stok kodunun 1. resmi geçerli bir PNG dosyası değil.";
        QTest::newRow("bozuk gif") << "a.gif" << QByteArray("GIF89a")
                                   << "Resim gösterilemedi: R-9 stok kodunun 1. resmi geçerli bir GIF dosyası değil.";
        QTest::newRow("boş bmp") << "a.bmp" << QByteArray()
                                 << "Resim gösterilemedi: R-9 stok kodunun 1. resmi geçerli bir BMP dosyası değil.";
    }

    void bicimler()
    {
        QFETCH(QString, dosya);
        QFETCH(QByteArray, veri);
        QFETCH(QString, sonuc);
        resimEkle(QStringLiteral("R-9"), dosya, veri);
        TfrmResim f;
        f.sStok = QStringLiteral("R-9");
        QString hata;
        try {
            // FormShow fills the tabs from the stored pictures and throws ResimHatasi for a
            // picture it cannot decode.
            f.FormShow();
        } catch (const TfrmResim::ResimHatasi& e) {
            hata = e.mesaj();
        }
        if (sonuc.startsWith(QLatin1String("Resim "))) {
            QCOMPARE(hata, sonuc);
            QCOMPARE(f.pageResim->count(), 0);   // never an empty page in place of the picture
            return;
        }
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(sekmeler(f), QStringList{QStringLiteral("Resim 1")});
        ResimKutusu* k = kutu(f, 0);
        if (sonuc == QLatin1String("film")) {
            QVERIFY(k->movie());
        } else if (sonuc == QStringLiteral("boş")) {
            QVERIFY(!k->movie());
            QVERIFY(k->pixmap().isNull());
        } else {
            // Example: "resim 7x3" minus its six leading characters is "7x3", split at x into
            // width 7 and height 3.
            const QStringList wh = sonuc.mid(6).split(QLatin1Char('x'));
            QCOMPARE(k->pixmap().size(), QSize(wh.at(0).toInt(), wh.at(1).toInt()));
        }
    }

    // A product with a broken picture opens no viewer; the error goes on to the caller.
    void bozukResimPencereAcmaz()
    {
        resimEkle(QStringLiteral("R-3"), QStringLiteral("iyi.png"), resimVerisi(QSize(3, 3), "PNG", Qt::red));
        // The good picture comes first, so the error must name the second picture and still keep
        // the viewer from opening.
        resimEkle(QStringLiteral("R-3"), QStringLiteral("kotu.jpg"), QByteArray("\xFF\xD8 kırık", 9));
        bool gosterildi = false;
        m_env->responder().onDialog(QStringLiteral("TfrmResim"), [&](QDialog&) {
            gosterildi = true;
            return int(QDialog::Accepted);
        });
        QString hata;
        try {
            TfrmResim::Goster(QStringLiteral("R-3"), QStringLiteral("Kırık"), nullptr);
        } catch (const std::exception& e) {
            hata = QString::fromStdString(e.what());
        }
        QCOMPARE(hata, QStringLiteral("Resim gösterilemedi: R-3 stok kodunun 2. resmi geçerli bir JPG dosyası değil."));
        QVERIFY(!gosterildi);
    }

    void tiklamaGermeyiDegistirir()
    {
        resimEkle(QStringLiteral("R-4"), QStringLiteral("a.png"), resimVerisi(QSize(8, 8), "PNG", Qt::red));
        TfrmResim f;
        f.sStok = QStringLiteral("R-4");
        f.FormShow();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        ResimKutusu* k = kutu(f, 0);
        // Stretching starts off and each left click flips it.
        QVERIFY(!k->germe());
        QCOMPARE(k->contextMenuPolicy(), Qt::PreventContextMenu);
        QTest::mouseClick(k, Qt::LeftButton);
        QVERIFY(k->germe());
        QTest::mouseClick(k, Qt::LeftButton);
        QVERIFY(!k->germe());
    }

    // Stepping moves the opener's grid and shows the pictures of the row it reaches.
    void izgaradaAdimlama()
    {
        // K1 has two pictures, K2 one and K3 none, so the page count shows which row the viewer is
        // on.
        resimEkle(QStringLiteral("K1"), QStringLiteral("1.png"), resimVerisi(QSize(3, 3), "PNG", Qt::red));
        resimEkle(QStringLiteral("K1"), QStringLiteral("2.png"), resimVerisi(QSize(3, 3), "PNG", Qt::red));
        resimEkle(QStringLiteral("K2"), QStringLiteral("1.jpg"), resimVerisi(QSize(3, 3), "JPEG", Qt::red));
        Ornek::yukle(*m_izgara, {{{"stok_kodu", "K1"}, {"stok_adi", "Bir"}, {"IMG", 1}},
                                 {{"stok_kodu", "K2"}, {"stok_adi", "İki"}, {"IMG", 1}},
                                 {{"stok_kodu", "K3"}, {"stok_adi", "Üç"}, {"IMG", 0}}});
        QStringList gorulen;
        m_env->responder().onDialog(QStringLiteral("TfrmResim"), [&](QDialog& d) {
            auto& f = static_cast<TfrmResim&>(d);
            // Records the code, the name, the page count and the grid's current row after each
            // step.
            auto kayit = [&] {
                gorulen << QStringLiteral("%1 %2 %3 satır%4")
                               .arg(f.edtKod->text(), f.edtIsim->text())
                               .arg(f.pageResim->count())
                               .arg(m_izgara->view()->currentRowIndex());
            };
            kayit();
            f.btnIleri->click();
            kayit();
            f.btnIleri->click();
            kayit();
            f.btnIleri->click();   // the last row: stays
            kayit();
            f.btnGeri->click();
            kayit();
            return int(QDialog::Accepted);
        });
        GridModel* m = m_izgara->model();
        // Double-clicking the picture cell of row 0 opens the viewer with the grid's rows to step
        // through.
        m_izgara->grdAramaViewCellDblClick(m->index(0, m->columnIndex(m_izgara->grdAramaViewResim)));
        // Trace: K1 with 2 pages on row 0; forward moves the grid to K2; forward reaches K3, shown
        // with 0 pages although it has no pictures; forward at the last row changes nothing; back
        // returns to K2 on row 1.
        QCOMPARE(gorulen, (QStringList{"K1 Bir 2 satır0", "K2 İki 1 satır1", "K3 Üç 0 satır2", "K3 Üç 0 satır2", "K2 İki 1 satır1"}));
        QCOMPARE(m_izgara->view()->currentRowIndex(), 1);   // the grid stays where the viewer left it
    }

    // "Resim Göster" opens the viewer without a dataset: the step buttons do nothing; a row
    // without pictures opens nothing.
    void resimGosterAdimlamaz()
    {
        resimEkle(QStringLiteral("K1"), QStringLiteral("1.png"), resimVerisi(QSize(3, 3), "PNG", Qt::red));
        Ornek::yukle(*m_izgara, {{{"stok_kodu", "K1"}, {"stok_adi", "Bir"}, {"IMG", 1}}, {{"stok_kodu", "K2"}, {"IMG", 0}}});
        QStringList gorulen;
        m_env->responder().onDialog(QStringLiteral("TfrmResim"), [&](QDialog& d) {
            auto& f = static_cast<TfrmResim&>(d);
            f.btnIleri->click();
            // fquery stays null when the viewer is opened from the menu, and the forward click
            // leaves the code at K1 and the grid at row 0.
            gorulen << QStringLiteral("%1 %2 %3").arg(f.edtKod->text()).arg(f.pageResim->count()).arg(f.fquery ? "adım" : "tek");
            return int(QDialog::Accepted);
        });
        m_izgara->mmResimGoster->trigger();
        QCOMPARE(gorulen, QStringList{QStringLiteral("K1 1 tek")});
        QCOMPARE(m_izgara->view()->currentRowIndex(), 0);

        // Row 1 has no pictures and the cleared grid has no row, so neither call opens a viewer
        // and the list keeps its single entry.
        m_izgara->view()->setCurrentIndex(m_izgara->model()->index(1, 0));
        m_izgara->resimGoster();
        m_izgara->temizle();
        m_izgara->resimGoster();
        QCOMPARE(gorulen.size(), 1);
    }

    // ---- OEM page ----

    void oemSayfasi()
    {
        OemNumaralariSayfasi s(m_izgara.get());
        QCOMPARE(s.objectName(), QStringLiteral("tabOemNumaralari"));
        QStringList istekler;
        // Records each order request as code|source.
        m_izgara->setSiparisEkle([&](const QString& kod, const QString& kaynak) { istekler << kod + QLatin1Char('|') + kaynak; });

        s.tabOemNumaralariShow();   // nothing searched: empty headers, nothing asked
        QVERIFY(s.pnlStokKodu->text().isEmpty());
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_GetStokOEM")).isEmpty());

        Ornek::yukle(*m_izgara, {{{"stok_kodu", "ŞAFT-1"}, {"stok_adi", "Şaft Kavrama"}}});
        s.show();   // showing the page reads the list
        QCOMPARE(s.pnlStokKodu->text(), QStringLiteral("ŞAFT-1"));
        QCOMPARE(s.pnlStokAdi->text(), QStringLiteral("Şaft Kavrama"));
        GridModel* m = s.grdOEM->model();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->value(0, QStringLiteral("BILGI")).toString(), QStringLiteral("OEM 111"));
        QCOMPARE(s.grdOEM->view()->column(QStringLiteral("grdOEMViewBILGI"))->caption(), QStringLiteral("Oem Numaraları"));
        const auto cagri = Standin::cagrilar(QStringLiteral("ap_GetStokOEM"));
        QCOMPARE(cagri.size(), 1);
        // The procedure receives the ERP spelling þAFT-1, while the headers show ŞAFT-1.
        QCOMPARE(cagri.first().params.value(QStringLiteral("STOKKODU")).toString(), QString::fromUtf8("þAFT-1"));

        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(s.grdOEM->view(), &enter);
        // Return on the OEM grid asks to order the searched product under its grid spelling, with
        // liste as the source.
        QCOMPARE(istekler, QStringList{QStringLiteral("ŞAFT-1|liste")});

        // After the grid is cleared, showing the page again empties the headers while the list
        // keeps its rows, and Return sends no order.
        m_izgara->temizle();
        s.hide();
        s.show();
        QVERIFY(s.pnlStokKodu->text().isEmpty());
        QVERIFY(s.pnlStokAdi->text().isEmpty());
        QCOMPARE(m->rowCount(), 2);   // the list stays as it was
        QKeyEvent enter2(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(s.grdOEM->view(), &enter2);
        QCOMPARE(istekler.size(), 1);
    }

    // ---- legend ----

    void aciklamaCubugu_data()
    {
        QTest::addColumn<bool>("muadilVarYok");
        QTest::newRow("stok ayrımıyla") << true;
        QTest::newRow("tek muadil") << false;
    }

    void aciklamaCubugu()
    {
        QFETCH(bool, muadilVarYok);
        IkonAciklamalari a;
        QCOMPARE(a.objectName(), QStringLiteral("Panel12"));
        // MuadilVarYok true shows the in-stock and out-of-stock panels and hides pnlMuadilT; false
        // does the reverse.
        m_profil->MuadilVarYok = muadilVarYok;
        m_profil->FP_GridKmpColor = QColor(1, 2, 3);
        a.sirketAyarlariniUygula(*m_profil);
        QCOMPARE(!a.pnlMuadilK->isHidden(), muadilVarYok);
        QCOMPARE(!a.pnlMuadilY->isHidden(), muadilVarYok);
        QCOMPARE(!a.pnlMuadilT->isHidden(), !muadilVarYok);
        QCOMPARE(a.pnlMuadilY->toolTip(), QStringLiteral("Muadili var Stokta mevcut değil"));
        QCOMPARE(a.pnlMuadilK->toolTip(), QStringLiteral("Muadili var Stokta mevcut"));
        QCOMPARE(a.pnlKampanya->palette().color(QPalette::Window), QColor(1, 2, 3));
        // The hint text comes from the grid's own stokDurumIpucu, so the legend and the grid show
        // the same text.
        QCOMPARE(a.lblStokDurumInfoArayiniz->text(), AramaIzgarasi::stokDurumIpucu(QStringLiteral("3ARA"), false));
    }

    // ---- representative card ----

    void temsilciKarti()
    {
        TemsilciKarti k;
        QCOMPARE(k.objectName(), QStringLiteral("grpTemsilci"));
        QVERIFY(k.isHidden());
        // An unknown code returns false and leaves the card hidden; a known code fills the card
        // and shows it.
        QVERIFY(!k.yukle(QStringLiteral("99")));
        QVERIFY(k.isHidden());
        QVERIFY(k.yukle(QStringLiteral("01")));
        QVERIFY(!k.isHidden());
        QCOMPARE(k.lblTemsilciAdi->text(), QStringLiteral("Murat Yılmaz"));
        QCOMPARE(k.lblTemsilciCep->text(), QStringLiteral("0532 000 00 01"));
        QCOMPARE(k.lblTemsilciMail->text(), QStringLiteral("murat.yilmaz@veltra-otomotiv.com.tr"));

        QList<QUrl> acilan;
        // The opener is replaced by a recorder so no browser starts, and it is reset right after
        // the click because the recorder holds a local list by reference.
        TemsilciKarti::tarayiciAcici = [&](const QUrl& u) {
            acilan << u;
            return true;
        };
        k.cxImage2->click();
        TemsilciKarti::tarayiciAcici = {};
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(acilan.first().scheme(), QStringLiteral("https"));
        // The card's mobile number 0532 000 00 01 becomes the phone value 905320000001.
        QCOMPARE(QUrlQuery(acilan.first()).queryItemValue(QStringLiteral("phone")), QStringLiteral("905320000001"));
    }

    void mesajAdresi_data()
    {
        QTest::addColumn<QString>("cep");
        QTest::addColumn<QString>("telefon");   // empty: no address
        // Example: "0532 111 22 33" loses its spaces and gets a 9 in front, giving 905321112233;
        // an empty or spaces-only number gives no address.
        QTest::newRow("boşluklu") << "0532 111 22 33" << "905321112233";
        QTest::newRow("bitişik") << "05321112233" << "905321112233";
        QTest::newRow("boş") << "" << "";
        QTest::newRow("yalnız boşluk") << "   " << "";
        // The & and = stay inside the one phone value instead of starting a new query item, which
        // the single-item check below confirms.
        QTest::newRow("sorgu karakterli") << "0532&x=1" << "90532&x=1";
    }

    void mesajAdresi()
    {
        QFETCH(QString, cep);
        QFETCH(QString, telefon);
        const QUrl u = TemsilciKarti::mesajAdresi(cep);
        // An empty expected phone means mesajAdresi must return an invalid URL.
        if (telefon.isEmpty()) {
            QVERIFY(!u.isValid());
            return;
        }
        const QUrlQuery q(u);
        QCOMPARE(q.queryItems(QUrl::FullyDecoded).size(), 1);
        QCOMPARE(q.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded), telefon);
    }

    void yalnizWebAdresiAcilir()
    {
        QList<QUrl> acilan;
        TemsilciKarti::tarayiciAcici = [&](const QUrl& u) {
            acilan << u;
            return true;
        };
        // The file and javascript addresses return false and never reach the opener; the http
        // address is handed on, so the opener sees exactly one call.
        QVERIFY(!TemsilciKarti::webAdresiAc(QUrl(QStringLiteral("file:///etc/passwd"))));
        QVERIFY(!TemsilciKarti::webAdresiAc(QUrl(QStringLiteral("javascript:alert(1)"))));
        QVERIFY(TemsilciKarti::webAdresiAc(QUrl(QStringLiteral("http://ornek.test/a"))));
        // Reset again because the recorder refers to this test's local list.
        TemsilciKarti::tarayiciAcici = {};
        QCOMPARE(acilan.size(), 1);
    }
};

QTEST_MAIN(TstUrunDetay)
#include "tst_urundetay.moc"
