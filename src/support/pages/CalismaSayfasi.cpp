/*
 * Builds a work-area page that is either one placeholder note or a tab widget of named placeholder
 * sub-pages, which callers later replace with real screens through altSayfaYerlestir or
 * altSayfaEkle. Openings are reported through altSayfaAcildi: either from acildi, or from a tab
 * change while the page is visible. Tab changes that the class makes itself are kept out of that
 * report by the m_seciliyor counter.
 */
#include "CalismaSayfasi.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QWidget* bosIcerik(const QString& baslik, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* l = new QVBoxLayout(w);
    // The title is HTML-escaped before it goes into the rich-text label, so characters such as '<'
    // show as text.
    auto* t = new QLabel(QStringLiteral("<h2>%1</h2><p>Bu bölüm henüz kullanıma açılmadı.</p>").arg(baslik.toHtmlEscaped()), w);
    t->setAlignment(Qt::AlignCenter);
    t->setStyleSheet(QStringLiteral("color:#50606e;"));
    l->addWidget(t);
    return w;
}
} // namespace

CalismaSayfasi::CalismaSayfasi(const QString& ad, const QString& baslik, const QList<AltSayfa>& altSayfalar, QWidget* parent)
    : QWidget(parent)
    , m_baslik(baslik)
{
    setObjectName(ad);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    // Without sub-pages m_alt stays null, which acildi and the other methods check.
    if (altSayfalar.isEmpty()) {
        l->addWidget(bosIcerik(baslik, this));
        return;
    }
    m_alt = new QTabWidget(this);
    m_alt->setObjectName(ad + QStringLiteral("Alt"));
    for (const AltSayfa& a : altSayfalar) {
        QWidget* p = bosIcerik(a.baslik, m_alt);
        p->setObjectName(a.ad);
        m_alt->addTab(p, a.baslik);
    }
    l->addWidget(m_alt);
    connect(m_alt, &QTabWidget::currentChanged, this, [this](int i) {
        // Tab changes made during construction, while the page is not yet visible, are not
        // reported.
        if (m_seciliyor == 0 && i >= 0 && isVisible())
            altSayfaAcildi(m_alt->widget(i)->objectName());
    });
}

void CalismaSayfasi::acildi()
{
    if (!m_alt)
        altSayfaAcildi(objectName());
    else if (QWidget* w = m_alt->currentWidget())
        altSayfaAcildi(w->objectName());
}

bool CalismaSayfasi::altSayfaSec(const QString& ad)
{
    if (!m_alt)
        return false;
    for (int i = 0; i < m_alt->count(); ++i) {
        // A hidden tab counts as absent, so selecting it returns false.
        if (m_alt->widget(i)->objectName() == ad && m_alt->isTabVisible(i)) {
            // The caller opens it (acildi), once.
            ++m_seciliyor;
            m_alt->setCurrentIndex(i);
            --m_seciliyor;
            return true;
        }
    }
    return false;
}

void CalismaSayfasi::altSayfaYerlestir(const QString& ad, QWidget* icerik)
{
    // Testing m_alt in the loop condition makes a page without sub-pages do nothing; a name that
    // matches no tab also does nothing.
    for (int i = 0; m_alt && i < m_alt->count(); ++i) {
        QWidget* eski = m_alt->widget(i);
        if (eski->objectName() != ad)
            continue;
        const QString baslik = m_alt->tabText(i);
        const bool gorunur = m_alt->isTabVisible(i);
        // Caption, visibility and selection are read before the removal, so the new screen takes
        // the same place and state.
        const bool secili = m_alt->currentIndex() == i;
        // Putting a screen in is no opening of it.
        ++m_seciliyor;
        m_alt->removeTab(i);
        eski->deleteLater();
        icerik->setObjectName(ad);
        m_alt->insertTab(i, icerik, baslik);
        m_alt->setTabVisible(i, gorunur);
        if (secili)
            m_alt->setCurrentIndex(i);
        --m_seciliyor;
        return;
    }
}

void CalismaSayfasi::altSayfaEkle(const QString& ad, const QString& baslik, QWidget* icerik, const QString& yerine)
{
    if (!m_alt)
        return;
    for (int i = 0; i < m_alt->count(); ++i) {
        const QString n = m_alt->widget(i)->objectName();
        // A match through yerine is renamed to ad first, because altSayfaYerlestir finds the tab
        // by ad; for example, ad "tabX" with yerine "tabNot" turns the "tabNot" note into "tabX"
        // and replaces it.
        if (n == ad || (!yerine.isEmpty() && n == yerine)) {
            m_alt->widget(i)->setObjectName(ad);
            altSayfaYerlestir(ad, icerik);
            m_alt->setTabText(m_alt->indexOf(icerik), baslik);
            return;
        }
    }
    icerik->setObjectName(ad);
    m_alt->addTab(icerik, baslik);
}
