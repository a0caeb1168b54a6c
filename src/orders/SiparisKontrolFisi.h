#pragma once
#include <QString>

class QWidget;
class Rapor;

// The order control sheet printed with a waybill merged from orders: the customer, the orders it
// delivers and its lines in shelf order for picking.
namespace SiparisKontrolFisi {

// Fills the report for the waybill; false when there is no such waybill of the customer.
bool hazirla(const QString& irsaliyeNo, const QString& cariKodu, const QString& yazdiran, Rapor& rapor);
// Shows it for printing; "Sipariş bulunamadı tekrar kontrol ediniz..." when there is none.
void yazdir(const QString& irsaliyeNo, const QString& cariKodu, const QString& yazdiran, QWidget* parent);

} // namespace SiparisKontrolFisi
