/*
 * Shows one row of a movement list as a read-only form. Each entry of a fixed table gives a list
 * column, its caption and how its value is formatted, and the constructor turns each entry into
 * one labelled field filled from the given row. The fields are kept by column name, so callers
 * reach them through alan().
 */
#include "TFrmStokHareketDetay.h"

#include "base/Dialogs.h"
#include "support/grid/GridColumn.h"
#include "support/grid/GridModel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How a value is turned into text: money for Tutar, a number with two decimals for Oran, a date
// for Tarih, and plain text for Metin.
enum class Tur { Metin, Tutar, Oran, Tarih };

struct Alan {
    const char* kolon;
    const char* baslik;
    Tur tur;
};

// The order of this table is the order of the form's rows. A column the list does not have leaves
// its field empty instead of failing.
const Alan Alanlar[] = {
    {"STHAR_NF", "Net Fiyat", Tur::Tutar},       {"STHAR_BF", "Brüt Fiyat", Tur::Tutar},
    {"STHAR_KDV", "KDV Oranı", Tur::Oran},       {"PLASIYER_KODU", "Plasiyer Kodu", Tur::Metin},
    {"STHAR_ACIKLAMA", "Har.Açıklama", Tur::Metin}, {"STHAR_HTUR", "Har.Tipi", Tur::Metin},
    {"FISNO", "Fiş No", Tur::Metin},             {"IRSALIYE_NO", "İrsaliye No", Tur::Metin},
    {"IRSALIYE_TARIH", "İrsaliye Tarihi", Tur::Tarih}, {"STHAR_SATISK1", "Sat. İsk.1 ", Tur::Oran},
    {"STHAR_SATISK2", "Sat. İsk.2", Tur::Oran},  {"STRA_SATISK3", "Sat. İsk.3", Tur::Oran},
    {"STRA_SATISK4", "Sat. İsk.4", Tur::Oran},   {"STRA_SATISK5", "Sat. İsk.5", Tur::Oran},
    {"STRA_SATISK6", "Sat. İsk.6", Tur::Oran},   {"STHAR_MALFISK", "Mal Fazlası İsk.", Tur::Oran},
    {"STHAR_ODEGUN", "Ödeme Günü", Tur::Metin},  {"S_YEDEK2", "Dagıtıcı Kodu", Tur::Metin},
};

QString metin(const QVariant& v, Tur tur)
{
    // An absent or null value shows as an empty field, not as a formatted zero or date.
    if (!v.isValid() || v.isNull())
        return {};
    // A throwaway column carries only the kind and format, so the grid's own display rules format
    // the value.
    GridColumn bicim{QString(), QString(), QString()};
    switch (tur) {
    case Tur::Tutar: bicim.setKind(GridColumn::Kind::Money); break;
    case Tur::Oran: bicim.setKind(GridColumn::Kind::Number); bicim.setFormat(QStringLiteral(",0.00;-,0.00")); break;
    case Tur::Tarih: bicim.setKind(GridColumn::Kind::Date); break;
    case Tur::Metin: return v.toString();
    }
    return bicim.displayText(v);
}

} // namespace

TFrmStokHareketDetay::TFrmStokHareketDetay(const GridModel& liste, int satir, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmStokHareketDetay"));
    setWindowTitle(QStringLiteral("Stok Hareket Detay"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* form = new QFormLayout;
    for (const Alan& a : Alanlar) {
        auto* e = new QLineEdit(this);
        const QString kolon = QLatin1String(a.kolon);
        // Names follow the column, so "STHAR_NF" gives "edtSTHAR_NF".
        e->setObjectName(QStringLiteral("edt") + kolon);
        e->setReadOnly(true);
        e->setMinimumWidth(260);
        e->setText(liste.hasField(kolon) ? metin(liste.value(satir, kolon), a.tur) : QString());
        // Amounts, rates and dates line up on the right; text stays on the left.
        if (a.tur != Tur::Metin)
            e->setAlignment(Qt::AlignRight);
        // Captions hold Turkish letters, so they are read as UTF-8.
        form->addRow(QString::fromUtf8(a.baslik), e);
        // The field is registered under the bare column name that alan() looks up.
        m_alanlar.insert(kolon, e);
    }
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnTamam);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(alt);
}

void TFrmStokHareketDetay::showEvent(QShowEvent* event)
{
    AnaPencereRenginiAl(this);
    QDialog::showEvent(event);
}
