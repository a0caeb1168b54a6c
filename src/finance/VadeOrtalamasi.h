#pragma once
#include <QDate>

// The amount-weighted average due date of a list of payments, as the collection form and the
// due-date calculator show it: days from a base date to each due date (whole days, negative for
// dates before the base), weighted by the amount, averaged over the total and rounded to the
// nearest day with halves going to the even neighbour (15,5 → 16, 16,5 → 16).
class VadeOrtalamasi {
public:
    explicit VadeOrtalamasi(const QDate& baz) : m_baz(baz) {}

    void ekle(const QDate& vade, double tutar);
    void sifirla() { m_toplam = 0; m_agirlik = 0; m_adet = 0; }

    QDate baz() const { return m_baz; }
    double toplam() const { return m_toplam; }
    double agirlikliGun() const { return m_agirlik; }
    int adet() const { return m_adet; }
    // Only a total above zero (in kuruş) has an average: corrections can bring it to 0 or below.
    bool ortalamasiVar() const;
    // The rounded average in days; 0 when there is no average.
    int ortalamaGun() const;
    // baz + ortalamaGun(); invalid when there is no average.
    QDate ortalamaVade() const;

    static int gunFarki(const QDate& baz, const QDate& vade) { return int(baz.daysTo(vade)); }

private:
    QDate m_baz;
    double m_toplam = 0;
    double m_agirlik = 0;
    int m_adet = 0;
};
