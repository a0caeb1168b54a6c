#pragma once
#include "ErpCompany.h"
#include "ErpDocument.h"
#include "ErpError.h"
#include "ErpPrinter.h"
#include "ErpQuery.h"

#include <memory>

// The ERP automation kernel. A caller creates one per user action (ErpKernelFactory), opens the
// company, works, closes the company and releases the kernel, after failures too. Destroying the
// kernel ends every session it opened without reporting; release() reports.
class ErpKernel {
public:
    virtual ~ErpKernel() = default;

    // databaseType 0 = SQL Server; databaseUser/databasePassword are the ERP's own database login
    // ("TEMELSET", empty); user/password the ERP user's; branch the branch code.
    virtual std::unique_ptr<ErpCompany> openCompany(int databaseType, const QString& company,
                                                    const QString& databaseUser,
                                                    const QString& databasePassword,
                                                    const QString& user, const QString& password,
                                                    int branch) = 0;

    virtual std::unique_ptr<ErpDocument> newDocument(ErpCompany& company, ErpDocumentKind kind) = 0;
    virtual std::unique_ptr<ErpQuery> newQuery(ErpCompany& company) = 0;
    virtual std::unique_ptr<ErpPrinter> newPrinter(ErpCompany& company) = 0;

    virtual void release() = 0;
};
