#pragma once
#include <QDate>
#include <QString>

// One line of a document that is being built (the ERP's invoice-line object). The line stays in
// its document when this handle goes; setters throw ErpError when the ERP refuses the value.
class ErpFatKalem {
public:
    virtual ~ErpFatKalem() = default;

    virtual int index() const = 0;           // from 0, in creation order
    virtual QString stockCode() const = 0;

    virtual void setQuantity(double quantity) = 0;
    virtual void setGrossPrice(double price) = 0;
    virtual void setNetPrice(double price) = 0;    // left unset, the ERP computes it from the discounts
    virtual void setVatRate(double rate) = 0;
    virtual void setDiscountRate(int index, double rate) = 0;   // 1 … 6, percent
    virtual void setWarehouse(int warehouse) = 0;
    virtual void setExtraField1(const QString& text) = 0;       // EKALAN1
    virtual void setDueDate(const QDate& date) = 0;
    virtual void setDueDays(int days) = 0;
    virtual void setProjectCode(const QString& code) = 0;
    // Waybill lines: the order line this line delivers (order number and the line's key "KN").
    virtual void setSourceOrder(const QString& orderNumber, int lineKey) = 0;
    // Figures copied from a line view.
    virtual void setCurrencyType(int type) = 0;
    virtual void setListCurrencyType(int type) = 0;
    virtual void setCurrencyPrice(double price) = 0;
};
