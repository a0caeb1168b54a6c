#pragma once
#include <QPointer>
#include <QWidget>

class AramaIzgarasi;
class Grid;
class QLabel;

// "OEM Numaraları" (`tabOemNumaralari`), the page beside "Stok Listesi": the original-equipment
// numbers of the focused search row, read again each time the page is shown.
class OemNumaralariSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit OemNumaralariSayfasi(AramaIzgarasi* izgara, QWidget* parent = nullptr);

    // Fills the headers and the list for the focused search row; with no open, non-empty result
    // the headers are emptied and the list stays as it was.
    void tabOemNumaralariShow();

    QLabel* pnlStokKodu;
    QLabel* pnlStokAdi;
    Grid* grdOEM;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<AramaIzgarasi> m_izgara;
};
