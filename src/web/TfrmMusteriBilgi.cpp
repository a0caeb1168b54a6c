/*
 * Shows the user's telephone, title, address and province/district in read-only fields laid out by
 * a form layout. A single default Tamam button closes the window as accepted.
 */
#include "TfrmMusteriBilgi.h"

#include "base/AracPenceresi.h"
#include "base/TProgramUser.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMusteriBilgi::TfrmMusteriBilgi(const TProgramUser& kullanici, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMusteriBilgi"));
    setWindowTitle(QStringLiteral("Müşteri Bilgileri"));
    QWidget* alan = AracPenceresiKur(this, QSize(460, 170));
    auto* l = new QVBoxLayout(alan);
    auto* form = new QFormLayout;
    // Each field starts with its cursor at position 0 so a long value shows its beginning rather
    // than its end.
    auto alanKur = [alan, form](const char* ad, const QString& etiket, const QString& deger) {
        auto* e = new QLineEdit(deger, alan);
        e->setObjectName(QString::fromLatin1(ad));
        e->setReadOnly(true);
        e->setCursorPosition(0);
        form->addRow(etiket, e);
        return e;
    };
    edtTelefon = alanKur("edtTelefon", QStringLiteral("Telefon"), kullanici.CariTel);
    edtUnvan = alanKur("edtUnvan", QStringLiteral("Müşteri Ünvanı"), kullanici.Cariisim);
    edtAdres = alanKur("edtAdres", QStringLiteral("Müşteri Adresi"), kullanici.CariAdres);
    // An empty province or district still shows the separator; for example, " / " alone appears
    // when both are empty.
    edtIlIlce = alanKur("edtIlIlce", QStringLiteral("İl / İlçe"), kullanici.CariIl + QStringLiteral(" / ") + kullanici.CariIlce);
    l->addLayout(form);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), alan);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    // Being the default button, Tamam is pressed by Enter.
    tamam->setDefault(true);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    alt->addWidget(tamam);
    l->addLayout(alt);
}
