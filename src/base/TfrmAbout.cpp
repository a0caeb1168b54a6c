/*
 * Builds the about dialog: resim() paints a picture at run time, a label shows it, and a
 * right-aligned Tamam button sits below it. The constructor lays out govde first because its
 * sizeHint is the size passed to AracPenceresiKur. Only then is govde added to the layout of the
 * widget that AracPenceresiKur returns. resim() is static, so the picture can be drawn without a
 * dialog instance.
 */
#include "base/TfrmAbout.h"
#include "base/AracPenceresi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef VELTRA_VERSION
// Used when the build defines no VELTRA_VERSION; the text is put after "Sürüm" on the picture.
#define VELTRA_VERSION "0.0.0.0"
#endif

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfrmAbout"));
    setWindowTitle(QStringLiteral("Zavro Yazılım"));

    // govde starts as a child of the dialog and moves into the widget from AracPenceresiKur only
    // at the end, after its size hint has been measured.
    auto* govde = new QWidget(this);
    auto* root = new QVBoxLayout(govde);
    root->setContentsMargins(0, 0, 0, 8);
    root->setSpacing(8);

    imgResim = new QLabel(this);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    const QPixmap picture = resim();
    imgResim->setPixmap(picture);
    // Dividing by devicePixelRatio keeps the label at the pixmap's logical size; resim() sets no
    // ratio, so this gives 572 × 485.
    imgResim->setFixedSize(picture.size() / picture.devicePixelRatio());
    root->addWidget(imgResim);

    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // As the default button it is clicked by Enter, and it accepts the dialog.
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    // The stretch pushes the button to the right edge.
    buttons->addStretch();
    buttons->addWidget(btnTamam);
    root->addLayout(buttons);

    // The window's own small caption (title and close button only) on every window manager.
    auto* alan = new QVBoxLayout(AracPenceresiKur(this, govde->sizeHint()));
    // No margins, so govde fills the whole area the function returned.
    alan->setContentsMargins(0, 0, 0, 0);
    alan->addWidget(govde);
    // Focus is set after every widget has its final parent.
    btnTamam->setFocus();
}

QPixmap TfrmAbout::resim()
{
    const QSize size(572, 485);
    // A new pixmap's pixels are undefined; the gradient fill below covers every pixel before
    // anything else is drawn.
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Vertical gradient from the top (y 0) to the bottom (y 485).
    QLinearGradient back(0, 0, 0, size.height());
    back.setColorAt(0, QColor(0x1b, 0x3a, 0x5c));
    back.setColorAt(1, QColor(0x0c, 0x1a, 0x2b));
    p.fillRect(QRect(QPoint(0, 0), size), back);

    // Light card in the middle, with an accent stripe on its left.
    const QRectF card(46, 70, size.width() - 92, size.height() - 170);
    // The card is 480 × 315 at (46, 70): 46 px on each side, 70 above and 100 below, which leaves
    // room for the maker line.
    QPainterPath cardPath;
    cardPath.addRoundedRect(card, 14, 14);
    p.fillPath(cardPath, QColor(0xf4, 0xf6, 0xf9));
    p.save();
    // Clipping to the rounded path makes the 10 px stripe follow the card's left corners;
    // save/restore keeps the clip from cutting off the text drawn later.
    p.setClipPath(cardPath);
    p.fillRect(QRectF(card.left(), card.top(), 10, card.height()), QColor(0xe0, 0x7a, 0x1f));
    p.restore();

    QFont title(QStringLiteral("Calibri"));
    title.setPixelSize(46);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x1b, 0x3a, 0x5c));
    // Title, rule and version as one block in the middle of the card.
    const QRectF titleBox(card.left() + 20, card.center().y() - 72, card.width() - 40, 70);
    p.drawText(titleBox, Qt::AlignCenter, QStringLiteral("Veltra Sipariş"));

    p.setPen(QPen(QColor(0xe0, 0x7a, 0x1f), 3));
    // The card's centre is at y 227.5, so the title box ends at 225.5, the rule sits at 239.5, and
    // the version box starts 24 px lower at 263.5.
    const qreal lineY = titleBox.bottom() + 14;
    // The rule is 220 px wide and centred on the card.
    p.drawLine(QPointF(card.center().x() - 110, lineY), QPointF(card.center().x() + 110, lineY));

    QFont version(QStringLiteral("Calibri"));
    version.setPixelSize(22);
    p.setFont(version);
    p.setPen(QColor(0x44, 0x4c, 0x56));
    p.drawText(QRectF(card.left() + 20, lineY + 24, card.width() - 40, 36), Qt::AlignCenter,
               QStringLiteral("Sürüm %1").arg(QLatin1String(VELTRA_VERSION)));

    QFont maker(QStringLiteral("Calibri"));
    maker.setPixelSize(24);
    maker.setBold(true);
    maker.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(maker);
    p.setPen(Qt::white);
    // The maker box runs from 20 px under the card (y 405) to 20 px above the bottom (y 465),
    // across the full width.
    p.drawText(QRectF(0, card.bottom() + 20, size.width(), size.height() - card.bottom() - 40),
               Qt::AlignCenter, QStringLiteral("ZAVRO YAZILIM"));
    // Painting is finished before the pixmap leaves the function.
    p.end();
    return pixmap;
}
