/*
 * A modal picture viewer for one stock item. Every row of TBLEVRAK for the code becomes a tab,
 * decoded up front and shown as a still image or, for GIF, as an animation. Goster builds the
 * dialog on the stack, fills it through FormShow and runs it modally, so a ResimHatasi thrown
 * while decoding leaves Goster before the dialog appears. Back and forward move the current row of
 * the grid view given as fquery, copy that row's code and name into the edits and load the
 * pictures again. Clicking a picture toggles stretching.
 */
#include "catalogue/TfrmResim.h"
#include "base/PencereSurukleyici.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One stored picture, decoded before any page is built, so that a broken one leaves no half
// filled viewer behind.
struct Resim {
    QString uzanti;
    QImage resim;
    QByteArray gif;   // animated pictures keep their data for the movie
};

// Maps the upper-case extension to a Qt image format name; any other extension gives an empty
// name, and that picture is not decoded.
QByteArray bicim(const QString& uzanti)
{
    if (uzanti == QLatin1String("BMP"))
        return "BMP";
    if (uzanti == QLatin1String("JPG"))
        return "JPEG";
    if (uzanti == QLatin1String("PNG"))
        return "PNG";
    if (uzanti == QLatin1String("GIF"))
        return "GIF";
    return {};
}

} // namespace

ResimKutusu::ResimKutusu(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
}

void ResimKutusu::setGerme(bool on)
{
    setScaledContents(on);
}

// A left click flips the stretch setting through setGerme and then emits tiklandi; the base
// handler runs for every button.
void ResimKutusu::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        setGerme(!germe());
        Q_EMIT tiklandi();
    }
    QLabel::mouseReleaseEvent(event);
}

TfrmResim::TfrmResim(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmResim"));
    setWindowTitle(QStringLiteral("Stok Resim"));
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(640, 520);

    pnlArkaPlan = new QWidget(this);
    pnlArkaPlan->setObjectName(QStringLiteral("pnlArkaPlan"));
    PencereSurukleyici::kur(pnlArkaPlan, this);   // dragging the background moves the window

    edtKod = new QLineEdit(pnlArkaPlan);
    edtKod->setObjectName(QStringLiteral("edtKod"));
    edtKod->setReadOnly(true);
    edtIsim = new QLineEdit(pnlArkaPlan);
    edtIsim->setObjectName(QStringLiteral("edtIsim"));
    edtIsim->setReadOnly(true);

    pageResim = new QTabWidget(pnlArkaPlan);
    pageResim->setObjectName(QStringLiteral("pageResim"));

    btnGeri = new QPushButton(QStringLiteral("<"), pnlArkaPlan);
    btnGeri->setObjectName(QStringLiteral("btnGeri"));
    btnGeri->setToolTip(QStringLiteral("Geri"));
    btnGeri->setAutoDefault(false);
    btnIleri = new QPushButton(QStringLiteral(">"), pnlArkaPlan);
    btnIleri->setObjectName(QStringLiteral("btnIleri"));
    btnIleri->setToolTip(QStringLiteral("İleri"));
    btnIleri->setAutoDefault(false);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), pnlArkaPlan);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // Tamam is the default button while back and forward have autoDefault off, so Enter closes the
    // dialog instead of stepping.
    btnTamam->setDefault(true);

    connect(btnGeri, &QPushButton::clicked, this, &TfrmResim::btnGeriClick);
    connect(btnIleri, &QPushButton::clicked, this, &TfrmResim::btnIleriClick);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* ust = new QHBoxLayout;
    auto* lblKod = new QLabel(QStringLiteral("Stok Kodu"), pnlArkaPlan);
    auto* lblIsim = new QLabel(QStringLiteral("Stok Adı"), pnlArkaPlan);
    ust->addWidget(lblKod);
    ust->addWidget(edtKod, 1);
    ust->addWidget(lblIsim);
    ust->addWidget(edtIsim, 3);
    auto* alt = new QHBoxLayout;
    alt->addWidget(btnGeri);
    alt->addWidget(btnIleri);
    alt->addStretch(1);
    alt->addWidget(btnTamam);
    auto* ic = new QVBoxLayout(pnlArkaPlan);
    ic->addLayout(ust);
    ic->addWidget(pageResim, 1);
    ic->addLayout(alt);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(pnlArkaPlan);
}

TfrmResim::~TfrmResim() = default;

// sira is 1-based: a failure on the second row of the query reads "2. resmi".
QString TfrmResim::hataMetni(const QString& stokKodu, int sira, const QString& uzanti)
{
    return QStringLiteral("Resim gösterilemedi: %1 stok kodunun %2. resmi geçerli bir %3 dosyası değil.")
        .arg(stokKodu)
        .arg(sira)
        .arg(uzanti);
}

