/*
 * Builds the message dialog and the scrollable message area it shares with TfrmSorgu. The
 * constructor stacks three hidden icons in a fixed-width left column, puts the message area beside
 * them, and adds a white strip with a copy button and Tamam. setMesaj later shows at most one icon
 * and sets the title for the kind. The full text is kept in m_text, so kopyala() copies all of it
 * to the clipboard. Everything goes into the widget AracPenceresiKur returns for a 360 × 257
 * client area.
 */
#include "base/TfrmUyari.h"
#include "base/AracPenceresi.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each icon uses the same metric, so all three come out the same size; it starts hidden and
// setMesaj chooses which one shows.
QLabel* icon(QWidget* parent, const char* name, QStyle::StandardPixmap which)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    const int size = parent->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    label->setPixmap(parent->style()->standardIcon(which, nullptr, parent).pixmap(size, size));
    label->setFixedSize(size, size);
    label->hide();
    return label;
}

} // namespace

QScrollArea* TfrmUyari::mesajAlani(QWidget* parent, QLabel* label)
{
    label->setObjectName(QStringLiteral("lblMesaj"));
    QFont font(QStringLiteral("Calibri"), 13);
    font.setBold(true);
    label->setFont(font);
    // Messages often carry server or user text: never interpret it as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // The text cannot be selected and takes no focus; copying goes through the copy button, which
    // uses the stored text.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);

    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("scrMesaj"));
    area->setFrameShape(QFrame::NoFrame);
    // The label is resized to the viewport width, so word wrap fits the window and only a text too
    // tall for it brings a vertical scroll bar.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setFocusPolicy(Qt::NoFocus);
    // The scroll bars take no focus either, so Tab and Enter never stop inside the message area.
    area->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    area->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    // The viewport and the label paint no background, so the panel behind them shows through.
    area->viewport()->setAutoFillBackground(false);
    // setWidget gives the label the scroll area as its parent, which is why callers can create it
    // without one.
    area->setWidget(label);
    label->setAutoFillBackground(false);
    return area;
}

TfrmUyari::TfrmUyari(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfrmUyari"));
    setWindowTitle(QStringLiteral("Mesaj"));
    // Drawn by the program itself: the same small caption with only a close button everywhere.
    QWidget* istemci = AracPenceresiKur(this, QSize(360, 257));

    auto* root = new QVBoxLayout(istemci);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Top: icon column and the text. Nothing here takes the focus, so Enter always means "Tamam".
    pnlUst = new QWidget(this);
    pnlUst->setObjectName(QStringLiteral("pnlUst"));
    pnlUst->setFocusPolicy(Qt::NoFocus);
    auto* ust = new QHBoxLayout(pnlUst);
    ust->setContentsMargins(8, 8, 8, 8);
    ust->setSpacing(8);

    pnlSol = new QWidget(pnlUst);
    pnlSol->setObjectName(QStringLiteral("pnlSol"));
    auto* sol = new QVBoxLayout(pnlSol);
    sol->setContentsMargins(0, 0, 0, 0);
    imgOlumlu = icon(pnlSol, "imgOlumlu", QStyle::SP_MessageBoxInformation);
    imgDikkat = icon(pnlSol, "imgDikkat", QStyle::SP_MessageBoxWarning);
    imgUyari = icon(pnlSol, "imgUyari", QStyle::SP_MessageBoxCritical);
    sol->addStretch();
    sol->addWidget(imgOlumlu);
    sol->addWidget(imgDikkat);
    sol->addWidget(imgUyari);
    sol->addStretch();
    // One width serves all three icons because they share the same size; the extra 8 px are space
    // beside the icon.
    pnlSol->setFixedWidth(imgOlumlu->width() + 8);
    ust->addWidget(pnlSol);

    lblMesaj = new QLabel;
    ust->addWidget(mesajAlani(pnlUst, lblMesaj), 1);
    root->addWidget(pnlUst, 1);

    // Bottom: white button strip.
    pnlAlt = new QWidget(this);
    pnlAlt->setObjectName(QStringLiteral("pnlAlt"));
    pnlAlt->setAutoFillBackground(true);
    QPalette white = pnlAlt->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlAlt->setPalette(white);
    auto* alt = new QHBoxLayout(pnlAlt);
    alt->setContentsMargins(8, 6, 8, 6);

    btnCopy = new QToolButton(pnlAlt);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    // Falls back to a standard style icon when the icon theme has no edit-copy.
    btnCopy->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy"),
                                      style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    btnCopy->setAutoRaise(true);
    // Without focus the copy button never takes Enter away from Tamam.
    btnCopy->setFocusPolicy(Qt::NoFocus);
    btnCopy->setToolTip(QStringLiteral("Kopyala"));
    connect(btnCopy, &QToolButton::clicked, this, &TfrmUyari::kopyala);
    alt->addWidget(btnCopy);
    alt->addStretch();

    btnTamam = new QPushButton(QStringLiteral("Tamam"), pnlAlt);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    alt->addWidget(btnTamam);
    root->addWidget(pnlAlt);

    btnTamam->setFocus();
}

void TfrmUyari::setMesaj(const QString& text, int kind)
{
    m_text = text;
    m_kind = kind;
    lblMesaj->setText(text);
    // Each icon shows only for its own kind, so a kind outside 0 to 2 leaves every icon hidden.
    imgOlumlu->setVisible(kind == 0);
    imgDikkat->setVisible(kind == 1);
    imgUyari->setVisible(kind == 2);
    // The title says what kind of message it is; an untitled window would show the program
    // file's name in the window manager's bar.
    static const char* const basliklar[] = {"Bilgi", "Dikkat", "Uyarı"};
    // The range check keeps the index inside the three titles: kind 1 gives "Dikkat", while kind 3
    // or -1 gives "Mesaj".
    setWindowTitle(kind >= 0 && kind <= 2 ? QString::fromUtf8(basliklar[kind]) : QStringLiteral("Mesaj"));
}

void TfrmUyari::kopyala()
{
    // The whole text, also the part scrolled out of view.
    QApplication::clipboard()->setText(m_text);
}
