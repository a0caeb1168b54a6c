/*
 * Builds the yes/no dialog: a top panel with the style's question icon next to the message area
 * from TfrmUyari::mesajAlani, and a white bottom strip with Evet, which accepts, and Hayır, which
 * rejects. All of it goes into the widget AracPenceresiKur returns for a 326 × 220 client area.
 * setMesaj keeps the text for mesaj() and puts it into the label.
 */
#include "base/TfrmSorgu.h"
#include "base/AracPenceresi.h"

#include "base/TfrmUyari.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

TfrmSorgu::TfrmSorgu(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfrmSorgu"));
    setWindowTitle(QStringLiteral("Onay"));
    // Drawn by the program itself: the same small caption with only a close button everywhere.
    QWidget* istemci = AracPenceresiKur(this, QSize(326, 220));

    auto* root = new QVBoxLayout(istemci);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Nothing in the top panel takes the focus: the keyboard only ever reaches the two buttons.
    pnlUst = new QWidget(this);
    pnlUst->setObjectName(QStringLiteral("pnlUst"));
    pnlUst->setFocusPolicy(Qt::NoFocus);
    auto* ust = new QHBoxLayout(pnlUst);
    ust->setContentsMargins(8, 8, 8, 8);
    ust->setSpacing(8);

    imgSorgu = new QLabel(pnlUst);
    imgSorgu->setObjectName(QStringLiteral("imgSorgu"));
    // The size comes from the style's message-box icon metric, so the icon matches the platform's
    // message boxes; the fixed size keeps its column from stretching.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    imgSorgu->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    imgSorgu->setFixedSize(size, size);
    ust->addWidget(imgSorgu, 0, Qt::AlignVCenter);

    // Created without a parent; mesajAlani sets it as the scroll area's widget, which gives it
    // one.
    lblMesaj = new QLabel;
    ust->addWidget(TfrmUyari::mesajAlani(pnlUst, lblMesaj), 1);
    // Stretch 1 gives the top panel all extra height, so the button strip keeps its natural
    // height.
    root->addWidget(pnlUst, 1);

    pnlAlt = new QWidget(this);
    pnlAlt->setObjectName(QStringLiteral("pnlAlt"));
    // Without autoFillBackground the white Window colour of the palette would not be painted.
    pnlAlt->setAutoFillBackground(true);
    QPalette white = pnlAlt->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlAlt->setPalette(white);
    auto* alt = new QHBoxLayout(pnlAlt);
    alt->setContentsMargins(8, 6, 8, 6);
    alt->addStretch();

    btnEvet = new QPushButton(QStringLiteral("Evet"), pnlAlt);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    // Enter clicks Evet, while Esc goes to QDialog's reject, the same as Hayır.
    btnEvet->setDefault(true);
    connect(btnEvet, &QPushButton::clicked, this, &QDialog::accept);
    alt->addWidget(btnEvet);

    btnHayir = new QPushButton(QStringLiteral("Hayır"), pnlAlt);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    connect(btnHayir, &QPushButton::clicked, this, &QDialog::reject);
    alt->addWidget(btnHayir);
    root->addWidget(pnlAlt);

    btnEvet->setFocus();
}

void TfrmSorgu::setMesaj(const QString& text)
{
    m_text = text;
    lblMesaj->setText(text);
}
