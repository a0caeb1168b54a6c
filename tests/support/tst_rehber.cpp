// The lookup window and its kinds on the stand-in: each kind's caption, source, fields and key,
// searching with Turkish letters and apostrophes, typed text kept out of the statement, the
// restriction lines of the login, and choosing or cancelling with the mouse and the keyboard.
#include "KurulumGereksinimi.h"
#include "TestOrtami.h"

#include "base/DialogResponder.h"
#include "base/Query.h"
#include "support/grid/ExcelExport.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/rehber/TBaseRehberForm.h"
#include "support/rehber/TRehber.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Appended as it stands after the kind's "where 1=1", so it starts with a space and AND. Its two
// apostrophes are counted by the quote check in yazilanMetinSorguyuDegistirmez.
const QString PlasiyerKisit = QStringLiteral(" AND PLASIYER_KODU='01'");

// Every value of one field of the result, reading the rows not yet read.
QStringList sonuc(TBaseRehberForm& f, const QString& alan)
{
    // Values are read by field name rather than column position, so the result does not depend on
    // the order the grid shows its columns in.
    GridModel* m = f.grdRehberTableView->gridModel();
    // The model loads rows in batches, so rowCount alone would cover only the rows read so far.
    // plasiyerKisiti sets a batch of 2 and relies on this to see the whole result.
    m->fetchAll();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->value(r, alan).toString();
    return out;
}

// One column of a statement run straight on the stand-in, for comparison.
QStringList sorgu(const QString& sql)
{
    // The expected side of a comparison. Only the first column of each row is kept, so a statement
    // like "select min(stok_kodu) ..." gives a one-item list.
    Query q;
    q.sql(sql);
    QStringList out;
    // value(0) on an empty list gives an empty string. That is what turlerinAyarlari compares
    // against when the statement finds nothing.
    for (q.open(); !q.eof(); q.next())
        out << q.value(q.columns().first()).toString();
    return out;
}

// Runs a statement that returns no rows. It is used for the seed data in initTestCase.
void ekle(const QString& sql)
{
    Query q;
    q.sql(sql);
    q.exec();
}

// Configures the form through the same factory, TRehber::Ayarla, that the screens use, but without
// the modal helper, so a test can type, click and read it directly.
std::unique_ptr<TBaseRehberForm> pencere(TRehberListType tur, const QStringList& kisit = {}, QWidget* parent = nullptr)
{
    // The unique_ptr owns the form even when a parent is given. In pencereDuzeni the main window
    // is declared first, so the form is destroyed before its parent.
    auto f = std::make_unique<TBaseRehberForm>(parent);
    TRehber::Ayarla(*f, tur, kisit);
    return f;
}

} // namespace

// All tests share one environment and the rows seeded in initTestCase. The customer codes B1001 to
// B1005 and their names, towns and salespeople are the ones every expectation below is written
// against.
class TstRehber : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_env;

