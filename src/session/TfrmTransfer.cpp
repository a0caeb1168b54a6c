/*
 * Shows a small always-on-top dialog that reports whether two ports of one host answer. Each port
 * gets a green and a red light in the same grid cell, and both stay hidden until its result
 * arrives. The first show starts both checks through QtConcurrent. Each result comes back through
 * a QFutureWatcher, lights one lamp and counts down m_kalan, which bitti() reads.
 */
#include "TfrmTransfer.h"

#include "base/Platform.h"

#include <QFutureWatcher>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QtConcurrent/QtConcurrentRun>

namespace {
QLabel* isik(QWidget* parent, const char* ad, const QColor& renk, const QString& ipucu)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(ad));
    l->setFixedSize(18, 18);
    // An 18×18 label with a 9px radius draws as a circle.
    l->setStyleSheet(QStringLiteral("background:%1; border-radius:9px; border:1px solid #555;").arg(renk.name()));
    l->setToolTip(ipucu);
    l->hide();
    return l;
}
} // namespace

TfrmTransfer::TfrmTransfer(const QString& host, int veritabaniPortu, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_host(host)
    , m_dbPort(veritabaniPortu)
{
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(QStringLiteral("Port Kontrol"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Zavro Port"), this), 0, 0);
    imgZavroON = isik(this, "imgZavroON", QColor(40, 180, 60), QStringLiteral("Açık"));
    imgZavroOFF = isik(this, "imgZavroOFF", QColor(210, 40, 40), QStringLiteral("Kapalı"));
    // ON and OFF share one cell, and at most one of them is ever made visible.
    g->addWidget(imgZavroON, 0, 1);
    g->addWidget(imgZavroOFF, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("SQL Port"), this), 1, 0);
    imgSQLON = isik(this, "imgSQLON", QColor(40, 180, 60), QStringLiteral("Açık"));
    imgSQLOFF = isik(this, "imgSQLOFF", QColor(210, 40, 40), QStringLiteral("Kapalı"));
    g->addWidget(imgSQLON, 1, 1);
    g->addWidget(imgSQLOFF, 1, 1);
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setDefault(true);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    g->addWidget(tamam, 2, 0, 1, 2, Qt::AlignRight);
    setMinimumWidth(220);
}

void TfrmTransfer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent fires on every show, for example after a minimise. The flag keeps the checks to
    // one run per dialog.
    if (m_basladi)
        return;
    m_basladi = true;
    kontrolEt(servisPortu, imgZavroON, imgZavroOFF);
    kontrolEt(m_dbPort, imgSQLON, imgSQLOFF);
}

void TfrmTransfer::kontrolEt(int port, QLabel* on, QLabel* off)
{
    auto* izleyici = new QFutureWatcher<bool>(this);
    // The watcher lives on the dialog's thread, so this lambda runs there and may touch the
    // labels. After both lambdas have run, m_kalan has gone 2 → 1 → 0.
    connect(izleyici, &QFutureWatcher<bool>::finished, this, [this, izleyici, on, off] {
        const bool acik = izleyici->result();
        on->setVisible(acik);
        off->setVisible(!acik);
        --m_kalan;
        izleyici->deleteLater();
    });
    // The worker lambda takes its own copy of the host, so the background thread never reads a
    // member of the dialog.
    const QString host = m_host;
    izleyici->setFuture(QtConcurrent::run([host, port] { return PortAcik(host, port); }));
}
