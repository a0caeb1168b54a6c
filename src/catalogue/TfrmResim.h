#pragma once
#include <QByteArray>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <stdexcept>

class GridView;
class QLineEdit;
class QMovie;
class QPushButton;
class QTabWidget;

// "Stok Resim": every stored picture of a product, one page each ("Resim 1", "Resim 2", …).
// Opened from the search grid (stepping through its rows), the basket grid (stepping through
// the basket) and the add-to-basket dialog (no stepping). The pages are rebuilt for every
// product shown.
class TfrmResim : public QDialog {
    Q_OBJECT
public:
    explicit TfrmResim(QWidget* parent = nullptr);
    ~TfrmResim() override;

    // Set by the opener.
    QString sStok;
    QString sIsim;
    QPointer<GridView> fquery;   // the grid whose rows the viewer steps through; may be absent

    // Opens the viewer modally for one product and frees it afterwards. A picture that cannot
    // be decoded raises ResimHatasi before the viewer is shown.
    static void Goster(const QString& stokKodu, const QString& stokAdi, GridView* fquery, QWidget* parent = nullptr);

    // Code and name from the opener, then the pictures.
    void FormShow();
    // Rebuilds the pages for the code in edtKod.
    void resimleriYukle();
    void btnGeriClick();
    void btnIleriClick();

    // A stored picture that cannot be shown.
    class ResimHatasi : public std::runtime_error {
    public:
        explicit ResimHatasi(const QString& mesaj)
            : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj) {}
        QString mesaj() const { return m_mesaj; }

    private:
        QString m_mesaj;
    };
    // The error text for the n-th picture of a product stored with the given extension.
    static QString hataMetni(const QString& stokKodu, int sira, const QString& uzanti);

    QWidget* pnlArkaPlan;
    QLineEdit* edtKod;
    QLineEdit* edtIsim;
    QTabWidget* pageResim;
    QPushButton* btnGeri;
    QPushButton* btnIleri;
    QPushButton* btnTamam;

private:
    void adim(int yon);
};

// The picture on a page of the viewer: a click switches between the natural size and the
// picture stretched over the page.
class ResimKutusu : public QLabel {
    Q_OBJECT
public:
    explicit ResimKutusu(QWidget* parent = nullptr);
    bool germe() const { return hasScaledContents(); }
    void setGerme(bool on);

Q_SIGNALS:
    void tiklandi();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
