// Stored control properties: column widths and visibility of the main window's grids and the
// option check boxes survive into a new window, under the firm profile's storage name only.
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/grid/PropertiesStore.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A stand-in for the main window: a search grid, an order-approval grid, the catalogue grid's
// columns and the three check boxes, all with their designed widths and states.
struct Pencere {
    // Root whose children yaz and yukle find by object name.
    QWidget kok;
    Grid* arama;
    Grid* onay;
    Grid* katalog;
    QCheckBox* chkKilit;
    QCheckBox* chkMesaj;
    QCheckBox* chkSes;

    // Header captions come from the object names with the prefix cut off. "grdAramaView" is 12
    // characters, so "grdAramaViewResim" gives "Resim"; "grdSiparisOnayView" is 18, so mid(18)
    // gives "BelgeNo". The designed widths (80, 100, 200 and 150) and chkMesaj starting checked
    // are the defaults the tests compare against.
    Pencere()
    {
        kok.setObjectName(QStringLiteral("frmListeMain"));
        auto* l = new QVBoxLayout(&kok);
        arama = new Grid(QStringLiteral("grdArama"), QStringLiteral("grdAramaView"), &kok);
        for (const char* n : {"grdAramaViewResim", "grdAramaViewstokkodu", "grdAramaViewStokAdi", "grdAramaViewIsk7"})
            arama->addColumn(QString::fromLatin1(n), QString::fromLatin1(n).mid(12), QString(), 80);
        onay = new Grid(QStringLiteral("grdSiparisOnay"), QStringLiteral("grdSiparisOnayView"), &kok);
        for (const char* n : {"grdSiparisOnayViewBelgeNo", "grdSiparisOnayViewTutar", "grdSiparisOnayViewSiparisNot"})
            onay->addColumn(QString::fromLatin1(n), QString::fromLatin1(n).mid(18), QString(), 100);
        katalog = new Grid(QStringLiteral("grdKatalog"), QStringLiteral("grdv_katalog"), &kok);
        katalog->addColumn(QStringLiteral("grdv_katalog_adres"), QStringLiteral("adres"), QString(), 200);
        katalog->addColumn(QStringLiteral("grdv_katalog_Baslik"), QStringLiteral("baslik"), QString(), 150);
        chkKilit = new QCheckBox(QStringLiteral("Kilit"), &kok);
        chkKilit->setObjectName(QStringLiteral("chkKilit"));
        chkMesaj = new QCheckBox(QStringLiteral("Mesaj"), &kok);
        chkMesaj->setObjectName(QStringLiteral("chkMesaj"));
        chkMesaj->setChecked(true);
        chkSes = new QCheckBox(QStringLiteral("Ses"), &kok);
        chkSes->setObjectName(QStringLiteral("chkSes"));
        for (QWidget* w : {static_cast<QWidget*>(arama), static_cast<QWidget*>(onay), static_cast<QWidget*>(katalog),
                           static_cast<QWidget*>(chkKilit), static_cast<QWidget*>(chkMesaj), static_cast<QWidget*>(chkSes)})
            l->addWidget(w);
    }

    // Returns nullptr for an unknown name, and the tests dereference it directly.
    GridColumn* kolon(const QString& ad) const { return kok.findChild<GridColumn*>(ad); }
};

} // namespace

class TstPropertiesStore : public QObject {
    Q_OBJECT

    // The user's configuration area of this run alone: nothing of the user's own settings or of
    // another run is read, changed or deleted.
    QTemporaryDir m_ayarlar;

