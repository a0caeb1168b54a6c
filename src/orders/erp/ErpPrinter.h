#pragma once
#include "ErpTypes.h"

#include <QString>

// Prints a saved document on the ERP's own layout.
class ErpPrinter {
public:
    virtual ~ErpPrinter() = default;

    // False when the ERP has no such document; throws ErpError when printing fails.
    virtual bool print(ErpDocumentKind kind, const QString& customerCode, const QString& documentNumber) = 0;
};
