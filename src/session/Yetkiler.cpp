/*
 * Maps customer permissions onto named screen elements. YetkiYukle fills a Yetkiler from
 * ap_CariYetkiGetir and copies the ordering and search rights onto the session user. YetkiUygula
 * goes through the one static table, finds each named object under a root and shows or hides it
 * according to what the object turns out to be. Loading comes first. Applying may be repeated on
 * pages built later, since each call only touches objects that already exist.
 */
#include "Yetkiler.h"

#include "base/Query.h"
#include "base/TProgramUser.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>

namespace {

using T = YetkiOgeTuru;

QList<YetkiOgesi> tabloyuKur()
{
    // The ters flag defaults to false; only the MIKTAR_GOSTERME rows set it.
    auto oge = [](const char* kolon, bool Yetkiler::*alan, const char* ad, T tur, bool ters = false) {
        return YetkiOgesi{QString::fromLatin1(kolon), alan, ters, QString::fromLatin1(ad), tur};
    };
    // One permission field may drive several rows: POS_KULLANIM covers a tab and a tool button,
    // and MUADIL_GOSTER covers two grid columns and a menu item.
    return {
        oge("HAREKET_GORME", &Yetkiler::HAREKET_GORME, "tabCariHareket", T::Sayfa),
        oge("YASLANDIRMA_GORME", &Yetkiler::YASLANDIRMA_GORME, "btnYaslandirma", T::Dugme),
        oge("POS_KULLANIM", &Yetkiler::POS_KULLANIM, "tabPos", T::Sayfa),
        oge("POS_KULLANIM", &Yetkiler::POS_KULLANIM, "btnSanalPos", T::AracDugmesi),
        oge("BEKLEMEVRAK_GORME", &Yetkiler::BEKLEMEVRAK_GORME, "tabEvrakListesi", T::Sayfa),
        oge("ENCOKSATAN_GORME", &Yetkiler::ENCOKSATAN_GORME, "tabEnCokSatan", T::Sayfa),
        oge("REPXPERT_GORME", &Yetkiler::REPXPERT_GORME, "tabMarkaSatis", T::Sayfa),
        oge("RESIM_GOSTER", &Yetkiler::RESIM_GOSTER, "grdAramaViewResim", T::IzgaraKolonu),
        oge("RESIM_GOSTER", &Yetkiler::RESIM_GOSTER, "grdSepetViewResim", T::IzgaraKolonu),
        oge("MUADIL_GOSTER", &Yetkiler::MUADIL_GOSTER, "grdAramaViewmuadil", T::IzgaraKolonu),
        oge("MUADIL_GOSTER", &Yetkiler::MUADIL_GOSTER, "grdv_spt_Muadil", T::IzgaraKolonu),
        oge("MUADIL_GOSTER", &Yetkiler::MUADIL_GOSTER, "mmMuadilleriniGoster", T::MenuOgesi),
        oge("MIKTAR_GOSTERME", &Yetkiler::MIKTAR_GOSTERME, "grdAramaViewBakiye", T::IzgaraKolonu, true),
        oge("MIKTAR_GOSTERME", &Yetkiler::MIKTAR_GOSTERME, "Grdv_Spt_Bakiye", T::IzgaraKolonu, true),
    };
}

// The tab widget that shows this page, if any (a page sits in the tab widget's stack).
QTabWidget* sekmeSahibi(QWidget* w, int& index)
{
    // A QTabWidget keeps its pages in an internal QStackedWidget, so the walk passes through
    // stacks only. Any other ancestor ends the search with no tab.
    for (QObject* p = w->parent(); p; p = p->parent()) {
        if (auto* tab = qobject_cast<QTabWidget*>(p)) {
            index = tab->indexOf(w);
            // indexOf gives -1 when w is not itself a page of this tab widget, and then w is
            // handled as an ordinary widget.
            return index >= 0 ? tab : nullptr;
        }
        if (!qobject_cast<QStackedWidget*>(p))
            return nullptr;
    }
    return nullptr;
}

void eylemAyarla(QAction* a, bool gorunur)
{
    a->setVisible(gorunur);
    // Both are set, so a hidden action cannot fire through its shortcut either.
    a->setEnabled(gorunur);
}

void widgetAyarla(QWidget* w, bool gorunur)
{
    int index = -1;
    if (QTabWidget* tab = sekmeSahibi(w, index)) {
        tab->setTabVisible(index, gorunur);
        tab->setTabEnabled(index, gorunur);
    } else if (auto* menu = qobject_cast<QMenu*>(w)) {
        // A sub-menu is seen through its entry; its items keep their own state.
        eylemAyarla(menu->menuAction(), gorunur);
        return;
    } else if (auto* bar = qobject_cast<QToolBar*>(w->parentWidget())) {
        // A toolbar lays out its widgets by their actions; hiding the widget itself does not hold.
        QAction* yer = nullptr;
        // The last action whose widget is w wins. With no match the widget itself is hidden
        // instead.
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == w)
                yer = a;
        if (yer)
            yer->setVisible(gorunur);
        else
            w->setVisible(gorunur);
    } else {
        w->setVisible(gorunur);
    }
    // What cannot be seen must not be reachable by its shortcuts either.
    for (QAction* a : w->actions())
        a->setEnabled(gorunur);
}

