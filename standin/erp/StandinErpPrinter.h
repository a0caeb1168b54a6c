#pragma once
#include "orders/erp/ErpPrinter.h"

#include <memory>

class StandinErpSession;

// Prints into the print log (STANDIN_ERP_YAZDIRMA): every request is logged with whether the
// document was found.
class StandinErpPrinter : public ErpPrinter {
public:
    explicit StandinErpPrinter(std::shared_ptr<StandinErpSession> session);

    bool print(ErpDocumentKind kind, const QString& customerCode, const QString& documentNumber) override;

private:
    std::shared_ptr<StandinErpSession> m_session;
};