private slots:
    void initTestCase()
    {
        // Made once for the whole test case, before the seed statements that need its database.
        m_env = std::make_unique<TestOrtami>();
        // Baskets and orders, so that every kind has rows.
        ekle(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, netfiyat, kayit_tarihi) values"
                            " ('B1001','A1',2,10,'2026-03-01 10:00:00'), ('B1001','A2',1,5.5,'2026-03-02 11:00:00'),"
                            " ('B1005','A3',3,4,'2026-03-03 09:00:00')"));
        // Only 5003 ('H') and 5004 ('X') lack an entegre_no. siraTersTarih expects exactly these
        // two as pending orders, newest first: 5004 on 02-20 before 5003 on 02-10. It also expects
        // 5002 (02-15) before 5001 (02-01) for the approved ones.
        ekle(QStringLiteral("insert into tb_siparis (siparis_no, cari_kodu, tarih, onaylanmis, entegre_no) values"
                            " (5001,'B1001','2026-02-01 10:00:00','E','VLT000000005001'),"
                            " (5002,'B1004','2026-02-15 10:00:00','E','VLT000000005002'),"
                            " (5003,'B1005','2026-02-10 10:00:00','H',NULL),"
                            " (5004,'B1002','2026-02-20 10:00:00','X',NULL)"));
    }

    void cleanupTestCase()
    {
        // Drops the environment after the last test, while the application object still exists.
        m_env.reset();
    }

    void cleanup()
    {
        // Runs after every test function. Dialog handlers registered with onDialog are cleared so
        // that one test's handler cannot answer another test's window.
        m_env->responder().clear();
        // excelAktar points the export at a temporary file. The provider is reset here so that
        // later tests do not write to a directory that no longer exists.
        ExcelExport::fileNameProvider = nullptr;
    }

    // Each kind as the factory sets it up, opened through the modal helper, searched with all
    // boxes empty on the stand-in and chosen with Enter: the key of the first row comes back.
    void turlerinAyarlari_data()
    {
        // The "alanlar" text uses the form "field|caption|width;..." and is checked both against
        // the search labels and against the grid columns.
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QString>("donen");
        QTest::addColumn<QString>("alanlar");
        QTest::addColumn<QString>("sira");
        QTest::addColumn<QString>("odak");
        QTest::addColumn<int>("genislik");
        // A leading "select " marks a statement whose first value is the expected key.
        QTest::addColumn<QString>("ilkAnahtar");   // a key, or a statement giving it; empty: any

        // rbCari is sorted by cari_kod, so the lowest code, B1001, is the first row Enter chooses.
        QTest::newRow("rbCari") << int(rbCari) << "Cari Rehber" << "VW_CARIBAKIYE where 1=1" << "cari_kod"
            << "cari_kod|Cari Kodu|120;cari_isim|Cari İsim|200;tel1|Telefon|80;il|İl|80;ilce|İlçe|80;BAKIYE_R|Bakiye|100;"
               "PLASIYER_KODU|Pls Kodu|60;Kosul_Kodu|Koşul Kodu|60;GRUBU|Grup Kodu|60"
            << "cari_kod" << "cari_isim" << 1080 << "B1001";
        // No focus field is set for this kind. The expected key is read from the table itself,
        // since the stock codes come from the environment.
        QTest::newRow("rbStok") << int(rbStok) << "Stok Rehber" << "vw_liste where 1=1" << "stok_kodu"
            << "stok_kodu|Stok Kodu|80;stok_adi|Stok Adı|200;grup_kodu|Grup Kodu|80;kod_1|Kod 1|80;kod_2|Kod 2|80"
            << "stok_kodu" << "" << 800 << "select min(stok_kodu) from tb_stoksabit";
        // B1001 has two basket lines from initTestCase, so it appears in the open-basket source.
        // By code order it comes before B1005.
        QTest::newRow("rbPlsAcikSepet") << int(rbPlsAcikSepet) << "Plasiyer Açık Sepet Rehberi" << "vw_pls_aciksepet where 1=1"
            << "cari_kodu"
            << "cari_kodu|Cari Kod|100;cari_isim|Cari İsim|400;ilce|ilçe|100;il|İl|100;PLASIYER_KODU|Pls Kodu|40;"
               "KALEMADET|Adedi|40;TUTAR|Tutarı|60"
            << "cari_kodu" << "" << 1100 << "B1001";
        QTest::newRow("rbTumAcikSepet") << int(rbTumAcikSepet) << "Tüm Plasiyer Açık Sepet Rehberi" << "vw_pls_aciksepet where 1=1"
            << "cari_kodu"
            << "cari_kodu|Cari Kod|80;cari_isim|Cari İsim|300;ilce|ilçe|100;il|İl|100;PLASIYER_KODU|Pls Kodu|40;"
               "KALEMADET|Adedi|40;TUTAR|Tutarı|60"
            << "cari_kodu" << "" << 950 << "B1001";
        QTest::newRow("rbMusteriAcikSepet") << int(rbMusteriAcikSepet) << "Tüm Açık Sepet Rehberi"
            << "vw_musteri_aciksepet where 1=1" << "cari_kodu"
            << "cari_kodu|Cari Kod|80;cari_isim|Cari İsim|300;ilce|ilçe|100;il|İl|100;PLASIYER_KODU|Pls Kodu|60;"
               "GRUBU|Grup Kodu|60;KAYITTARIH|Son Ekleme|80;KALEMADET|Adedi|40;TUTAR|Tutarı|70"
            << "cari_kodu" << "" << 1120 << "B1001";
        // Sorted by TARIH DESC, so 5004, the latest pending order, is first.
        QTest::newRow("rbBekleyenSip") << int(rbBekleyenSip) << "Bekleyen Sipariş Rehberi" << "VW_SIPARIS_TESLIM where 1=1"
            << "sipno" << "sipno|Sipariş No|120;cari_kod|Cari Kodu|100;cari_isim|Cari İsim|220;Tarih|Tarih|100"
            << "TARIH DESC" << "Tarih" << 700 << "5004";
        // The key is entegre_no. VLT000000005002 is dated after VLT000000005001, so it heads the
        // descending order.
        QTest::newRow("rbMusteriSiparis") << int(rbMusteriSiparis) << "Müşteri Sipariş Rehberi"
            << "VW_MUSTERI_SIPARIS where 1=1" << "FATIRS_NO"
            << "FATIRS_NO|Sipariş No|120;CARI_KOD|Cari Kodu|100;CARI_ISIM|Cari İsim|220;TARIH|Tarih|100"
            << "TARIH DESC" << "TARIH" << 700 << "VLT000000005002";
        QTest::newRow("rbMuadil") << int(rbMuadil) << "Muadil Rehberi" << "vw_liste where 1=1" << "MUADIL_GRUP"
            << "stok_kodu|Stok Kodu|80;stok_adi|Stok Adı|200;grup_kodu|Grup Kodu|80;kod_1|Kod 1|80;kod_2|Kod 2|80;"
               "MUADIL_GRUP|Muadil Grup|80"
            << "MUADIL_GRUP" << "stok_adi" << 800 << "select min(muadil_grup) from tb_stoksabit";
        QTest::newRow("rbTamamlayici") << int(rbTamamlayici) << "Tamamlayıcı Rehberi" << "TB_TAMAMLAYICI_URUN WHERE 1=1"
            << "TAMAMLAYICI_ID" << "TAMAMLAYICI_ID|Tamamlayıcı ID|100;ACIKLAMA|Tamamlayıcı Grubu|300"
            << "TAMAMLAYICI_ID" << "ACIKLAMA" << 500 << "1";
        QTest::newRow("rbMusteri") << int(rbMusteri) << "Cari Rehber" << "VW_CARI where 1=1" << "cari_kod"
            << "cari_kod|Cari Kodu|80;cari_isim|Cari İsim|200;KOSUL_KODU|Koşul Kodu|80"
            << "cari_kod" << "cari_isim" << 580 << "B1001";
        // No sort field is given and the key is left empty, so any non-empty brand is accepted as
        // the first key.
        QTest::newRow("rbMarka") << int(rbMarka) << "Marka Rehberi" << "VW_MARKA where 1=1" << "MARKA"
            << "MARKA|MARKA|300" << "" << "MARKA" << 700 << "";
    }

    void turlerinAyarlari()
    {
        QFETCH(int, tur);
        QFETCH(QString, baslik);
        QFETCH(QString, kaynak);
        QFETCH(QString, donen);
        QFETCH(QString, alanlar);
        QFETCH(QString, sira);
        QFETCH(QString, odak);
        QFETCH(int, genislik);
        QFETCH(QString, ilkAnahtar);

        // Everything is gathered inside the handler and compared only after RehberCreate returns.
        // QCOMPARE and QVERIFY return from the enclosing function, and the handler has to return
        // an int.
        struct Gorulen {
            QString baslik, kaynak, donen, sira, odak, kisit;
            QSize boyut;
            QStringList alanlar, etiketler, kolonlar, yerler, eksikAlanlar;
            int satir = 0;
            QString ilk;
            bool sqlDogru = false;
        } g;
        // The handler is matched by the form's object name. It returns d.result() after Enter, so
        // the helper receives what the form itself decided.
        m_env->responder().onDialog(QStringLiteral("TBaseRehberForm"), [&g](QDialog& d) {
            auto& f = static_cast<TBaseRehberForm&>(d);
            g.baslik = f.windowTitle();
            g.kaynak = f.TableName;
            g.donen = f.ReturnField;
            g.sira = f.SortField;
            g.odak = f.FocusControlName;
            g.kisit = f.fKisit;
            g.boyut = f.size();
            // Each search field has a label named "Label"+field in the left panel and a grid
            // column named "grdRehberTableView"+field. A missing one is recorded as "<yok>".
            for (const QString& a : f.alanlar()) {
                const auto* etiket = f.pnlLeft->findChild<QLabel*>(QStringLiteral("Label") + a);
                const GridColumn* c = f.grdRehberTableView->column(QStringLiteral("grdRehberTableView") + a);
                const int p = int(g.alanlar.size());
                g.alanlar << a;
                g.etiketler << (etiket ? etiket->text() : QStringLiteral("<yok>"));
                g.kolonlar << (c ? QStringLiteral("%1|%2|%3").arg(c->field(), c->caption()).arg(c->width()) : QStringLiteral("<yok>"));
                // Fields are stacked 44 pixels apart: the label at y 40+44p and the box 18 pixels
                // lower. For the third field (p=2) that is a label at y 128 and a box at y 146.
                // The box must start empty.
                const bool yer = etiket && etiket->geometry() == QRect(1, 40 + 44 * p, 175, 22)
                    && f.alan(a)->geometry() == QRect(2, 58 + 44 * p, 173, 25) && f.alan(a)->text().isEmpty();
                g.yerler << (yer ? QStringLiteral("ok") : a);
            }
            d.show();
            // Searches with every box empty, so the whole source comes back in the kind's order.
            f.Bul();
            const GridModel* m = f.grdRehberTableView->gridModel();
            // Any search field the source does not return is listed, so the failure names the
            // column.
            for (const QString& a : f.alanlar())
                if (!m->hasField(a))
                    g.eksikAlanlar << a;
            g.satir = m->rowCount();
            g.ilk = m->value(0, f.ReturnField).toString();
            // For rbMarka this must begin "select MARKA from VW_MARKA where 1=1". The fields are
            // joined by bare commas in the order they were created.
            g.sqlDogru = f.SonSql().startsWith(QStringLiteral("select ") + f.alanlar().join(QLatin1Char(','))
                                               + QStringLiteral(" from ") + f.TableName);
            // Enter on the grid chooses the current row, which is row 0 after the search. That is
            // why the chosen key equals g.ilk.
            QTest::keyClick(f.grdRehberTableView, Qt::Key_Return);
            return d.result();
        });
        const QString secilen = TRehber::RehberCreate(TRehberListType(tur), true);
        // The responder gathers the problems it met while answering the dialog. Empty text means
        // the handler ran as expected.
        QVERIFY2(m_env->responder().problems().isEmpty(), qPrintable(m_env->responder().problems()));

        QCOMPARE(g.baslik, baslik);
        QCOMPARE(g.kaynak, kaynak);
        QCOMPARE(g.donen, donen);
        QCOMPARE(g.sira, sira);
        QCOMPARE(g.odak, odak);
        // No restriction lines were passed, so the form must carry none.
        QCOMPARE(g.kisit, QString());
        // Only the width differs by kind; every kind opens at the same IlkYukseklik height.
        QCOMPARE(g.boyut, QSize(genislik, TBaseRehberForm::IlkYukseklik));
        QStringList beklenenAlanlar, beklenenEtiketler;
        for (const QString& t : alanlar.split(QLatin1Char(';'))) {
            beklenenAlanlar << t.section(QLatin1Char('|'), 0, 0);
            // Captions are shown with two leading spaces.
            beklenenEtiketler << QStringLiteral("  ") + t.section(QLatin1Char('|'), 1, 1);
        }
        QCOMPARE(g.alanlar, beklenenAlanlar);
        QCOMPARE(g.etiketler, beklenenEtiketler);
        // Columns are rendered in the same "field|caption|width" form, so the test data splits
        // straight into the expected list.
        QCOMPARE(g.kolonlar, alanlar.split(QLatin1Char(';')));
        QCOMPARE(g.yerler, QStringList(g.alanlar.size(), QStringLiteral("ok")));
        // A focus field, when set, must be one of the search boxes so that it can take the cursor.
        if (!odak.isEmpty())
            QVERIFY(beklenenAlanlar.contains(odak));

        // The stand-in source has every column of the kind, and the search returns rows.
        QVERIFY(g.sqlDogru);
        QCOMPARE(g.eksikAlanlar, QStringList());
        QVERIFY(g.satir > 0);
        QVERIFY(!g.ilk.isEmpty());
        // The helper's return value must be the key of the first row that Enter chose.
        QCOMPARE(secilen, g.ilk);
        if (ilkAnahtar.startsWith(QLatin1String("select ")))
            QCOMPARE(secilen, sorgu(ilkAnahtar).value(0));
        else if (!ilkAnahtar.isEmpty())
            QCOMPARE(secilen, ilkAnahtar);
    }

    void pencereDuzeni()
    {
        QMainWindow ana;
        QPalette p = ana.palette();
        // The form is later expected to show this same window colour as its parent main window.
        p.setColor(QPalette::Window, QColor(12, 34, 56));
        ana.setPalette(p);
        ana.resize(1200, 800);
        ana.show();
        auto f = pencere(rbCari, {}, &ana);
        QCOMPARE(f->objectName(), QStringLiteral("TBaseRehberForm"));
        QCOMPARE(f->pnlLeft->width(), TBaseRehberForm::SolPanelGenisligi);
        QCOMPARE(f->btnBul->text(), QStringLiteral("Bul"));
        QCOMPARE(f->btnBul->parentWidget(), f->pnlLeft);
        // The first caption starts at y 40 (see the layout rule in turlerinAyarlari), so the
        // button must end above it.
        QVERIFY(f->btnBul->geometry().bottom() < 40);   // above the first caption
        QVERIFY(f->btnBul->isDefault());
        QCOMPARE(f->btnEvet->text(), QStringLiteral("Tamam"));
        QCOMPARE(f->btnHayir->text(), QStringLiteral("İptal"));
        QCOMPARE(f->findChild<Grid*>(QStringLiteral("grdRehber")), f->grdRehber);
        QCOMPARE(f->findChild<GridView*>(QStringLiteral("grdRehberTableView")), f->grdRehberTableView);
        QCOMPARE(f->mmRehper->objectName(), QStringLiteral("mmRehper"));
        QCOMPARE(f->mmRehper->text(), QStringLiteral("Excel'e Aktar"));
        // The export action is reached through the grid's context menu, not through a separate
        // button.
        QVERIFY(f->grdRehberTableView->popupMenu()->actions().contains(f->mmRehper));

        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        // The longest field list still fits: the last box ends inside the window.
        QVERIFY(f->alan(QStringLiteral("GRUBU"))->geometry().bottom() < f->pnlLeft->height());
        QCOMPARE(f->palette().color(QPalette::Window), QColor(12, 34, 56));
        // cari_isim is rbCari's FocusControlName, so the cursor starts there.
        QCOMPARE(f->focusWidget(), f->alan(QStringLiteral("cari_isim")));
    }

    // Typed text with Turkish letters, in either spelling, and with apostrophes finds its rows.
    void arama_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("metin");
        // Each expected value is the typed text converted to the ERP's spelling and wrapped in %
        // for a LIKE match.
        QTest::addColumn<QString>("parametre");   // the value bound: the ERP's spelling inside %…%
        QTest::addColumn<QStringList>("icinde");
        QTest::addColumn<QStringList>("disinda");

        // The four customers whose names are not the one searched for; most rows expect none of
        // them.
        const QStringList digerleri{"B1001", "B1002", "B1003", "B1004"};
        // Lowercase, uppercase, the plain-letter spelling and the ERP spelling each find the same
        // customer, B1005.
        QTest::newRow("şiş") << "cari_isim" << "şiş" << "%ÞiÞ%" << QStringList{"B1005"} << digerleri;
        QTest::newRow("ŞİŞLİ") << "cari_isim" << "ŞİŞLİ" << "%þÝþLÝ%" << QStringList{"B1005"} << digerleri;
        QTest::newRow("sisli") << "cari_isim" << "sisli kardes" << "%sisli kardes%" << QStringList{"B1005"} << digerleri;
        QTest::newRow("ERP spelling") << "cari_isim" << "þÝþLÝ" << "%þÝþLÝ%" << QStringList{"B1005"} << digerleri;
        QTest::newRow("O'NEIL") << "cari_isim" << "O'NEIL" << "%O'NEIL%" << QStringList{"B1004"}
                                << QStringList{"B1001", "B1002", "B1003", "B1005"};
        // Lowercase text with an apostrophe still finds B1004, whose name is stored in capitals.
        // The apostrophe is sent as part of the bound value.
        QTest::newRow("o'neil oto") << "cari_isim" << "o'neil oto" << "%o'neil oto%" << QStringList{"B1004"}
                                    << QStringList{"B1005"};
        QTest::newRow("ümraniye") << "ilce" << "ümraniye" << "%ümraniye%" << QStringList{"B1005"} << digerleri;
        // A field other than the name: both customers in this town are expected.
        QTest::newRow("il istanbul") << "il" << "istanbul" << "%istanbul%" << QStringList{"B1001", "B1005"}
                                     << QStringList{"B1002", "B1003", "B1004"};
        // Dotless ı is expected to match the two customers whose names contain "yıldız".
        QTest::newRow("ı") << "cari_isim" << "yıldız" << "%yýldýz%" << QStringList{"B1001", "B1003"}
                                 << QStringList{"B1002", "B1004", "B1005"};
    }

    void arama()
    {
        QFETCH(QString, alan);
        QFETCH(QString, metin);
        QFETCH(QString, parametre);
        QFETCH(QStringList, icinde);
        QFETCH(QStringList, disinda);

        // Every row searches rbCari, whose fields in order are cari_kod, cari_isim, tel1, il and
        // ilce.
        auto f = pencere(rbCari);
        f->alan(alan)->setText(metin);
        f->Bul();
        const QStringList kodlar = sonuc(*f, QStringLiteral("cari_kod"));
        for (const QString& k : icinde)
            QVERIFY2(kodlar.contains(k), qPrintable(k + QStringLiteral(" yok: ") + kodlar.join(QLatin1Char(','))));
        for (const QString& k : disinda)
            QVERIFY2(!kodlar.contains(k), qPrintable(k));

        // The text travels as a bound value in the ERP's spelling, never inside the statement.
        const int sira = int(f->alanlar().indexOf(alan));
        const QString ad = QStringLiteral("p%1").arg(sira);
        // Exactly one parameter is bound, because every other box is empty.
        QCOMPARE(f->SonParametreler(), (QVariantMap{{ad, parametre}}));
        // Both the column and the bound value pass through af_EngChange, so spelling differences
        // are removed on both sides before LIKE compares them.
        QVERIFY(f->SonSql().contains(QStringLiteral(" and dbo.af_EngChange(%1,'') LIKE dbo.af_EngChange(:%2,'')").arg(alan, ad)));
        // Neither the typed text nor its converted form may appear in the statement itself. The
        // check ignores case.
        QVERIFY(!f->SonSql().contains(metin, Qt::CaseInsensitive));
        // mid strips the % signs: "%O'NEIL%" gives "O'NEIL".
        QVERIFY(!f->SonSql().contains(parametre.mid(1, parametre.size() - 2), Qt::CaseInsensitive));
    }

    void aramaIkiKutu()
    {
        auto f = pencere(rbCari);
        f->alan(QStringLiteral("il"))->setText(QStringLiteral("İSTANBUL"));
        f->alan(QStringLiteral("cari_isim"))->setText(QStringLiteral("yıldız"));
        f->Bul();
        const QStringList kodlar = sonuc(*f, QStringLiteral("cari_kod"));
        QVERIFY(kodlar.contains(QStringLiteral("B1001")));
        QVERIFY(!kodlar.contains(QStringLiteral("B1005")));   // İstanbul, but another name
        QVERIFY(!kodlar.contains(QStringLiteral("B1003")));   // the name, but Ankara
        // Only filled boxes add parameters. il and cari_isim are the second and fourth fields, so
        // the keys are p1 and p3.
        QCOMPARE(f->SonParametreler().keys(), (QStringList{"p1", "p3"}));
    }

    // Text that would change the statement if it were pasted in finds nothing and changes nothing.
    void yazilanMetinSorguyuDegistirmez_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("metin");
        // Each text closes a quote or a bracket and then adds SQL of its own; the test expects it
        // to be taken only as a search value.
        QTest::newRow("or 1=1") << "cari_isim" << "' OR 1=1 --";
        QTest::newRow("closing paren") << "cari_isim" << "x','') OR 1=1 OR dbo.af_EngChange('";
        QTest::newRow("delete") << "cari_kod" << "'; DELETE FROM tb_carisabit; --";
        QTest::newRow("union") << "il" << "' UNION SELECT cari_kod,cari_isim,1,1,1,1,1,1,1 FROM tb_carisabit --";
    }

    void yazilanMetinSorguyuDegistirmez()
    {
        QFETCH(QString, alan);
        QFETCH(QString, metin);
        // A snapshot of all customer codes, compared again at the end to show that no statement
        // deleted or changed rows.
        const QStringList once = sorgu(QStringLiteral("select cari_kod from tb_carisabit order by cari_kod"));
        // Run once with the salesperson's restriction line and once without, because the line is
        // the part of the statement that is written into it directly.
        for (const QStringList& kisit : {QStringList{PlasiyerKisit}, QStringList{}}) {
            auto f = pencere(rbCari, kisit);
            f->alan(alan)->setText(metin);
            f->Bul();
            // A search that finds nothing still leaves an open, empty result rather than failing.
            QVERIFY(f->sonucAcik());
            QCOMPARE(sonuc(*f, QStringLiteral("cari_kod")), QStringList());
            QVERIFY(!f->SonSql().contains(QStringLiteral("1=1 --")));
            QVERIFY(!f->SonSql().contains(metin));
            // Without a restriction the statement holds four apostrophes, from the two ''
            // arguments of af_EngChange. PlasiyerKisit adds two more, for six.
            QCOMPARE(f->SonSql().count(QLatin1Char('\'')), 4 + int(kisit.join(QString()).count(QLatin1Char('\''))));
            // The bound value is expected to be the typed text wrapped in %, with nothing escaped
            // or removed.
            QCOMPARE(f->SonParametreler().value(QStringLiteral("p%1").arg(f->alanlar().indexOf(alan))).toString(),
                     QStringLiteral("%") + metin + QStringLiteral("%"));
        }
        // The table matches its state from before the loop.
        QCOMPARE(sorgu(QStringLiteral("select cari_kod from tb_carisabit order by cari_kod")), once);
    }

    // A field name is part of the statement, so only plain column names are accepted.
    void alanAdiDuzOlmali()
    {
        // A field name goes into the statement as it stands, so the form rejects names that are
        // not plain. A rejected name must leave fPos and the field list unchanged.
        TBaseRehberForm f;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 f.TextEditCreate(QStringLiteral("cari_kod) or 1=1 --"), QStringLiteral("X"), 80));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, f.TextEditCreate(QString(), QStringLiteral("X"), 80));
        // Neither rejected call took a position, so the next accepted field is placed first.
        QCOMPARE(f.fPos, 0);
        QCOMPARE(f.alanlar(), QStringList());
        f.TextEditCreate(QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 80);
        QCOMPARE(f.fPos, 1);
    }

    // The salesperson's restriction line keeps other salespeople's customers out, with and
    // without typed text; with every box empty the whole restricted source comes in the kind's
    // order, also past the first batch of rows.
    void plasiyerKisiti()
    {
        // The expected list comes from a direct query on the table, using the same restriction and
        // order.
        const QStringList beklenen =
            sorgu(QStringLiteral("select cari_kod from tb_carisabit where plasiyer_kodu='01' order by cari_kod"));
        // At least four rows, so that a batch size of 2 needs more than one fetch.
        QVERIFY(beklenen.size() >= 4);
        QVERIFY(!beklenen.contains(QStringLiteral("B1005")));
        {
            auto f = pencere(rbCari, {PlasiyerKisit});
            QCOMPARE(f->fKisit, PlasiyerKisit);
            // Makes the first Bul load only two rows, so that canFetchMore is true before sonuc
            // reads the rest.
            f->grdRehberTableView->gridModel()->setBatchSize(2);
            f->Bul();
            // The restriction line comes after the kind's source and before the ORDER BY, which
            // starts on a new line.
            QVERIFY(f->SonSql().endsWith(PlasiyerKisit + QStringLiteral("\n ORDER BY cari_kod")));
            QCOMPARE(f->grdRehberTableView->gridModel()->rowCount(), 2);
            QVERIFY(f->grdRehberTableView->gridModel()->canFetchMore());
            QCOMPARE(sonuc(*f, QStringLiteral("cari_kod")), beklenen);
            // Every row of the restricted result belongs to salesperson 01.
            QCOMPARE(sonuc(*f, QStringLiteral("PLASIYER_KODU")), QStringList(beklenen.size(), QStringLiteral("01")));
        }
        {
            // B1005 (ŞİŞLİ) belongs to another salesperson, so the restriction keeps it out even
            // though the name matches.
            auto f = pencere(rbCari, {PlasiyerKisit});
            f->alan(QStringLiteral("cari_isim"))->setText(QStringLiteral("şişli"));
            f->Bul();
            QCOMPARE(sonuc(*f, QStringLiteral("cari_kod")), QStringList());
            // The same window searches again, so a second Bul replaces the first result.
            f->alan(QStringLiteral("cari_isim"))->setText(QStringLiteral("oto"));
            f->Bul();
            const QStringList kodlar = sonuc(*f, QStringLiteral("cari_kod"));
            QVERIFY(kodlar.contains(QStringLiteral("B1004")));
            for (const QString& k : kodlar)
                QVERIFY2(beklenen.contains(k), qPrintable(k));
        }
        {
            // Several lines are appended one after the other.
            const QStringList satirlar{PlasiyerKisit, QStringLiteral(" AND il='İSTANBUL'")};
            auto f = pencere(rbCari, satirlar);
            QCOMPARE(f->fKisit, satirlar.join(QString()));
            f->Bul();
            const QStringList kodlar = sonuc(*f, QStringLiteral("cari_kod"));
            QVERIFY(kodlar.contains(QStringLiteral("B1001")));
            for (const QString& k : kodlar)
                QVERIFY2(beklenen.contains(k), qPrintable(k));
            QCOMPARE(sonuc(*f, QStringLiteral("il")), QStringList(kodlar.size(), QStringLiteral("İSTANBUL")));
        }
    }

    void siraTersTarih()
    {
        // From the orders seeded in initTestCase: the two pending orders, newest first.
        auto f = pencere(rbBekleyenSip);
        f->Bul();
        QCOMPARE(sonuc(*f, QStringLiteral("sipno")), (QStringList{"5004", "5003"}));
        auto g = pencere(rbMusteriSiparis);
        g->Bul();
        QCOMPARE(sonuc(*g, QStringLiteral("FATIRS_NO")), (QStringList{"VLT000000005002", "VLT000000005001"}));
        // 5002 belongs to B1004, so the first row carries that customer's name, apostrophe and
        // Turkish letters intact.
        QCOMPARE(sonuc(*g, QStringLiteral("CARI_ISIM")).value(0), QStringLiteral("O'NEIL OTO İTHALAT"));
    }

    void cariBakiye()
    {
        auto f = pencere(rbCari);
        f->Bul();
        const QStringList kodlar = sonuc(*f, QStringLiteral("cari_kod"));
        const QStringList bakiye = sonuc(*f, QStringLiteral("BAKIYE_R"));
        // Each balance is found by its customer's row, since the rows come in code order, not
        // balance order.
        QCOMPARE(bakiye.value(kodlar.indexOf(QStringLiteral("B1001"))).toDouble(), 4340.75);
        QCOMPARE(bakiye.value(kodlar.indexOf(QStringLiteral("B1003"))).toDouble(), 640.0);
        QCOMPARE(bakiye.value(kodlar.indexOf(QStringLiteral("B1005"))).toDouble(), 0.0);
        QCOMPARE(sonuc(*f, QStringLiteral("GRUBU")).value(kodlar.indexOf(QStringLiteral("B1003"))), QStringLiteral("G1001"));
    }

    // Sibling accounts: the restriction line quotes the group code with its apostrophes doubled.
    void ayniCariKisiti()
    {
        // Apostrophes are doubled and the whole value is quoted; an empty value gives two quotes.
        QCOMPARE(SqlMetni(QStringLiteral("O'NEIL")), QStringLiteral("'O''NEIL'"));
        QCOMPARE(SqlMetni(QString()), QStringLiteral("''"));
        QCOMPARE(TRehber::AyniCariKisit(QStringLiteral("G1001")), QStringLiteral(" and AYNICARI='G1001'"));
        {
            auto f = pencere(rbMusteri, {TRehber::AyniCariKisit(QStringLiteral("G1001"))});
            f->Bul();
            // G1001 groups B1001 and B1003, the two customers expected as siblings.
            QCOMPARE(sonuc(*f, QStringLiteral("cari_kod")), (QStringList{"B1001", "B1003"}));
        }
        {
            // After doubling, the apostrophes stay inside one literal, so the line asks for a
            // group with that odd name and finds none.
            auto f = pencere(rbMusteri, {TRehber::AyniCariKisit(QStringLiteral("x' OR 'a'='a"))});
            f->Bul();
            QCOMPARE(sonuc(*f, QStringLiteral("cari_kod")), QStringList());
        }
    }

    // "Tamam" without a result, or on an empty one, leaves the window open with nothing chosen.
    void bosSonuctaTamam()
    {
        // The restriction line is set, but nothing has been searched yet.
        auto f = pencere(rbCari, {PlasiyerKisit});
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        // With no result, "Tamam" does nothing: the window stays open and Sec reports no choice.
        f->btnEvet->click();
        QVERIFY(f->isVisible());
        QVERIFY(!f->Sec());

        f->alan(QStringLiteral("cari_isim"))->setText(QStringLiteral("böyle bir müşteri yok"));
        f->btnBul->click();
        QVERIFY(f->sonucAcik());
        QCOMPARE(f->grdRehberTableView->gridModel()->rowCount(), 0);
        // On an empty result neither "Tamam" nor Enter chooses. The result remains Rejected and
        // ReturnValue stays empty.
        f->btnEvet->click();
        QTest::keyClick(f->grdRehberTableView, Qt::Key_Return);
        QVERIFY(f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Rejected));
        QCOMPARE(f->ReturnValue, QString());

        // A search that finds rows makes "Tamam" choose.
        f->alan(QStringLiteral("cari_isim"))->clear();
        // Searching with every box empty returns B1001 first (salesperson 01), so "Tamam" accepts
        // it.
        f->btnBul->click();
        f->btnEvet->click();
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(f->ReturnValue, QStringLiteral("B1001"));
    }

    // Esc and "İptal" close the window with an empty answer, even with a row at hand.
    void iptal_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Esc") << true;
        QTest::newRow("İptal") << false;
    }

    void iptal()
    {
        QFETCH(bool, esc);
        // Records the current row after the search: 0 shows a row was available when the window
        // was cancelled.
        int satir = -1;
        m_env->responder().onDialog(QStringLiteral("TBaseRehberForm"), [&](QDialog& d) {
            auto& f = static_cast<TBaseRehberForm&>(d);
            d.show();
            f.btnBul->click();
            satir = f.grdRehberTableView->currentRowIndex();
            if (esc)
                QTest::keyClick(f.grdRehberTableView, Qt::Key_Escape);
            else
                f.btnHayir->click();
            return d.result();
        });
        // The result is empty for both Esc and "İptal", even though row 0 was current.
        QCOMPARE(TRehber::RehberCreate(rbCari, true, {PlasiyerKisit}), QString());
        QCOMPARE(satir, 0);
        QVERIFY(m_env->responder().problems().isEmpty());
    }

    // The keyboard: Enter in a search box searches (and does not choose), focus moves into the
    // grid where "Bul" stops being the default, and Enter there chooses the current row.
    void klavye()
    {
        auto f = pencere(rbCari);
        f->show();
        f->activateWindow();
        // Waits for the window to be active, since focus and default-button changes only follow
        // once it has keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QLineEdit* isim = f->alan(QStringLiteral("cari_isim"));
        QCOMPARE(QApplication::focusWidget(), isim);
        QVERIFY(f->btnBul->isDefault());

        QTest::keyClicks(isim, QStringLiteral("neil"));
        // Enter searches with "neil" bound as p1. It finds only B1004, and the window stays open.
        QTest::keyClick(isim, Qt::Key_Return);
        QVERIFY(f->isVisible());
        QVERIFY(f->sonucAcik());
        QCOMPARE(f->SonParametreler().value(QStringLiteral("p1")).toString(), QStringLiteral("%neil%"));
        QCOMPARE(sonuc(*f, QStringLiteral("cari_kod")), QStringList{"B1004"});
        // After a search the focus moves to the grid and "Bul" stops being the default, so the
        // next Enter goes to the grid and chooses.
        QCOMPARE(QApplication::focusWidget(), f->grdRehberTableView);
        QVERIFY(!f->btnBul->isDefault());

        // Back in a box "Bul" is the default again, and Enter searches anew.
        isim->setFocus();
        QCOMPARE(QApplication::focusWidget(), isim);
        QVERIFY(f->btnBul->isDefault());
        isim->setText(QStringLiteral("ankara"));
        // Key_Enter from the keypad searches just as Return does.
        QTest::keyClick(isim, Qt::Key_Enter);
        QCOMPARE(sonuc(*f, QStringLiteral("cari_kod")), QStringList{"B1003"});
        QVERIFY(f->isVisible());

        isim->clear();
        // An empty box searches all rows. Down then moves to row 1, which is B1002 in code order,
        // and Enter chooses it.
        QTest::keyClick(isim, Qt::Key_Return);
        QTest::keyClick(f->grdRehberTableView, Qt::Key_Down);
        QCOMPARE(f->grdRehberTableView->currentRowIndex(), 1);
        QTest::keyClick(f->grdRehberTableView, Qt::Key_Return);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(f->ReturnValue, QStringLiteral("B1002"));
    }

    void ciftTiklama()
    {
        // rbTamamlayici returns TAMAMLAYICI_ID. The third row (index 2) is expected to carry "3".
        auto f = pencere(rbTamamlayici);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->btnBul->click();
        GridView* v = f->grdRehberTableView;
        QVERIFY(v->gridModel()->rowCount() >= 3);
        const QRect hucre = v->visualRect(v->gridModel()->index(2, 1));
        QVERIFY(hucre.isValid());
        // A real double click: press and release, then the double click.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, hucre.center());
        QVERIFY(f->isVisible());   // a single click only moves the current row
        QCOMPARE(v->currentRowIndex(), 2);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, hucre.center());
        QVERIFY(!f->isVisible());
        // The double click chose that row's key and closed the window.
        QCOMPARE(f->ReturnValue, QStringLiteral("3"));
    }

    // Through the modal helper as the screens open it: typed, searched with Enter, chosen with Enter.
    void modalSecim()
    {
        // As the screens do it: the helper opens the window and this handler acts on it in place
        // of a user.
        m_env->responder().onDialog(QStringLiteral("TBaseRehberForm"), [](QDialog& d) {
            auto& f = static_cast<TBaseRehberForm&>(d);
            d.show();
            // "lemf" is typed into MARKA. Enter searches, and Enter on the grid chooses the first
            // match.
            QTest::keyClicks(f.alan(QStringLiteral("MARKA")), QStringLiteral("lemf"));
            QTest::keyClick(f.alan(QStringLiteral("MARKA")), Qt::Key_Return);
            QTest::keyClick(f.grdRehberTableView, Qt::Key_Return);
            return d.result();
        });
        // The lowercase text matched the brand stored in capitals.
        QCOMPARE(TRehber::RehberCreate(rbMarka, false), QStringLiteral("LEMFÖRDER"));
    }

    void excelAktar()
    {
        // The workbook is read back with unzip, so the test needs it on the path.
        KURULUM_GEREKIR(!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(), "unzip, to read the workbook");
        QTemporaryDir dir;
        const QString dosya = dir.filePath(QStringLiteral("rehber.xlsx"));
        // The export writes to a file in the temporary directory; cleanup clears the provider
        // after the test.
        ExcelExport::fileNameProvider = [&](QWidget*) { return dosya; };
        auto f = pencere(rbCari);
        f->Bul();
        f->mmRehper->trigger();
        QVERIFY(QFileInfo::exists(dosya));
        QProcess p;
        // An xlsx file is a zip archive that keeps its text cells in xl/sharedStrings.xml. unzip
        // -p prints that part, so both a customer name and a column caption can be looked for.
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dosya, QStringLiteral("xl/sharedStrings.xml")});
        QVERIFY(p.waitForFinished());
        const QString xml = QString::fromUtf8(p.readAllStandardOutput());
        // The Turkish letters must survive in both the data and the caption.
        QVERIFY(xml.contains(QStringLiteral("ŞİŞLİ KARDEŞLER OTO")));
        QVERIFY(xml.contains(QStringLiteral("Koşul Kodu")));
    }
};

// QTEST_MAIN builds the application and runs every private slot in order. The moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TstRehber)
#include "tst_rehber.moc"
