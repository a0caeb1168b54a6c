/*
 * Shows the distinct non-empty brands of VW_LISTE as tiles in an icon-mode list. A click or an
 * activation stores the tile's text and accepts. Sec builds the dialog on the stack, fills it,
 * runs it modally, and returns the stored brand, or an empty string if the dialog was not
 * accepted. An event filter on the list turns a released letter or digit key into a jump to the
 * first brand beginning with it.
 */
#include "TfrmTedarikci.h"

#include "base/Dialogs.h"
#include "base/Metin.h"
#include "base/Query.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTedarikci::TfrmTedarikci(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTedarikci"));
    setWindowTitle(QStringLiteral("Tedarikçi Listesi"));
    resize(760, 460);
    cvTedarikci = new QListWidget(this);
    cvTedarikci->setObjectName(QStringLiteral("cvTedarikci"));
    cvTedarikci->setViewMode(QListView::IconMode);
    cvTedarikci->setResizeMode(QListView::Adjust);
    cvTedarikci->setMovement(QListView::Static);
    // Every tile takes a 140×44 cell, and Adjust lays the tiles out again when the list is
    // resized.
    cvTedarikci->setGridSize(QSize(140, 44));
    cvTedarikci->setUniformItemSizes(true);
    cvTedarikci->setSpacing(4);
    cvTedarikci->setStyleSheet(QStringLiteral("QListWidget::item { border: 1px solid #9db3c8; border-radius: 4px;"
                                              " background: #eef4fa; font-weight: bold; }"
                                              "QListWidget::item:selected { background: #004080; color: white; }"));
    cvTedarikci->installEventFilter(this);
    connect(cvTedarikci, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        m_secilen = i->text();
        accept();
    });
    connect(cvTedarikci, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) {
        m_secilen = i->text();
        accept();
    });
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnIptal);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cvTedarikci, 1);
    l->addLayout(alt);
}

void TfrmTedarikci::yukle()
{
    Query q;
    // ISNULL(MARKA,'') <> '' drops both null and empty brands.
    q.sql(QStringLiteral("SELECT DISTINCT MARKA FROM VW_LISTE WHERE ISNULL(MARKA,'') <> '' ORDER BY MARKA"));
    cvTedarikci->clear();
    for (q.open(); !q.eof(); q.next()) {
        auto* i = new QListWidgetItem(q.text(QStringLiteral("MARKA")), cvTedarikci);
        i->setTextAlignment(Qt::AlignCenter);
    }
}

bool TfrmTedarikci::atla(const QString& bas)
{
    // Both the key and every brand are upper-cased with the same helper, so a lowercase key finds
    // an uppercase brand. Empty text matches nothing.
    const QString aranan = TurkceBuyukHarf(bas);
    if (aranan.isEmpty())
        return false;
    for (int i = 0; i < cvTedarikci->count(); ++i) {
        if (TurkceBuyukHarf(cvTedarikci->item(i)->text()).startsWith(aranan)) {
            cvTedarikci->setCurrentRow(i);
            cvTedarikci->scrollToItem(cvTedarikci->item(i));
            return true;
        }
    }
    return false;
}

bool TfrmTedarikci::eventFilter(QObject* watched, QEvent* event)
{
    // Only a release is used, and only its first character when that is a letter or digit. The
    // event still goes on to the base filter afterwards.
    if (watched == cvTedarikci && event->type() == QEvent::KeyRelease) {
        const QString metin = static_cast<QKeyEvent*>(event)->text();
        if (!metin.isEmpty() && metin.at(0).isLetterOrNumber())
            atla(metin.left(1));
    }
    return QDialog::eventFilter(watched, event);
}

QString TfrmTedarikci::Sec(QWidget* parent)
{
    TfrmTedarikci d(parent);
    d.yukle();
    // Any result other than Accepted, such as Cancel or closing the window, returns an empty
    // brand.
    if (ModalCalistir(d) != QDialog::Accepted)
        return {};
    return d.secilen();
}
