#pragma once
#include <QWidget>
#include <functional>

class Grid;
class QPushButton;
class TProgramUser;

// A read-only list of the finance pages: one call of the company database, a grid over its rows
// with an optional footer sum, loaded by its button or whenever the page is shown. Each list has
// its own rows: the customer's BA/BS and the all-customers BA - BS never share them.
class FinansListesi : public QWidget {
    Q_OBJECT
public:
    // Whose rows the call asks for.
    enum class Cari { Yok, Mevcut, Tumu };

    // "Beklemedeki Evrak Listesi": pending cheques and notes of the current customer ("Getir").
    static FinansListesi* evrakListesi(const TProgramUser& kullanici, QWidget* parent = nullptr);
    // "BA / BS": the current customer's, loaded when shown.
    static FinansListesi* babs(const TProgramUser& kullanici, QWidget* parent = nullptr);
    // "BA - BS": every customer's, "Yenile".
    static FinansListesi* babsTumu(const TProgramUser& kullanici, QWidget* parent = nullptr);
    // "Banka Hesapları": loaded when shown.
    static FinansListesi* bankaHesaplari(const TProgramUser& kullanici, QWidget* parent = nullptr);
    // "Kazanılan Puanlar": the current customer's points ("Getir").
    static FinansListesi* puanlar(const TProgramUser& kullanici, QWidget* parent = nullptr);

    Grid* grid() const { return m_grid; }
    QPushButton* dugme() const { return m_dugme; }

    // Runs the list's call; errors take the program's error road.
    void yukle();
    // Runs another call of the same rows for the customer (the documents due today); the rows
    // stay until the next load. Returns the number of rows.
    int yukle(const QString& cagri);
    void temizle();

protected:
    void showEvent(QShowEvent* e) override;

private:
    FinansListesi(const QString& ad, const QString& gridAdi, const QString& cagri, Cari cari, const TProgramUser& kullanici,
                  QWidget* parent);
    void dugmeEkle(const QString& ad, const QString& metin);
    void calistir(const QString& cagri);

    const TProgramUser& m_kullanici;
    QString m_cagri;
    Cari m_cari;
    bool m_gosterildigindeYukle = false;
    Grid* m_grid;
    QPushButton* m_dugme = nullptr;
};
