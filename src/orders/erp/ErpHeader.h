#pragma once
#include "ErpTypes.h"

#include <QChar>
#include <QDateTime>
#include <QString>

// The header of a document that is being built. Owned by its document; every setter throws
// ErpError when the ERP refuses the value or the document can no longer be changed.
class ErpHeader {
public:
    virtual ~ErpHeader() = default;

    virtual void setDocumentNumber(const QString& number) = 0;       // at most 15 characters
    virtual void setCustomerCode(const QString& code) = 0;
    virtual void setDate(ErpDateField field, const QDateTime& value) = 0;
    virtual void setVatIncluded(bool included) = 0;
    virtual void setSalespersonCode(const QString& code) = 0;
    virtual void setOrderReference(const QString& reference) = 0;     // the portal order number
    virtual void setExplanation(int index, const QString& text) = 0;  // ACIK1 … ACIK16
    virtual void setFreightAmount(double amount) = 0;
    virtual void setProjectCode(const QString& code) = 0;
    virtual void setFlag(QChar letter) = 0;

    // The number the document holds now (also after a failed save).
    virtual QString documentNumber() const = 0;
    // The customer's price multiplier (CARICARPAN); 1 unless the customer's card says otherwise.
    virtual double customerMultiplier() const = 0;
};
