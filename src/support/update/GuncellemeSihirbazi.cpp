/*
 * Builds the modal update dialog and runs the update step it is given inside `guncelle`. The step
 * receives the dialog and reports progress through `durumGoster` and `ilerlemeGoster`. Because the
 * step runs inside `guncelle`, the cancel button can only be clicked while the step is processing
 * events. During the run, `reject` only sets `m_iptal` and emits `iptalEdildi`; the step learns of
 * the request through `iptalIstendi()` or that signal. The step runs at most once, and afterwards
 * the dialog closes as Accepted only on success.
 */
#include "support/update/GuncellemeSihirbazi.h"

#include "base/Dialogs.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// Plain text, so a version or note from the server is never read as HTML.
QLabel* duzMetin(const QString& metin, QWidget* parent)
{
    auto* l = new QLabel(metin, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

} // namespace

GuncellemeSihirbazi::GuncellemeSihirbazi(const QString& mevcutVersiyon,
                                         const GuncellemeAciklamasi& aciklama, Islem islem,
                                         QWidget* parent)
    : QDialog(parent), m_islem(std::move(islem))
{
    setObjectName(QStringLiteral("GuncellemeSihirbazi"));
    setWindowTitle(QStringLiteral("Program Güncelleme"));
    setModal(true);
    setMinimumWidth(420);

    lblBilgi = duzMetin(QStringLiteral("Programın yeni bir versiyonu bulundu."), this);
    lblMevcutVersiyon = duzMetin(QStringLiteral("Kullanılan versiyon: ") + mevcutVersiyon, this);
    lblYeniVersiyon = duzMetin(QStringLiteral("Yeni versiyon: ") + aciklama.versiyon, this);
    lblMevcutVersiyon->setObjectName(QStringLiteral("lblMevcutVersiyon"));
    lblYeniVersiyon->setObjectName(QStringLiteral("lblYeniVersiyon"));

    // Plain text only: the notes come from the server and are not rendered as rich text.
    memNotlar = new QPlainTextEdit(this);
    memNotlar->setReadOnly(true);
    memNotlar->setPlainText(aciklama.notlar);
    // A blank or whitespace-only note hides both the notes box and its heading.
    const bool notVar = !aciklama.notlar.trimmed().isEmpty();
    memNotlar->setVisible(notVar);
    QLabel* lblNotlar = duzMetin(QStringLiteral("Yenilikler:"), this);
    lblNotlar->setVisible(notVar);

    lblDurum = duzMetin(QStringLiteral("Güncellemeyi başlatmak için \"Güncelle\" düğmesine basınız."), this);
    prbIlerleme = new QProgressBar(this);
    // Per-mille steps give finer progress than a percentage would.
    prbIlerleme->setRange(0, 1000);
    prbIlerleme->setValue(0);
    prbIlerleme->setTextVisible(true);

    btnGuncelle = new QPushButton(QStringLiteral("Güncelle"), this);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnGuncelle->setDefault(true);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnGuncelle);
    dugmeler->addWidget(btnIptal);

    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->addWidget(lblBilgi);
    yerlesim->addWidget(lblMevcutVersiyon);
    yerlesim->addWidget(lblYeniVersiyon);
    yerlesim->addWidget(lblNotlar);
    yerlesim->addWidget(memNotlar);
    yerlesim->addWidget(lblDurum);
    yerlesim->addWidget(prbIlerleme);
    yerlesim->addLayout(dugmeler);

    connect(btnGuncelle, &QPushButton::clicked, this, &GuncellemeSihirbazi::guncelle);
    // Escape and the window's close button also end up in `reject`, so they obey the same rule
    // during a run.
    connect(btnIptal, &QPushButton::clicked, this, &GuncellemeSihirbazi::reject);
}

void GuncellemeSihirbazi::durumGoster(const QString& metin)
{
    lblDurum->setText(metin);
}

void GuncellemeSihirbazi::ilerlemeGoster(qint64 alinan, qint64 toplam)
{
    if (toplam > 0) {
        prbIlerleme->setRange(0, 1000);
        // E.g. 512 of 2048 bytes gives 250; the bound caps the value at 1000 if more arrives than
        // the stated total.
        prbIlerleme->setValue(int(qBound(qint64(0), alinan * 1000 / toplam, qint64(1000))));
    } else {
        // A later call with a known total brings back the 0–1000 range.
        prbIlerleme->setRange(0, 0); // size unknown: busy indicator
    }
}

bool GuncellemeSihirbazi::guncelle()
{
    // A second call, whether during the run or after it, returns the earlier result without
    // running the step again.
    if (m_calisiyor || m_bitti)
        return m_degisti;
    m_calisiyor = true;
    m_iptal = false;
    // Disabled so that further clicks cannot start another run.
    btnGuncelle->setEnabled(false);

    Sonuc sonuc;
    try {
        // With no step set, the outcome is an error.
        sonuc = m_islem ? m_islem(*this) : Sonuc{Durum::Hata, QStringLiteral("Güncelleme başarısız..")};
    } catch (const std::exception& e) {
        qWarning() << "update step failed:" << e.what();
        sonuc = Sonuc{Durum::Hata, QStringLiteral("Güncelleme başarısız..")};
    }
    m_calisiyor = false;
    // Set whatever the outcome, so the step can never run a second time.
    m_bitti = true;

    switch (sonuc.durum) {
    case Durum::Basarili:
        m_degisti = true;
        prbIlerleme->setRange(0, 1000);
        prbIlerleme->setValue(1000);
        durumGoster(QStringLiteral("Program güncellendi."));
        // The bar is filled first and then the dialog closes as Accepted, which is the only
        // accepting path.
        done(QDialog::Accepted);
        break;
    case Durum::Iptal:
        durumGoster(QStringLiteral("Güncelleme iptal edildi."));
        done(QDialog::Rejected);
        break;
    case Durum::Hata:
        durumGoster(QStringLiteral("Güncelleme yapılamadı."));
        // The step's message is shown before the dialog closes.
        MesajGoster(sonuc.mesaj, mtUyari);
        done(QDialog::Rejected);
        break;
    }
    return m_degisti;
}

void GuncellemeSihirbazi::reject()
{
    if (m_calisiyor) {
        // Only the first request emits `iptalEdildi`; the button is disabled, so repeated clicks
        // send nothing more.
        if (!m_iptal) {
            m_iptal = true;
            btnIptal->setEnabled(false);
            durumGoster(QStringLiteral("Güncelleme durduruluyor..."));
            emit iptalEdildi();
        }
        return;
    }
    // Outside a run this is an ordinary close.
    QDialog::reject();
}
