/*
 * Keeps one record as a map from lower-case field names to values, plus a copy taken before
 * editing, and steps it through the states closed, browsing, editing and inserting. kayitAc loads
 * a record and starts browsing, and alanAyarla and ekle move into editing or inserting. kaydet
 * writes through an insert or update built from the table, key and field names, vazgec restores
 * the copy, and sil deletes by key. Every state change goes through durumAyarla, which sets the
 * buttons and calls kayitDegisti.
 */
#include "TBaseForm.h"

#include "base/Dialogs.h"
#include "base/Query.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TBaseForm::TBaseForm(const QString& tablo, const QString& anahtar, const QStringList& alanlar, QWidget* parent)
    : QDialog(parent)
    , m_tablo(tablo)
    , m_anahtar(anahtar.toLower())
{
    for (const QString& a : alanlar)
        m_alanlar << a.toLower();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    pnlIslemler = new QGroupBox(QStringLiteral("İşlemler"), this);
    pnlIslemler->setObjectName(QStringLiteral("pnlIslemler"));
    auto dugme = [this](const char* ad, const QString& baslik) {
        auto* b = new QPushButton(baslik, pnlIslemler);
        b->setObjectName(QLatin1String(ad));
        b->setAutoDefault(false);
        return b;
    };
    btnEkle = dugme("btnEkle", QStringLiteral("Kayıt Ekle"));
    btnSIL = dugme("btnSIL", QStringLiteral("Kayıt Sil"));
    btnKAYDET = dugme("btnKAYDET", QStringLiteral("Kaydet"));
    btnVAZGEC = dugme("btnVAZGEC", QStringLiteral("Vazgeç"));
    auto* d = new QHBoxLayout(pnlIslemler);
    for (QPushButton* b : {btnEkle, btnSIL, btnKAYDET, btnVAZGEC})
        d->addWidget(b);
    d->addStretch(1);
    connect(btnEkle, &QPushButton::clicked, this, &TBaseForm::ekle);
    connect(btnSIL, &QPushButton::clicked, this, [this] { sil(); });
    connect(btnKAYDET, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(btnVAZGEC, &QPushButton::clicked, this, &TBaseForm::vazgec);

    m_icerik = new QVBoxLayout;
    auto* l = new QVBoxLayout(this);
    l->addLayout(m_icerik, 1);
    l->addWidget(pnlIslemler);
    durumAyarla(Durum::Kapali);
}

TBaseForm::~TBaseForm() = default;

void TBaseForm::durumAyarla(Durum d)
{
    m_durum = d;
    const bool yaziyor = d == Durum::Duzenle || d == Durum::Ekle;
    btnKAYDET->setEnabled(yaziyor);
    btnVAZGEC->setEnabled(yaziyor);
    btnEkle->setEnabled(d == Durum::Gozat);
    btnSIL->setEnabled(d == Durum::Gozat);
    kayitDegisti();
}

void TBaseForm::kayitAc(const QString& sql, const QVariantMap& degerler)
{
    Query q;
    q.sql(sql);
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    m_kayit.clear();
    // Only the first row is taken; no row leaves an empty record, yet the form still goes to
    // browsing.
    if (!q.eof()) {
        const QStringList kolonlar = q.columns();
        for (int i = 0; i < kolonlar.size(); ++i)
            m_kayit.insert(kolonlar.at(i).toLower(), q.currentRow().value(i));
    }
    m_onceki = m_kayit;
    durumAyarla(Durum::Gozat);
}

void TBaseForm::alanAyarla(const QString& ad, const QVariant& deger)
{
    if (m_durum == Durum::Kapali)
        return;
    if (m_durum == Durum::Gozat) {
        // The first change to a shown record keeps a copy for Vazgeç; on an empty form ekle starts
        // a new record, so the field lands in it.
        if (kayitVar()) {
            m_onceki = m_kayit;
            m_durum = Durum::Duzenle;
        } else {
            ekle();
        }
    }
    m_kayit.insert(ad.toLower(), deger);
    // Called again with the same state only to refresh the buttons and bound controls after the
    // change.
    durumAyarla(m_durum);
}

void TBaseForm::ekle()
{
    if (m_durum == Durum::Kapali)
        return;
    // A repeated Kayıt Ekle keeps the copy taken before the first one, so Vazgeç still returns to
    // the record shown before inserting.
    if (m_durum != Durum::Ekle)
        m_onceki = m_kayit;
    m_kayit.clear();
    durumAyarla(Durum::Ekle);
}

bool TBaseForm::kaydet()
{
    if (m_durum != Durum::Duzenle && m_durum != Durum::Ekle)
        return false;
    if (!kaydetOncesi())
        return false;
    try {
        Query q;
        QStringList parca;
        // E.g. table T, key id and fields a,b give insert into T (a,b) values (:a,:b), or update T
        // set a=:a,b=:b where id=:id; on insert the key is written only when it is among the
        // fields.
        if (m_durum == Durum::Ekle) {
            QStringList adlar;
            for (const QString& a : std::as_const(m_alanlar)) {
                adlar << a;
                parca << QLatin1Char(':') + a;
            }
            q.sql(QStringLiteral("insert into %1 (%2) values (%3)").arg(m_tablo, adlar.join(QLatin1Char(',')), parca.join(QLatin1Char(','))));
        } else {
            for (const QString& a : std::as_const(m_alanlar))
                parca << QStringLiteral("%1=:%1").arg(a);
            q.sql(QStringLiteral("update %1 set %2 where %3=:%3").arg(m_tablo, parca.join(QLatin1Char(',')), m_anahtar));
            q.bind(m_anahtar, m_kayit.value(m_anahtar));
        }
        for (const QString& a : std::as_const(m_alanlar))
            q.bind(a, m_kayit.value(a));
        q.exec();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
        return false;
    }
    m_onceki = m_kayit;
    durumAyarla(Durum::Gozat);
    kaydetSonrasi();
    return true;
}

void TBaseForm::vazgec()
{
    if (m_durum != Durum::Duzenle && m_durum != Durum::Ekle)
        return;
    m_kayit = m_onceki;
    durumAyarla(Durum::Gozat);
    vazgecSonrasi();
}

bool TBaseForm::sil()
{
    if (m_durum != Durum::Gozat || !kayitVar() || !silOncesi())
        return false;
    try {
        Query q;
        q.sql(QStringLiteral("delete from %1 where %2=:%2").arg(m_tablo, m_anahtar)).bind(m_anahtar, m_kayit.value(m_anahtar));
        q.exec();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
        return false;
    }
    // After deleting, the form keeps browsing with no record, so the next field change starts an
    // insert.
    m_kayit.clear();
    m_onceki.clear();
    durumAyarla(Durum::Gozat);
    silSonrasi();
    return true;
}

void TBaseForm::keyPressEvent(QKeyEvent* event)
{
    // Enter with any modifier falls through to the dialog's own key handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
