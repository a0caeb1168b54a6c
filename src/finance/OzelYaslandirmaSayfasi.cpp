/*
 * Shows one customer's ageing from the ap_GetYaslandirmaRNK procedure. The constructor lays out a
 * read-only header of card fields above a grid whose hidden KirmiziMi column colours overdue rows,
 * and yukle fills both. yukle reads every result row into the grid first, then fills the header
 * from the procedure's output parameters, and returns whether the first row is marked red.
 */
#include "OzelYaslandirmaSayfasi.h"

#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

OzelYaslandirmaSayfasi::OzelYaslandirmaSayfasi(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabYaslandirma"));
    auto* ust = new QGridLayout;
    int sira = 0;
    // Puts a label at grid column kolon*2 and its read-only field at kolon*2+1, spanning genislik
    // columns; sira is captured by reference, so ++sira moves the next pair down a row. For
    // example, kolon 1 puts the telephone label at column 2 and its field at column 3.
    auto alan = [this, ust, &sira](const char* ad, const QString& baslik, int kolon = 0, int genislik = 1) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setReadOnly(true);
        ust->addWidget(new QLabel(baslik, this), sira, kolon * 2);
        ust->addWidget(e, sira, kolon * 2 + 1, 1, genislik);
        return e;
    };
    edtKod = alan("edtKod", QStringLiteral("Kod:"));
    edtTelefon = alan("edtTelefon", QStringLiteral("Telefon :"), 1);
    ++sira;
    edtUnvan = alan("edtUnvan", QStringLiteral("Ünvanı :"), 0, 3);
    ++sira;
    edtAdres = alan("edtAdres", QStringLiteral("Adres :"), 0, 3);
    ++sira;
    edtIl = alan("edtIl", QStringLiteral("İl / İlçe"));
    // İlçe has no label of its own and sits at column 3 on the same row as İl.
    edtIlce = new QLineEdit(this);
    edtIlce->setObjectName(QStringLiteral("edtIlce"));
    edtIlce->setReadOnly(true);
    ust->addWidget(edtIlce, sira, 3);
    ++sira;
    edtMko = alan("edtMko", QStringLiteral("MKÖ:"));
    edtOps = alan("edtOps", QStringLiteral("OPS:"), 1);
    ++sira;
    edtScl = alan("edtScl", QStringLiteral("SCL:"));
    edtNot = alan("edtNot", QStringLiteral("NOT:"), 1);
    ++sira;
    numGecikmeGun = alan("numGecikmeGun", QStringLiteral("Toplam Gecikme Günü"));
    edtKabulTarihi = alan("edtKabulTarihi", QStringLiteral("Kabuledilebilir Gecikme Günü :"), 1);
    ++sira;
    edtVadeKontrol = alan("edtVadeKontrol", QStringLiteral("Vade Kontrol  :"));
    // The vade kontrol amount likewise shares its row with the text field, at column 3, right
    // aligned.
    numVadeKontrol = new QLineEdit(this);
    numVadeKontrol->setObjectName(QStringLiteral("numVadeKontrol"));
    numVadeKontrol->setReadOnly(true);
    numVadeKontrol->setAlignment(Qt::AlignRight);
    ust->addWidget(numVadeKontrol, sira, 3);
    numGecikmeGun->setAlignment(Qt::AlignRight);

    auto* uyari = new QLabel(QStringLiteral("VADESİ GELEN FATURALARINIZ BİLGİNİZE SUNULMAK ÜZERE KIRMIZI İLE RENKLENDİRİLMİŞTİR."), this);
    uyari->setObjectName(QStringLiteral("lblKirmiziUyari"));
    uyari->setStyleSheet(QStringLiteral("color:#b00000; font-weight:bold;"));

    grdYaslandirmaHesap = new Grid(QStringLiteral("grdYaslandirmaHesap"), QStringLiteral("grdYaslandirmaHesapView"), this);
    GridView* v = grdYaslandirmaHesap->view();
    auto kolon = [v](const char* alan, const QString& baslik, int genislik, Kind tur = Kind::Text) {
        const QString a = QString::fromLatin1(alan);
        return v->addColumn(QStringLiteral("grdYaslandirmaHesapView") + a, a, baslik, genislik, tur);
    };
    kolon("tarih", QStringLiteral("Tarih"), 80, Kind::Date);
    kolon("fisno", QStringLiteral("Fiş No"), 120);
    kolon("aciklama", QStringLiteral("Açıklama"), 400);
    kolon("vade", QStringLiteral("Vade Tarihi"), 80, Kind::Date);
    kolon("tutar", QStringLiteral("Tutar"), 120, Kind::Money)->setSummary(GridColumn::Summary::Sum);
    kolon("gun", QStringLiteral("Gün"), 60, Kind::Number);
    kolon("TOPLAM", QStringLiteral("Bakiye"), 120, Kind::Money);
    kolon("ORTALAMA", QStringLiteral("Ortalama"), 60, Kind::Number);
    // KirmiziMi is loaded but hidden; it only drives the row colour below.
    kolon("KirmiziMi", QStringLiteral("KirmiziMi"), 40)->setVisible(false);
    // With sorting off, model row 0 stays the procedure's first row, which yukle reads as the
    // overdue flag.
    v->setSortingEnabled(false);
    // Rows whose KirmiziMi converts to true get a light red background; all others keep the view's
    // default.
    v->setRowStyle([this](int satir) -> std::optional<QColor> {
        if (Query::toBoolean(grdYaslandirmaHesap->model()->value(satir, QStringLiteral("KirmiziMi"))))
            return QColor(0xFF, 0x77, 0x77);
        return std::nullopt;
    });
    lblEnBuyukGun = new QLabel(this);
    lblEnBuyukGun->setObjectName(QStringLiteral("lblEnBuyukGun"));
    lblEnBuyukGun->setAlignment(Qt::AlignRight);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(ust);
    l->addWidget(uyari);
    l->addWidget(grdYaslandirmaHesap, 1);
    l->addWidget(lblEnBuyukGun);
}

