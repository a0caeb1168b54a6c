#pragma once
#include "support/pages/CalismaSayfasi.h"

#include <QUrl>

class Grid;
class GridView;

// The "Kataloglar" page of the work area (tabKatalog): the list of the distributor's web
// catalogues on the left and, on the right, the place of the embedded browser that shows the
// chosen one.
//
// The main window runs actKatalogExecute() when btnKatalog opens the page, puts the embedded
// browser WebBrowserKatalog into the page with tarayiciYerlestir() and navigates it on
// katalogSecildi().
class KatalogSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit KatalogSayfasi(QWidget* parent = nullptr);

    // Reloads the catalogue list (qryKatalog).
    void actKatalogExecute();
    // Opens the catalogue of the given row; an address that is not http or https is not opened.
    void katalogAc(int row);
    // Puts the browser widget to the right of the list (the page takes it as its child).
    void tarayiciYerlestir(QWidget* tarayici);

    Grid* grdKatalog;
    GridView* view_kataloglar;
    QWidget* pnlTarayici;

Q_SIGNALS:
    // A catalogue row was double-clicked: its address for WebBrowserKatalog.
    void katalogSecildi(const QUrl& adres);
};
