#pragma once
#include <QDate>

// Document kinds as the ERP numbers them.
enum class ErpDocumentKind : int {
    CustomerOrder = 7,   // müşteri siparişi
    SalesWaybill = 2,    // satış irsaliyesi
};

// The header's date fields. An order carries the first five, a waybill all six.
enum class ErpDateField : int {
    Date = 0,        // TARIH
    DeliveryDate,    // SIPARIS_TEST
    PriceDate,       // FIYATTARIHI
    ConditionDate,   // KOSULTARIHI
    ActualDate,      // FIILI_TARIH
    RecordDate,      // KAYITTARIHI (waybills only)
};

// How many date fields a document of that kind has (fields 0 … count-1 of ErpDateField).
int erpDateFieldCount(ErpDocumentKind kind);

// The ERP's own figures for one line of a document: the stock's price-list entry and, through
// the customer's condition, its payment terms.
struct ErpLineView {
    int currencyType = 0;   // currency of the price list (0 = Turkish lira)
    double price = 0;       // list price in that currency
    int dueDays = 0;
    QDate dueDate;
};
