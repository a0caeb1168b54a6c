/*
 * Shows the recorded transfer error of one order as read-only text and, on Tekrar Dene, puts the
 * order back in the queue by changing its ONAYLANMIS value in TB_SIPARIS from 'X' to 'H'; İptal
 * just rejects. The dialog is accepted only when exactly one row was changed, so Accepted tells
 * the caller that the order was requeued, while a cancel gives Rejected.
 */
#include "support/TfrmHataAciklama.h"

#include "base/Dialogs.h"
#include "base/Query.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmHataAciklama::TfrmHataAciklama(int siparisNo, const QString& hataAciklamasi, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_siparisNo(siparisNo)
{
    setObjectName(QStringLiteral("TfrmHataAciklama"));
    setWindowTitle(QStringLiteral("Hata Açıklama Ekranı"));
    resize(420, 260);

    auto* root = new QVBoxLayout(this);
    memHATAACK = new QPlainTextEdit(this);
    memHATAACK->setObjectName(QStringLiteral("memHATAACK"));
    // Read-only: the text is the recorded error, not something the user edits.
    memHATAACK->setReadOnly(true);
    memHATAACK->setPlainText(hataAciklamasi);
    root->addWidget(memHATAACK, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnTekrarDene = new QPushButton(QStringLiteral("Tekrar Dene"), this);
    btnTekrarDene->setObjectName(QStringLiteral("btnTekrarDene"));
    btnTekrarDene->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    buttons->addWidget(btnTekrarDene);
    buttons->addWidget(btnIptal);
    root->addLayout(buttons);

    connect(btnTekrarDene, &QPushButton::clicked, this, &TfrmHataAciklama::btnTekrarDeneClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts on Tekrar Dene, so pressing Enter retries at once.
    btnTekrarDene->setFocus();
}

void TfrmHataAciklama::btnTekrarDeneClick()
{
    // Only an order whose transfer failed goes back to the queue; one that was transferred,
    // deleted or queued again meanwhile stays as it is.
    Query q;
    q.sql(QStringLiteral("UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO AND ONAYLANMIS = 'X'"))
        .bind(QStringLiteral("SIPARIS_NO"), m_siparisNo);
    // The result of exec is taken as the number of rows updated; anything other than 1 means the
    // order is no longer in the failed state, so the dialog warns and stays open instead of
    // closing as if the order had been requeued.
    if (q.exec() != 1) {
        MesajGoster(QStringLiteral("Sipariş aktarım hatası durumunda değil; değişiklik yapılmadı."), mtDikkat);
        return;
    }
    accept();
}
