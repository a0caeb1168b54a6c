#pragma once
#include <QWidget>

class Grid;

// "Plasiyer Bildirim Ekranı": the distributor's notices for salespeople, read again each time
// the page is shown.
class PlasiyerBildirimEkrani : public QWidget {
    Q_OBJECT
public:
    explicit PlasiyerBildirimEkrani(QWidget* parent = nullptr);
    void yukle();

    Grid* grdBildirim;

protected:
    void showEvent(QShowEvent* event) override;
};
