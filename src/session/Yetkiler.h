#pragma once
#include <QList>
#include <QString>

class QObject;
class TProgramUser;

// A customer's permissions as ap_CariYetkiGetir returns them. Without a permission row the
// customer may do everything and every controlled element keeps its design-time state.
struct Yetkiler {
    bool SIPARIS_GECME = true;
    bool ARAMA_YAPSIN = true;
    bool HAREKET_GORME = true;
    bool YASLANDIRMA_GORME = true;
    bool POS_KULLANIM = true;
    bool BEKLEMEVRAK_GORME = true;
    bool ENCOKSATAN_GORME = true;
    bool REPXPERT_GORME = true;
    bool RESIM_GOSTER = true;
    bool MUADIL_GOSTER = true;
    bool MIKTAR_GOSTERME = false;   // the one inverse column: true hides the stock quantities

    bool satirVar = false;          // the server returned a permission row
};

// What an element is, as the screens build it. The kind documents the element; how the
// visibility is applied follows the object that is actually found (tab page, widget, action,
// grid column object).
enum class YetkiOgeTuru { Sayfa, AracDugmesi, Dugme, IzgaraKolonu, MenuOgesi };

// One row of the permission table: the element named `nesneAdi` is shown when the permission
// column `kolon` is true (hidden when `ters` is set).
struct YetkiOgesi {
    QString kolon;
    bool Yetkiler::*alan;
    bool ters;
    QString nesneAdi;
    YetkiOgeTuru tur;
};

// The one table of permission-controlled elements, in the order the permissions are applied.
// A screen that brings a new controlled element adds its row here.
const QList<YetkiOgesi>& YetkiTablosu();

// Whether a permission lets the element of that table row be seen.
bool YetkiGorunur(const YetkiOgesi& oge, const Yetkiler& y);

// Loads the permissions of a customer at a terminal: the ordering and search rights of the
// session user are set to true first and then, when the server returns a row, to its values.
// A database failure propagates as DbError.
Yetkiler YetkiYukle(TProgramUser& kullanici, const QString& aCariKod, int aTerminalNo);

// Applies the permissions to every element of the table found under `kok` (itself included,
// searched by objectName at any depth); elements not built yet are skipped, so a page created
// later calls this again on itself. Nothing changes without a permission row.
//   - a page of a QTabWidget: its tab is shown or hidden (and enabled with it);
//   - a widget on a QToolBar: the toolbar's action for it is shown or hidden;
//   - any other widget: shown or hidden;
//   - a QMenu: its menu action is shown or hidden;
//   - a QAction: shown and enabled, or hidden and disabled (so its shortcut is dead);
//   - any other object (grid columns): its "visible" property.
// A hidden widget's own actions (a tool button's default action among them) are disabled as
// well, so no shortcut reaches what the customer may not see; they are enabled again when the
// widget is shown.
void YetkiUygula(QObject* kok, const Yetkiler& y);
