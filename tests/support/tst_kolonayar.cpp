// The column settings dialog and the column set read by the grids: stored per customer in the
// customer record and per staff member in the staff record, withheld columns neither offered
// nor changed, values bound (apostrophes in captions and codes), exactly one record per save.
#include "TestOrtami.h"

#include "base/DialogResponder.h"
#include "base/Dialogs.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "support/KolonAyarlari.h"
#include "support/TfrmKolonAyar.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A customer user: Plasiyermi "H", KullaniciTipi 0, and the same code as both user code and
// customer code.
TProgramUser musteri(const QString& kod)
{
    TProgramUser u;
    u.Plasiyermi = QStringLiteral("H");
    u.KullaniciTipi = 0;
    u.KullaniciKodu = kod;
    u.CariKodu = kod;
    return u;
}

// A staff user: Plasiyermi "E", KullaniciTipi 1, with an own code that differs from the current
// customer code.
TProgramUser personel(const QString& kod, const QString& cari)
{
    TProgramUser u;
    u.Plasiyermi = QStringLiteral("E");
    u.KullaniciTipi = 1;
    u.KullaniciKodu = kod;
    u.CariKodu = cari;
    return u;
}

// One stored value. The table and column names come from the test's own fixed texts.
QVariant kayitli(const QString& tablo, const QString& kod, const QString& kolon)
{
    // Staff records are keyed by plasiyer_giris_kodu, customer records by cari_kod. When no row
    // matches, the text "<kayıt yok>" is returned instead of a value.
    const QString anahtar = tablo == QLatin1String("tb_plasiyer") ? QStringLiteral("plasiyer_giris_kodu") : QStringLiteral("cari_kod");
    Query q;
    q.sql(QStringLiteral("select %1 from %2 where %3=:kod").arg(kolon, tablo, anahtar)).bind(QStringLiteral("kod"), kod);
    q.open();
    if (q.eof())
        return QStringLiteral("<kayıt yok>");
    return q.value(kolon);
}

// Writes one value into a customer record; the column name is formatted in, while the value and
// code are bound. Exactly one row must be updated.
void yaz(const QString& kod, const QString& kolon, const QVariant& deger)
{
    Query q;
    q.sql(QStringLiteral("update tb_carisabit set %1=:deger where cari_kod=:kod").arg(kolon));
    q.bind(QStringLiteral("deger"), deger).bind(QStringLiteral("kod"), kod);
    QCOMPARE(q.exec(), 1);
}

// Every flag of every customer and staff record, to see that nothing else changed.
QStringList tumBayraklar()
{
    // Builds one line per record of both tables: the table name, every column the grids read, and
    // kl_baslik, joined by '|'. Comparing two such lists shows whether any record other than the
    // expected one changed.
    QStringList out;
    for (const QString& tablo : {QStringLiteral("tb_carisabit"), QStringLiteral("tb_plasiyer")}) {
        Query q;
        q.sql(QStringLiteral("select * from ") + tablo);
        for (q.open(); !q.eof(); q.next()) {
            QString satir = tablo;
            for (const QString& k : KolonAyarlari::kolonlar())
                satir += QLatin1Char('|') + q.text(k);
            satir += QLatin1Char('|') + q.text(QStringLiteral("kl_baslik"));
            out << satir;
        }
    }
    return out;
}

// Saving is always done by clicking the button, so it takes the same path as a user.
void kaydet(TfrmKolonAyar& d)
{
    d.btnKaydet->click();
}

} // namespace

class TstKolonAyar : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_env;
    // Setup object from which each test's TProperties is built.
    Kurulum m_kurulum;
    std::unique_ptr<TProperties> m_profil;