bool OzelYaslandirmaSayfasi::yukle(const QString& cariKod)
{
    // One input, the customer code, and fifteen output parameters carrying the card data, the
    // delay days and the acceptable payment date.
    Query q;
    q.procedure(QStringLiteral("ap_GetYaslandirmaRNK"))
        .bind(QStringLiteral("@CARIKOD"), cariKod)
        .bindOut(QStringLiteral("@GECIKMEGUN"), QMetaType::Int)
        .bindOut(QStringLiteral("@ODEMEVADE"), QMetaType::QDateTime)
        .bindOut(QStringLiteral("@CARIISIM"))
        .bindOut(QStringLiteral("@CARIADRES"))
        .bindOut(QStringLiteral("@CARIL"))
        .bindOut(QStringLiteral("@CARIILCE"))
        .bindOut(QStringLiteral("@CARITEL"))
        .bindOut(QStringLiteral("@CARIKOSULKOD"))
        .bindOut(QStringLiteral("@KULL2S"))
        .bindOut(QStringLiteral("@KULL3S"))
        .bindOut(QStringLiteral("@KULL4S"))
        .bindOut(QStringLiteral("@KULL6S"))
        .bindOut(QStringLiteral("@KULL8S"))
        .bindOut(QStringLiteral("@KULL8N"), QMetaType::Double);
    q.open();
    const QStringList alanlar = q.columns();
    QVector<QVariantList> satirlar;
    // All result rows are read before any output parameter is read.
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    // No rows: the grid is emptied and the header fields keep the previous customer's values.
    if (satirlar.isEmpty()) {
        grdYaslandirmaHesap->model()->clear();
        return false;
    }
    Query* cagri = &q;
    GridModel* m = grdYaslandirmaHesap->model();
    m->setRows(alanlar, std::move(satirlar));
    // Only row 0 decides the return value; red flags on later rows do not change it.
    const bool kirmizi = Query::toBoolean(m->value(0, QStringLiteral("KirmiziMi")));
    // The label shows the largest GUN over all rows, rounded, e.g. values 3 and 12.6 give "Gün :
    // 13".
    double enBuyuk = m->value(0, QStringLiteral("GUN")).toDouble();
    for (int r = 1; r < m->rowCount(); ++r)
        enBuyuk = qMax(enBuyuk, m->value(r, QStringLiteral("GUN")).toDouble());
    lblEnBuyukGun->setText(QStringLiteral("Gün : %1").arg(qRound64(enBuyuk)));
    try {
        edtKod->setText(cariKod);
        edtUnvan->setText(cagri->output(QStringLiteral("@CARIISIM")).toString());
        edtAdres->setText(cagri->output(QStringLiteral("@CARIADRES")).toString());
        edtIl->setText(cagri->output(QStringLiteral("@CARIL")).toString());
        edtIlce->setText(cagri->output(QStringLiteral("@CARIILCE")).toString());
        edtTelefon->setText(cagri->output(QStringLiteral("@CARITEL")).toString());
        edtMko->setText(cagri->output(QStringLiteral("@KULL6S")).toString());
        edtOps->setText(cagri->output(QStringLiteral("@KULL2S")).toString());
        edtScl->setText(cagri->output(QStringLiteral("@KULL3S")).toString());
        edtNot->setText(cagri->output(QStringLiteral("@KULL4S")).toString());
        const QVariant gun = cagri->output(QStringLiteral("@GECIKMEGUN"));
        // A null delay comes out as empty text, not as 0.
        numGecikmeGun->setText(gun.isNull() ? QString() : QString::number(gun.toInt()));
        const QDateTime odeme = GridColumn::toDateTime(cagri->output(QStringLiteral("@ODEMEVADE")));
        // Dates in year 1900 or earlier, or invalid ones, give an empty field, e.g. 01.01.1900
        // shows nothing.
        edtKabulTarihi->setText(odeme.isValid() && odeme.date().year() > 1900 ? odeme.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
        edtVadeKontrol->setText(cagri->output(QStringLiteral("@KULL8S")).toString());
        // An unnamed money column is used only to format the number the same way the grid's money
        // columns do.
        const GridColumn bicim(QString(), QString(), QString(), 0, Kind::Money);
        const QVariant k8n = cagri->output(QStringLiteral("@KULL8N"));
        numVadeKontrol->setText(k8n.isNull() ? QString() : bicim.formatNumber(k8n.toDouble()));
    } catch (const DbError& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
    return kirmizi;
}
