#pragma once
#include "support/report/Rapor.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>

class QWidget;
class TProgramUser;
class TProperties;

// The printed ageing report of one customer: its open items by due date with the days past due
// and the running total, the total delay and the acceptable payment date. Every place that
// shows a customer's ageing (statement, collection form, order detail, regional list) calls
// YaslandirmaYazdir.
namespace YaslandirmaRaporu {

struct Baslik {
    QString firmaUnvan, cariKod, isim, adres, il, ilce, tel;
    QString kosul;          // the terms code; empty for a dealer
    QString cariGun;        // total delay in days; empty when it could not be read
    QDate odemeTarihi;      // invalid prints empty
};

// One row per open item: the procedure's fields (FISNO, ACIKLAMA, VADE, TUTAR, GUN, TOPLAM, TARIH).
Rapor rapor(const Baslik& b, const QStringList& alanlar, const QVector<QVariantList>& satirlar);

} // namespace YaslandirmaRaporu

// Shows the ageing report of the customer in the preview, or tells the user that it owes
// nothing. Database errors go through the program's error road.
void YaslandirmaYazdir(const TProperties& profil, const TProgramUser& kullanici, const QString& cariKod, QWidget* parent);
