#pragma once
#include <QDialog>

class Grid;
class QLineEdit;
class QPushButton;

// "Tamamlayıcı Grup Stok Tanımlama": the complementary groups and their member products.
class TfrmTamamlayici : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTamamlayici(QWidget* parent = nullptr);

    // Groups, then the members of the current group with their names.
    void yukle();
    void uyeleriYukle();
    int seciliGrup() const;   // 0 when there is none

    // The writes, each refused (false, nothing written) when its rule says so: a group needs a
    // name; a member needs a group and a code the product table knows, once per group. Deleting
    // a group deletes its members with it.
    static int grupEkle(const QString& aciklama);
    static bool grupAdiDegistir(int grup, const QString& aciklama);
    static bool uyeEkle(int grup, const QString& stokKodu);
    static void uyeSil(int grup, const QString& stokKodu);
    static void grupSil(int grup);

    Grid* grdGrup;
    Grid* grdUye;
    QLineEdit* edtGrupAdi;
    QPushButton* btnGrupEkle;
    QPushButton* btnGrupDegistir;
    QPushButton* btnGrupSil;
    QPushButton* btnGrupBul;
    QLineEdit* edtStokKodu;
    QPushButton* btnStokBul;
    QPushButton* btnUyeEkle;
    QPushButton* btnUyeSil;

private:
    void grubaGit(int grup);
};
