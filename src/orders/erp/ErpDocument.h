#pragma once
#include "ErpFatKalem.h"
#include "ErpHeader.h"
#include "ErpTypes.h"

#include <memory>

// A document of the ERP, held by the ERP until save(). Every operation throws ErpError on failure.
class ErpDocument {
public:
    virtual ~ErpDocument() = default;

    virtual ErpDocumentKind kind() const = 0;

    // The next free number of this document kind in the one-character series (15 characters).
    virtual QString nextNumber(QChar series) = 0;

    // First switch: fill a new line's gross price from the stock card (on until switched off).
    virtual void setPricesFromStockCard(bool on) = 0;
    // Second switch: the customer's condition is not applied to this document.
    virtual void setWithoutCondition(bool on) = 0;
    // Condition set-up, step one: read the customer's condition (the customer code must be set).
    virtual void prepareCondition() = 0;
    // Condition set-up, step two: apply it to the header (payment terms, salesperson).
    virtual void applyCondition() = 0;

    virtual ErpHeader& header() = 0;

    virtual std::unique_ptr<ErpFatKalem> newLine(const QString& stockCode) = 0;
    virtual int lineCount() const = 0;
    // The ERP's own figures for the line at that index, plain or through the customer's condition.
    virtual ErpLineView lineView(int index) = 0;
    virtual ErpLineView conditionLineView(int index) = 0;

    // Writes the whole document at once; after a failure nothing of it is in the ERP.
    virtual void save() = 0;
    virtual bool isSaved() const = 0;
};