void ogeAyarla(QObject* o, bool gorunur)
{
    // QAction is not a QWidget, so it is tested first. Any other object gets a "visible" property;
    // Qt stores it as a dynamic property when the class declares none.
    if (auto* a = qobject_cast<QAction*>(o))
        eylemAyarla(a, gorunur);
    else if (auto* w = qobject_cast<QWidget*>(o))
        widgetAyarla(w, gorunur);
    else
        o->setProperty("visible", gorunur);
}

} // namespace

const QList<YetkiOgesi>& YetkiTablosu()
{
    // Built once on the first call; C++ makes a function-local static initialise only once even
    // across threads.
    static const QList<YetkiOgesi> tablo = tabloyuKur();
    return tablo;
}

bool YetkiGorunur(const YetkiOgesi& oge, const Yetkiler& y)
{
    // Reads the named field through the member pointer. For example, MIKTAR_GOSTERME = true on a
    // ters row gives false, which hides the stock column.
    const bool deger = y.*(oge.alan);
    return oge.ters ? !deger : deger;
}

Yetkiler YetkiYukle(TProgramUser& kullanici, const QString& aCariKod, int aTerminalNo)
{
    // Set before the query, so a missing row or a throwing open() leaves both rights granted.
    kullanici.SiparisGecebilme = true;
    kullanici.Aramayapsin = true;

    Yetkiler y;
    Query q;
    q.sql(QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"))
        .bind(QStringLiteral("CARIKOD"), aCariKod)
        .bind(QStringLiteral("TERMINALNO"), aTerminalNo);
    q.open();
    // No row returns the defaults with satirVar false, and YetkiUygula then changes nothing.
    if (q.eof())
        return y;

    y.satirVar = true;
    y.SIPARIS_GECME = q.boolean(QStringLiteral("SIPARIS_GECME"));
    y.ARAMA_YAPSIN = q.boolean(QStringLiteral("ARAMA_YAPSIN"));
    y.HAREKET_GORME = q.boolean(QStringLiteral("HAREKET_GORME"));
    y.YASLANDIRMA_GORME = q.boolean(QStringLiteral("YASLANDIRMA_GORME"));
    y.POS_KULLANIM = q.boolean(QStringLiteral("POS_KULLANIM"));
    y.BEKLEMEVRAK_GORME = q.boolean(QStringLiteral("BEKLEMEVRAK_GORME"));
    y.ENCOKSATAN_GORME = q.boolean(QStringLiteral("ENCOKSATAN_GORME"));
    y.REPXPERT_GORME = q.boolean(QStringLiteral("REPXPERT_GORME"));
    y.RESIM_GOSTER = q.boolean(QStringLiteral("RESIM_GOSTER"));
    y.MUADIL_GOSTER = q.boolean(QStringLiteral("MUADIL_GOSTER"));
    y.MIKTAR_GOSTERME = q.boolean(QStringLiteral("MIKTAR_GOSTERME"));

    kullanici.SiparisGecebilme = y.SIPARIS_GECME;
    kullanici.Aramayapsin = y.ARAMA_YAPSIN;
    return y;
}

void YetkiUygula(QObject* kok, const Yetkiler& y)
{
    // Without a server row, elements keep whatever state their screens gave them.
    if (!kok || !y.satirVar)
        return;
    for (const YetkiOgesi& oge : YetkiTablosu()) {
        const bool gorunur = YetkiGorunur(oge, y);
        // findChildren does not include the root itself, so the root is matched by name
        // separately.
        if (kok->objectName() == oge.nesneAdi)
            ogeAyarla(kok, gorunur);
        // The search is recursive, and every object with that name is affected, not just the
        // first.
        const QList<QObject*> bulunan = kok->findChildren<QObject*>(oge.nesneAdi);
        for (QObject* o : bulunan)
            ogeAyarla(o, gorunur);
    }
}
