#pragma once
#include <QDialog>
#include <memory>

class Grid;
class Query;
class QAction;
class QPushButton;

// What the two read-only order-balance dialogs share: one grid over a procedure's rows, its menu
// item "Kapat" and the button "Tamam", both closing the dialog.
class SiparisBakiyePenceresi : public QDialog {
    Q_OBJECT
public:
    ~SiparisBakiyePenceresi() override;

    // Reads the rows (the show handler); false when reading failed (the user was told).
    bool FormShow();

    Grid* grdBakiye;
    QPushButton* btnTamam;
    QAction* mnKapat;

protected:
    SiparisBakiyePenceresi(const QString& ad, const QString& baslik, const QString& grid, QWidget* parent);
    // The procedure call with its values bound.
    virtual std::unique_ptr<Query> sorgu() const = 0;
    void showEvent(QShowEvent* event) override;
};
