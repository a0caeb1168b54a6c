/*
 * A modal form where the user types a request or suggestion. Gönder stores the trimmed text in
 * TB_ISTEKSIKAYET with the customer code and the writer's code, then closes as accepted. İptal
 * closes as rejected without writing anything. Key presses in the memo pass through eventFilter
 * first.
 */
#include "TfrmIstekSikayet.h"

#include "base/AracPenceresi.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmIstekSikayet::TfrmIstekSikayet(const TProgramUser& kullanici, QWidget* parent)
    : QDialog(parent)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("frmIstekSikayet"));
    setWindowTitle(QStringLiteral("İstek Öneri Bildirimi"));
    QWidget* alan = AracPenceresiKur(this, QSize(460, 260));
    auto* l = new QVBoxLayout(alan);
    auto* baslik = new QLabel(QStringLiteral("İstek ve önerinizi bu ekranla bize ulaştırabilirsiniz..."), alan);
    baslik->setStyleSheet(QStringLiteral("font-weight: bold; color: #004080;"));
    l->addWidget(baslik);
    memNote = new QPlainTextEdit(alan);
    memNote->setObjectName(QStringLiteral("memNote"));
    memNote->installEventFilter(this);
    l->addWidget(memNote, 1);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    btnGonder = new QPushButton(QStringLiteral("Gönder"), alan);
    btnGonder->setObjectName(QStringLiteral("btnGonder"));
    btnIptal = new QPushButton(QStringLiteral("İptal"), alan);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    dugmeler->addWidget(btnGonder);
    dugmeler->addWidget(btnIptal);
    l->addLayout(dugmeler);
    connect(btnGonder, &QPushButton::clicked, this, &TfrmIstekSikayet::gonder);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts in the memo so the user can type at once.
    memNote->setFocus();
}

bool TfrmIstekSikayet::eventFilter(QObject* nesne, QEvent* olay)
{
    // The text stays one paragraph: Enter does nothing in the memo.
    if (nesne == memNote && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        // Only the key code is checked, so Shift+Enter is dropped too, while line breaks that are
        // pasted in still reach the text.
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(nesne, olay);
}

void TfrmIstekSikayet::gonder()
{
    // Trimming means text made only of spaces or line breaks counts as empty and is refused with a
    // warning.
    const QString metin = memNote->toPlainText().trimmed();
    if (metin.isEmpty()) {
        MesajGoster(QStringLiteral("Mesaj Boş geçilemez"), mtDikkat);
        memNote->setFocus();
        return;
    }
    try {
        Query q;
        q.sql(QStringLiteral("INSERT INTO TB_ISTEKSIKAYET(CARI_KOD,KAYITID,MESSAGE) VALUES(:CARIKOD,:KAYITID,:MESSAGE)"));
        q.bind(QStringLiteral("CARIKOD"), m_kullanici.CariKodu);
        // KAYITID holds the salesperson code when personel() is true, else the customer code, so
        // for a customer CARI_KOD and KAYITID hold the same value.
        q.bind(QStringLiteral("KAYITID"), m_kullanici.personel() ? m_kullanici.PlasiyerKodu : m_kullanici.CariKodu);
        q.bind(QStringLiteral("MESSAGE"), metin);
        q.exec();
    } catch (const std::exception& e) {
        // The text stays in the window, so nothing the user wrote is lost.
        HataGoster(QStringLiteral("Hata : "), e);
        return;
    }
    // The window closes as accepted only after the insert has run without throwing.
    accept();
}
