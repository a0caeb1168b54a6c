#include "VadeOrtalamasi.h"

#include "base/Para.h"

#include <cmath>

void VadeOrtalamasi::ekle(const QDate& vade, double tutar)
{
    m_toplam += tutar;
    m_agirlik += double(gunFarki(m_baz, vade)) * tutar;
    ++m_adet;
}

bool VadeOrtalamasi::ortalamasiVar() const
{
    return KurusaYuvarla(m_toplam) > 0;
}

int VadeOrtalamasi::ortalamaGun() const
{
    if (!ortalamasiVar())
        return 0;
    // Half to even: the sums come from kuruş amounts, so a half day is held exactly enough;
    // the guard keeps a tiny binary remainder from tipping a true half.
    const double oran = m_agirlik / m_toplam;
    const double tam = std::floor(oran);
    const double kesir = oran - tam;
    if (std::fabs(kesir - 0.5) < 1e-9)
        return int(std::fmod(tam, 2.0) == 0 ? tam : tam + 1);
    return int(std::lround(oran));
}

QDate VadeOrtalamasi::ortalamaVade() const
{
    return ortalamasiVar() ? m_baz.addDays(ortalamaGun()) : QDate();
}