void TfrmResim::Goster(const QString& stokKodu, const QString& stokAdi, GridView* fquery, QWidget* parent)
{
    // Freed when it closes and also when loading fails.
    TfrmResim frm(parent ? parent : mainWindowForDialogs());
    frm.sStok = stokKodu;
    frm.sIsim = stokAdi;
    frm.fquery = fquery;
    frm.FormShow();
    ModalCalistir(frm);
}

void TfrmResim::FormShow()
{
    edtKod->setText(sStok);
    edtIsim->setText(sIsim);
    resimleriYukle();
}

void TfrmResim::resimleriYukle()
{
    // Pages and picture controls of the previous product go first.
    while (pageResim->count() > 0) {
        QWidget* w = pageResim->widget(0);
        pageResim->removeTab(0);
        delete w;
    }

    QList<Resim> resimler;
    Query q;
    q.sql(QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD"));
    q.bind(QStringLiteral("KOD"), edtKod->text());
    for (q.open(); !q.eof(); q.next()) {
        Resim r;
        r.uzanti = q.text(QStringLiteral("UZANTI")).trimmed().toUpper();
        const QByteArray veri = q.value(QStringLiteral("BILGI")).toByteArray();
        const QByteArray b = bicim(r.uzanti);
        if (!b.isEmpty()) {
            // A known kind whose data does not decode is an error, never an empty page.
            if (!r.resim.loadFromData(veri, b.constData()))
                throw ResimHatasi(hataMetni(edtKod->text(), int(resimler.size()) + 1, r.uzanti));
            // A GIF is still decoded into r.resim, which checks its data, but its raw bytes are
            // kept so the tab can animate it.
            if (b == "GIF")
                r.gif = veri;
        }
        // A row whose extension bicim does not know is still kept and becomes a tab with an empty
        // box.
        resimler << r;
    }

    for (int i = 0; i < resimler.size(); ++i) {
        const Resim& r = resimler.at(i);
        auto* sayfa = new QWidget;
        sayfa->setObjectName(QStringLiteral("tabResim%1").arg(i + 1));
        auto* l = new QVBoxLayout(sayfa);
        l->setContentsMargins(0, 0, 0, 0);
        auto* kutu = new ResimKutusu(sayfa);
        kutu->setObjectName(QStringLiteral("imgResim%1").arg(i + 1));
        l->addWidget(kutu);
        if (!r.gif.isEmpty()) {
            // Buffer and movie are both children of the box, so they live as long as the picture
            // they feed; CacheAll keeps every frame for looping.
            auto* tampon = new QBuffer(kutu);
            tampon->setData(r.gif);
            tampon->open(QIODevice::ReadOnly);
            auto* film = new QMovie(tampon, "GIF", kutu);
            film->setCacheMode(QMovie::CacheAll);
            kutu->setMovie(film);
            film->start();
        } else if (!r.resim.isNull()) {
            kutu->setPixmap(QPixmap::fromImage(r.resim));
        }
        pageResim->addTab(sayfa, QStringLiteral("Resim %1").arg(i + 1));
    }
    if (pageResim->count() > 0)
        pageResim->setCurrentIndex(0);
}

void TfrmResim::btnGeriClick()
{
    adim(-1);
}

void TfrmResim::btnIleriClick()
{
    adim(1);
}

void TfrmResim::adim(int yon)
{
    if (!fquery)
        return;
    GridModel* m = fquery->gridModel();
    if (!m || m->rowCount() == 0)
        return;
    // Example with ten rows: current row 9 and yon +1 aim at 10. If more rows can be fetched they
    // are, and row 10 is shown when it now exists; otherwise row 9 is shown again. With no current
    // row the first row is taken.
    int satir = fquery->currentRowIndex();
    if (satir < 0) {
        satir = 0;
    } else {
        const int hedef = satir + yon;
        if (hedef >= m->rowCount() && m->canFetchMore())
            m->fetchMore();
        // At either end the dataset stays where it is and the same product is shown again.
        if (hedef >= 0 && hedef < m->rowCount())
            satir = hedef;
    }
    const QModelIndex simdiki = fquery->currentIndex();
    // The current column is kept, so the grid's focus only moves vertically.
    const int kolon = simdiki.isValid() ? simdiki.column() : 0;
    fquery->setCurrentIndex(m->index(satir, kolon));
    // The code comes from the grid's stok_kodu column, and resimleriYukle then reads pictures for
    // whatever edtKod holds.
    edtKod->setText(m->value(satir, QStringLiteral("stok_kodu")).toString().trimmed());
    edtIsim->setText(m->value(satir, QStringLiteral("stok_adi")).toString().trimmed());
    resimleriYukle();
}