    void temizle()
    {
        // Removes the whole directory holding each name's file, for both names the tests use, so
        // every test starts with nothing stored.
        for (const QString& ad : {QStringLiteral("Veltra"), QStringLiteral("Baska")})
            QDir(QFileInfo(PropertiesStore(ad).fileName()).path()).removeRecursively();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_ayarlar.isValid());
        // Points the generic config location at the temporary directory. The next check fails the
        // run before anything can be written elsewhere if the redirect does not take.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_ayarlar.path()));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), m_ayarlar.path());
    }

    void init() { temizle(); }

    void yazilipGeriOkunur()
    {
        // The inner block destroys the first window before reading back, so the second window gets
        // its values only from the file.
        const PropertiesStore store = PropertiesStore::forMainWindow(QStringLiteral("Veltra"));
        {
            Pencere p;
            // The user widens a column by dragging its header; the others are set by name.
            p.arama->view()->horizontalHeader()->resizeSection(0, 131);
            p.kolon(QStringLiteral("grdAramaViewIsk7"))->setWidth(47);
            p.kolon(QStringLiteral("grdSiparisOnayViewTutar"))->setProperty("visible", false);
            p.kolon(QStringLiteral("grdSiparisOnayViewBelgeNo"))->setWidth(155);
            p.kolon(QStringLiteral("grdSiparisOnayViewSiparisNot"))->setWidth(310);
            p.kolon(QStringLiteral("grdv_katalog_Baslik"))->setWidth(260);
            p.chkKilit->setChecked(true);
            p.chkMesaj->setChecked(false);
            store.yaz(&p.kok);
        }
        const QString dosya = store.fileName();
        QVERIFY2(QFileInfo::exists(dosya), qPrintable(dosya));
        QVERIFY(dosya.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
        // The file sits under a directory named after the storage name.
        QVERIFY(dosya.contains(QStringLiteral("/Veltra/")));

        Pencere p;
        store.yukle(&p.kok);
        QCOMPARE(p.kolon(QStringLiteral("grdAramaViewResim"))->width(), 131);
        QCOMPARE(p.arama->view()->columnWidth(0), 131);
        QCOMPARE(p.kolon(QStringLiteral("grdAramaViewIsk7"))->width(), 47);
        QCOMPARE(p.arama->view()->columnWidth(3), 47);
        // A column that was not touched keeps its designed 80.
        QCOMPARE(p.kolon(QStringLiteral("grdAramaViewstokkodu"))->width(), 80);
        QVERIFY(!p.kolon(QStringLiteral("grdSiparisOnayViewTutar"))->isVisible());
        QVERIFY(p.onay->view()->isColumnHidden(1));
        QVERIFY(p.kolon(QStringLiteral("grdSiparisOnayViewBelgeNo"))->isVisible());
        QCOMPARE(p.kolon(QStringLiteral("grdSiparisOnayViewBelgeNo"))->width(), 155);
        QCOMPARE(p.kolon(QStringLiteral("grdSiparisOnayViewSiparisNot"))->width(), 310);
        QCOMPARE(p.kolon(QStringLiteral("grdv_katalog_Baslik"))->width(), 260);
        QCOMPARE(p.kolon(QStringLiteral("grdv_katalog_adres"))->width(), 200);
        QVERIFY(p.chkKilit->isChecked());
        QVERIFY(!p.chkMesaj->isChecked());
        QVERIFY(!p.chkSes->isChecked());

        // Another storage name has its own values (none yet).
        Pencere baska;
        PropertiesStore::forMainWindow(QStringLiteral("Baska")).yukle(&baska.kok);
        QCOMPARE(baska.kolon(QStringLiteral("grdAramaViewResim"))->width(), 80);
        QVERIFY(baska.chkMesaj->isChecked());
        QVERIFY(baska.kolon(QStringLiteral("grdSiparisOnayViewTutar"))->isVisible());
    }

    // Only the listed properties are kept: the visibility of a search column is not.
    void yalnizcaListedekiler()
    {
        const PropertiesStore store = PropertiesStore::forMainWindow(QStringLiteral("Veltra"));
        {
            Pencere p;
            p.kolon(QStringLiteral("grdAramaViewStokAdi"))->setVisible(false);
            p.kolon(QStringLiteral("grdSiparisOnayViewSiparisNot"))->setVisible(false);
            store.yaz(&p.kok);
        }
        Pencere p;
        store.yukle(&p.kok);
        QVERIFY(p.kolon(QStringLiteral("grdAramaViewStokAdi"))->isVisible());
        // Both come back visible, unlike Tutar in yazilipGeriOkunur, whose visibility is kept.
        QVERIFY(p.kolon(QStringLiteral("grdSiparisOnayViewSiparisNot"))->isVisible());
    }

    // Values that do not fit their property leave the control as designed.
    void bozukDegerlerAtlanir()
    {
        const PropertiesStore store = PropertiesStore::forMainWindow(QStringLiteral("Veltra"));
        {
            // Writes the file directly at the store's path, with keys of the form
            // "object/property", creating its directory first.
            QDir().mkpath(QFileInfo(store.fileName()).path());
            QSettings s(store.fileName(), QSettings::IniFormat);
            // Text and a negative number as widths, and a non-boolean text for Checked, are all
            // skipped. The text "false" for Visible is accepted and hides Tutar.
            s.setValue(QStringLiteral("grdAramaViewResim/Width"), QStringLiteral("geniş"));
            s.setValue(QStringLiteral("grdAramaViewStokAdi/Width"), -40);
            s.setValue(QStringLiteral("chkSes/Checked"), QStringLiteral("belki"));
            s.setValue(QStringLiteral("grdSiparisOnayViewTutar/Visible"), QStringLiteral("false"));
        }
        Pencere p;
        // chkSes is designed unchecked, so setting it first shows that skipping "belki" leaves the
        // control as it was.
        p.chkSes->setChecked(true);
        store.yukle(&p.kok);
        QCOMPARE(p.kolon(QStringLiteral("grdAramaViewResim"))->width(), 80);
        QCOMPARE(p.kolon(QStringLiteral("grdAramaViewStokAdi"))->width(), 80);
        QVERIFY(p.chkSes->isChecked());
        QVERIFY(!p.kolon(QStringLiteral("grdSiparisOnayViewTutar"))->isVisible());
    }

    // Controls missing from the window are skipped; a storage name cannot lead out of the
    // user's configuration area.
    void eksikKontrollerVeAd()
    {
        // Built by hand, so the store lists only the two entries added below.
        PropertiesStore store(QStringLiteral("../../Dışarı"));
        store.add(QStringLiteral("chkYok"), QStringLiteral("Checked"));
        store.add(QStringLiteral("chkSes"), QStringLiteral("Checked"));
        const QString kok = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QVERIFY(!store.fileName().contains(QStringLiteral("..")));
        // The file's directory must sit directly inside the config root, with the ".." parts gone.
        QCOMPARE(QFileInfo(QFileInfo(store.fileName()).path()).dir().absolutePath(), QDir(kok).absolutePath());
        {
            Pencere p;
            p.chkSes->setChecked(true);
            store.yaz(&p.kok);
        }
        QSettings s(store.fileName(), QSettings::IniFormat);
        // A control missing from the window writes no key.
        QVERIFY(!s.contains(QStringLiteral("chkYok/Checked")));
        QCOMPARE(s.value(QStringLiteral("chkSes/Checked")).toBool(), true);
        // temizle removes only the two names the other tests use, so this directory is removed
        // here.
        QDir(QFileInfo(store.fileName()).path()).removeRecursively();
    }
};

QTEST_MAIN(TstPropertiesStore)
#include "tst_propertiesstore.moc"