private slots:
    void init()
    {
        m_env = std::make_unique<TestOrtami>();
        m_profil = std::make_unique<TProperties>(m_kurulum);
        // The seven discount captions go into the profile, and rows st_isk1…st_isk7 must show them
        // (indices 19 to 25 in satirlarSirasiVeBasliklari).
        const QString isk[7] = {QStringLiteral("Genel İsk. 1"), QStringLiteral("Genel İsk. 2"), QStringLiteral("Genel İsk. 3"),
                                QStringLiteral("Satır İsk. 1"), QStringLiteral("KMP %"), QStringLiteral("Satır İsk. 3"),
                                QStringLiteral("Satır İsk. 4")};
        m_profil->IskKolon1 = isk[0];
        m_profil->IskKolon2 = isk[1];
        m_profil->IskKolon3 = isk[2];
        m_profil->IskKolon4 = isk[3];
        m_profil->IskKolon5 = isk[4];
        m_profil->IskKolon6 = isk[5];
        m_profil->IskKolon7 = isk[6];
    }

    void cleanup()
    {
        m_profil.reset();
        m_env.reset();
    }

    // The texts the user reads, written out once; the cases below compare with the constants.
    void metinler_data()
    {
        QTest::addColumn<QString>("sabit");
        QTest::addColumn<QString>("metin");
        // The user-facing texts are fixed here once; the other cases compare messages with the
        // constants only.
        QTest::newRow("kayıt yok") << TfrmKolonAyar::KayitYok
                                   << QStringLiteral("Alan ayarları kaydedilemedi: kullanıcı kaydı bulunamadı.");
        QTest::newRow("birden fazla kayıt") << TfrmKolonAyar::BirdenFazlaKayit
                                            << QStringLiteral("Alan ayarları kaydedilemedi: birden fazla kullanıcı kaydı bulundu.");
    }
    void metinler()
    {
        QFETCH(QString, sabit);
        QFETCH(QString, metin);
        QCOMPARE(sabit, metin);
    }

    void satirlarSirasiVeBasliklari()
    {
        const TProgramUser u = musteri(QStringLiteral("B1001"));
        TfrmKolonAyar d(*m_profil, u);
        QCOMPARE(d.windowTitle(), QStringLiteral("Ayarlar"));
        QCOMPARE(d.btnKaydet->text(), QStringLiteral("Kaydet"));
        QCOMPARE(d.btnIptal->text(), QStringLiteral("İptal"));
        QStringList adlar, basliklar, kolonlar;
        for (const auto& s : d.satirlar()) {
            adlar << s.ad;
            basliklar << s.etiket->text();
            kolonlar << s.kolon;
        }
        // Thirty-one rows in display order. Index 11 is st_koliadet, whose column is KL_KOLIADEDI,
        // and index 28 is st_sizin_fiat, whose column is kl_sizin_fiyatiniz.
        QCOMPARE(adlar, (QStringList{"st_resim", "st_stok_kodu", "st_stok_adi", "st_Marka", "st_Arac", "st_ureticikodu",
                                     "st_muadil", "st_stokNot", "st_tamamlayici", "st_birim", "st_minSipAdet", "st_koliadet",
                                     "st_stok_durumu", "st_bakiye", "st_kampanya", "st_liste_fiat", "st_kampanya_fiyati",
                                     "st_dovizfiat", "st_doviztipi", "st_isk1", "st_isk2", "st_isk3", "st_isk4", "st_isk5",
                                     "st_isk6", "st_isk7", "st_net_maliyet", "st_kdv_dahil_net_maliyet", "st_sizin_fiat",
                                     "st_isk_fiat", "st_rafkodu"}));
        QCOMPARE(basliklar.mid(0, 4), (QStringList{"Resim", "Stok Kodu", "Ürün Adı", "Marka"}));
        // This caption is compared with its trailing space.
        QCOMPARE(basliklar.at(8), QStringLiteral("Tamamlayıcı "));
        QCOMPARE(basliklar.mid(19, 7), (QStringList{"Genel İsk. 1", "Genel İsk. 2", "Genel İsk. 3", "Satır İsk. 1", "KMP %",
                                                    "Satır İsk. 3", "Satır İsk. 4"}));
        QCOMPARE(basliklar.mid(26), (QStringList{"Net Maliyet", "KDV Dahil Net Maliyet", "Sizin Fiyatınız", "İsk. Fiyat", "Raf Kodu"}));
        QCOMPARE(kolonlar.at(11), QStringLiteral("KL_KOLIADEDI"));
        QCOMPARE(kolonlar.at(28), QStringLiteral("kl_sizin_fiyatiniz"));
        // Every row's column is one the grids read.
        for (const QString& k : kolonlar)
            QVERIFY2(KolonAyarlari::kolonlar().contains(k, Qt::CaseInsensitive), qPrintable(k));
        // Each row's checkbox carries the row name as its object name, and satir returns that same
        // widget.
        QCOMPARE(d.findChild<QCheckBox*>(QStringLiteral("st_rafkodu")), d.satir(QStringLiteral("st_rafkodu")));
    }

    // One customer's choice is kept for that customer only, and reaches the column set the grids read.
    void musteriBazindaKalici()
    {
        const QStringList once = tumBayraklar();
        {
            const TProgramUser u = musteri(QStringLiteral("B1001"));
            TfrmKolonAyar d(*m_profil, u);
            QSignalSpy kaydedildi(&d, &TfrmKolonAyar::kaydedildi);
            // A record that was never saved opens with every row checked and visible, under the
            // caption "SATIŞ FİYATINIZ".
            for (const auto& s : d.satirlar())
                QVERIFY2(s.kutu->checkState() == Qt::Checked && !s.kutu->isHidden(), qPrintable(s.ad));
            QCOMPARE(d.edtBaslik->text(), QStringLiteral("SATIŞ FİYATINIZ"));
            d.satir(QStringLiteral("st_resim"))->click();
            d.satir(QStringLiteral("st_bakiye"))->click();
            d.edtBaslik->setText(QStringLiteral("Bayi'nin Fiyatı"));
            d.numCarpan->setValue(1234.5);
            d.numIskCarpan->setValue(0.75);
            // The multiplier shows two decimals with "." for grouping and "," for decimals: 1234.5
            // becomes "1.234,50".
            QCOMPARE(d.numCarpan->text(), QStringLiteral("1.234,50"));
            kaydet(d);
            // Exactly one kaydedildi signal is emitted for each save.
            QCOMPARE(kaydedildi.count(), 1);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        {
            const TProgramUser u = musteri(QStringLiteral("B1001"));
            TfrmKolonAyar d(*m_profil, u);
            QCOMPARE(d.satir(QStringLiteral("st_resim"))->checkState(), Qt::Unchecked);
            QCOMPARE(d.satir(QStringLiteral("st_bakiye"))->checkState(), Qt::Unchecked);
            QCOMPARE(d.satir(QStringLiteral("st_stok_kodu"))->checkState(), Qt::Checked);
            QCOMPARE(d.edtBaslik->text(), QStringLiteral("Bayi'nin Fiyatı"));
            QCOMPARE(d.numCarpan->value(), 1234.5);
            QCOMPARE(d.numIskCarpan->value(), 0.75);
        }
        {
            const TProgramUser u = musteri(QStringLiteral("B1003"));
            TfrmKolonAyar d(*m_profil, u);
            QCOMPARE(d.satir(QStringLiteral("st_resim"))->checkState(), Qt::Checked);
            QCOMPARE(d.edtBaslik->text(), QStringLiteral("SATIŞ FİYATINIZ"));
        }
        // Exactly the two flags and the caption of B1001 changed.
        const QStringList sonra = tumBayraklar();
        QCOMPARE(sonra.size(), once.size());
        int farkli = 0;
        for (int i = 0; i < once.size(); ++i)
            farkli += once.at(i) != sonra.at(i);
        QCOMPARE(farkli, 1);
        QCOMPARE(kayitli(QStringLiteral("tb_carisabit"), QStringLiteral("B1001"), QStringLiteral("kl_resim")).toInt(), 0);
        QCOMPARE(kayitli(QStringLiteral("tb_carisabit"), QStringLiteral("B1003"), QStringLiteral("kl_resim")).toInt(), 1);

        // KolonAyarlari::oku is what the grids read. Names are matched case-insensitively
        // (KL_BAKIYE), and a column that was not unticked stays visible.
        const KolonAyarlari a = KolonAyarlari::oku(musteri(QStringLiteral("B1001")));
        QVERIFY(a.bulundu());
        QVERIFY(!a.gorunur(QStringLiteral("kl_resim")));
        QVERIFY(!a.gorunur(QStringLiteral("KL_BAKIYE")));
        QVERIFY(a.gorunur(QStringLiteral("kl_stok_kodu")));
        QVERIFY(a.gorunur(QStringLiteral("kl_TedarikciDurum")));
        QCOMPARE(a.baslik, QStringLiteral("Bayi'nin Fiyatı"));
        QCOMPARE(a.carpan, 1234.5);
        QCOMPARE(a.iskcarpan, 0.75);
        QVERIFY(KolonAyarlari::oku(musteri(QStringLiteral("B1003"))).gorunur(QStringLiteral("kl_resim")));
    }

    // Staff settings live in the staff record and hold whichever customer is current.
    void personelKendiKaydinda()
    {
        {
            const TProgramUser u = personel(QStringLiteral("P001"), QStringLiteral("B1001"));
            TfrmKolonAyar d(*m_profil, u);
            d.satir(QStringLiteral("st_bakiye"))->click();
            d.edtBaslik->setText(QStringLiteral("Plasiyer Fiyatı"));
            kaydet(d);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        // The staff save lands in P001's tb_plasiyer record; P002 and customer B1001 keep 1.
        QCOMPARE(kayitli(QStringLiteral("tb_plasiyer"), QStringLiteral("P001"), QStringLiteral("kl_bakiye")).toInt(), 0);
        QCOMPARE(kayitli(QStringLiteral("tb_plasiyer"), QStringLiteral("P002"), QStringLiteral("kl_bakiye")).toInt(), 1);
        QCOMPARE(kayitli(QStringLiteral("tb_carisabit"), QStringLiteral("B1001"), QStringLiteral("kl_bakiye")).toInt(), 1);

        // The same staff member with B1003 as current customer gets P001's settings, so staff
        // settings do not depend on the customer.
        const KolonAyarlari baskaCari = KolonAyarlari::oku(personel(QStringLiteral("P001"), QStringLiteral("B1003")));
        QVERIFY(!baskaCari.gorunur(QStringLiteral("kl_bakiye")));
        QCOMPARE(baskaCari.baslik, QStringLiteral("Plasiyer Fiyatı"));
        QVERIFY(KolonAyarlari::oku(musteri(QStringLiteral("B1001"))).gorunur(QStringLiteral("kl_bakiye")));

        const TProgramUser u = personel(QStringLiteral("P001"), QStringLiteral("B1003"));
        TfrmKolonAyar d(*m_profil, u);
        QCOMPARE(d.satir(QStringLiteral("st_bakiye"))->checkState(), Qt::Unchecked);
    }

    // A withheld column is not offered and keeps its 2; a value other than 0, 1, 2 (or none)
    // leaves the row as designed and is written back unless the user ticks the box.
    void saklananVeTanimsizDegerler()
    {
        // Seeds a withheld 2, a null, an out-of-range 5 and another null, to see what the dialog
        // offers and what a save writes back.
        yaz(QStringLiteral("B1001"), QStringLiteral("kl_muadil"), 2);
        yaz(QStringLiteral("B1001"), QStringLiteral("kl_stoknot"), QVariant());
        yaz(QStringLiteral("B1001"), QStringLiteral("kl_birim"), 5);
        yaz(QStringLiteral("B1001"), QStringLiteral("kl_rafkodu"), QVariant());
        {
            const TProgramUser u = musteri(QStringLiteral("B1001"));
            TfrmKolonAyar d(*m_profil, u);
            // A withheld column hides both its checkbox and its "lbl_" label, while other rows
            // stay visible.
            QVERIFY(d.satir(QStringLiteral("st_muadil"))->isHidden());
            QVERIFY(d.findChild<QLabel*>(QStringLiteral("lbl_st_muadil"))->isHidden());
            QVERIFY(!d.satir(QStringLiteral("st_stok_adi"))->isHidden());
            // Null and 5 are both shown as PartiallyChecked, the undecided state.
            QCOMPARE(d.satir(QStringLiteral("st_stokNot"))->checkState(), Qt::PartiallyChecked);
            QCOMPARE(d.satir(QStringLiteral("st_birim"))->checkState(), Qt::PartiallyChecked);
            d.satir(QStringLiteral("st_rafkodu"))->click();   // the user decides: ticked
            QCOMPARE(d.satir(QStringLiteral("st_rafkodu"))->checkState(), Qt::Checked);
            kaydet(d);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        // After the save, 2, null and 5 are written back unchanged; only the ticked st_rafkodu
        // becomes 1.
        QCOMPARE(kayitli(QStringLiteral("tb_carisabit"), QStringLiteral("B1001"), QStringLiteral("kl_muadil")).toInt(), 2);
        QVERIFY(kayitli(QStringLiteral("tb_carisabit"), QStringLiteral("B1001"), QStringLiteral("kl_stoknot")).isNull());
        QCOMPARE(kayitli(QStringLiteral("tb_carisabit"), QStringLiteral("B1001"), QStringLiteral("kl_birim")).toInt(), 5);
        QCOMPARE(kayitli(QStringLiteral("tb_carisabit"), QStringLiteral("B1001"), QStringLiteral("kl_rafkodu")).toInt(), 1);
        QVERIFY(!KolonAyarlari::oku(musteri(QStringLiteral("B1001"))).gorunur(QStringLiteral("kl_muadil")));
    }

    void gorunurluk_data()
    {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<bool>("gorunur");
        // Only 0, 2 and null hide a column; 1 and 3 show it.
        QTest::newRow("0 gizli") << QVariant(0) << false;
        QTest::newRow("1 görünür") << QVariant(1) << true;
        QTest::newRow("2 saklı") << QVariant(2) << false;
        QTest::newRow("3 görünür") << QVariant(3) << true;
        QTest::newRow("boş gizli") << QVariant() << false;
    }

    void gorunurluk()
    {
        QFETCH(QVariant, deger);
        QFETCH(bool, gorunur);
        yaz(QStringLiteral("B1003"), QStringLiteral("kl_liste_fiyati"), deger);
        const KolonAyarlari a = KolonAyarlari::oku(musteri(QStringLiteral("B1003")));
        QCOMPARE(a.gorunur(QStringLiteral("kl_liste_fiyati")), gorunur);
        // Changing kl_liste_fiyati leaves the neighbouring kl_net_maliyet visible.
        QVERIFY(a.gorunur(QStringLiteral("kl_net_maliyet")));
    }

    // No record: nothing is saved (and nothing created), the user is told; the grids see every
    // flag as 0 and an empty caption.
    void kayitYok()
    {
        const QStringList once = tumBayraklar();
        // YOK01 has no customer record.
        const TProgramUser u = musteri(QStringLiteral("YOK01"));
        {
            TfrmKolonAyar d(*m_profil, u);
            QSignalSpy kaydedildi(&d, &TfrmKolonAyar::kaydedildi);
            // With no record, the boxes open PartiallyChecked and the caption empty.
            QCOMPARE(d.satir(QStringLiteral("st_resim"))->checkState(), Qt::PartiallyChecked);
            QVERIFY(d.edtBaslik->text().isEmpty());
            kaydet(d);
            QCOMPARE(kaydedildi.count(), 0);
            // The save emits no signal and leaves the dialog not accepted; the user gets the
            // KayitYok warning.
            QVERIFY(d.result() != int(QDialog::Accepted));
        }
        QCOMPARE(m_env->responder().messageTexts(), QStringList{TfrmKolonAyar::KayitYok});
        // The message is shown as a warning, kind mtUyari.
        QCOMPARE(m_env->responder().messages().first().kind, int(mtUyari));
        QCOMPARE(tumBayraklar(), once);
        const KolonAyarlari a = KolonAyarlari::oku(u);
        QVERIFY(!a.bulundu());
        for (const QString& k : KolonAyarlari::kolonlar())
            QVERIFY2(!a.gorunur(k), qPrintable(k));
        QVERIFY(a.baslik.isEmpty());
    }

    // Codes and captions are bound: a code written to match every record matches none, and a
    // customer whose code carries an apostrophe saves normally.
    void kodlarBaglanir()
    {
        const QStringList once = tumBayraklar();
        {
            // Because the code is bound, the quote-and-OR text is compared as one literal code. It
            // matches no record, so the save fails and no flag changes.
            const TProgramUser u = musteri(QStringLiteral("B1001' OR '1'='1"));
            TfrmKolonAyar d(*m_profil, u);
            d.satir(QStringLiteral("st_resim"))->click();
            kaydet(d);
            QVERIFY(d.result() != int(QDialog::Accepted));
            QVERIFY(!KolonAyarlari::oku(u).bulundu());
        }
        QCOMPARE(tumBayraklar(), once);

        Query ekle;
        // Adds a customer whose code contains an apostrophe, using bound values.
        ekle.sql(QStringLiteral("insert into tb_carisabit (cari_kod, cari_isim) values (:kod, :isim)"));
        ekle.bind(QStringLiteral("kod"), QStringLiteral("O'NEIL")).bind(QStringLiteral("isim"), QStringLiteral("O'NEIL OTO"));
        QCOMPARE(ekle.exec(), 1);
        {
            const TProgramUser u = musteri(QStringLiteral("O'NEIL"));
            TfrmKolonAyar d(*m_profil, u);
            // satir matches names exactly: "st_marka" returns nullptr, while "st_Marka" finds the
            // row.
            QCOMPARE(d.satir(QStringLiteral("st_marka")), nullptr);   // row names are exact
            d.satir(QStringLiteral("st_Marka"))->click();
            // The caption is stored and read back verbatim, and tb_carisabit stays intact.
            d.edtBaslik->setText(QStringLiteral("'; DROP TABLE tb_carisabit; --"));
            kaydet(d);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(kayitli(QStringLiteral("tb_carisabit"), QStringLiteral("O'NEIL"), QStringLiteral("kl_marka")).toInt(), 0);
        QCOMPARE(KolonAyarlari::oku(musteri(QStringLiteral("O'NEIL"))).baslik, QStringLiteral("'; DROP TABLE tb_carisabit; --"));
        // Another customer's kl_marka keeps 1, so the save touched only O'NEIL's record.
        QCOMPARE(kayitli(QStringLiteral("tb_carisabit"), QStringLiteral("B1001"), QStringLiteral("kl_marka")).toInt(), 1);
    }

    void iptalKaydetmez()
    {
        const QStringList once = tumBayraklar();
        const TProgramUser u = musteri(QStringLiteral("B1001"));
        TfrmKolonAyar d(*m_profil, u);
        d.satir(QStringLiteral("st_resim"))->click();
        d.edtBaslik->setText(QStringLiteral("Yeni"));
        // Cancel leaves the dialog Rejected and writes neither the flag nor the caption.
        d.btnIptal->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(tumBayraklar(), once);
    }

    // Opened through the modal helper, as the menu item does.
    void modalAcilir()
    {
        // The responder stands in for the user: it unticks st_kampanya and saves. Ac then returns
        // true and B1003's kl_kampanya becomes 0.
        m_env->responder().onDialog(QStringLiteral("TfrmKolonAyar"), [](QDialog& d) {
            auto& f = static_cast<TfrmKolonAyar&>(d);
            f.satir(QStringLiteral("st_kampanya"))->click();
            f.btnKaydet->click();
            return d.result();
        });
        QVERIFY(TfrmKolonAyar::Ac(*m_profil, musteri(QStringLiteral("B1003"))));
        QCOMPARE(kayitli(QStringLiteral("tb_carisabit"), QStringLiteral("B1003"), QStringLiteral("kl_kampanya")).toInt(), 0);

        m_env->responder().onDialog(QStringLiteral("TfrmKolonAyar"), [](QDialog& d) {
            static_cast<TfrmKolonAyar&>(d).btnIptal->click();
            return d.result();
        });
        // When the modal dialog is cancelled, Ac returns false.
        QVERIFY(!TfrmKolonAyar::Ac(*m_profil, musteri(QStringLiteral("B1003"))));
    }
};

QTEST_MAIN(TstKolonAyar)
#include "tst_kolonayar.moc"
