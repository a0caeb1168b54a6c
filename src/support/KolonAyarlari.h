#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

class TProgramUser;

// The user's own column set of the search grid: one flag per column group (0 hidden by the
// user, 1 shown, 2 withheld), the caption of the user's price column and its multipliers.
// Customers keep theirs in the customer record, staff in the staff record, so a staff member's
// choice holds whichever customer is current.
class KolonAyarlari {
public:
    // The flag columns, as the settings are read.
    static const QStringList& kolonlar();

    // Reads the session user's record. No record: every flag reads 0 and the caption is empty.
    static KolonAyarlari oku(const TProgramUser& kullanici);

    bool bulundu() const { return m_bulundu; }

    // The flag's value (case-insensitive name); 0 when the flag was not read.
    int deger(const QString& kolon) const;
    // A column is shown when its flag is neither 0 nor 2.
    bool gorunur(const QString& kolon) const;
    void setDeger(const QString& kolon, int deger);

    QString baslik;
    double carpan = 0;
    double iskcarpan = 0;

private:
    QHash<QString, int> m_degerler;   // lower-case column → value
    bool m_bulundu = false;
};
