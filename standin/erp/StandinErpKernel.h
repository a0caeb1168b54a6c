#pragma once
#include "orders/erp/ErpKernel.h"

#include "base/Database.h"

#include <memory>
#include <vector>

class StandinErpSession;

// The stand-in ERP kernel: works on the stand-in ERP tables of one database connection (by
// default the ERP database "netsis"). Its faults on demand, by step: "kernel" (creation),
// "sirketac" (subject: user), "sirketkapat", "belge" (subject: kind number), "numara" (series),
// "kalem" (stock code), "kalemgorunum" (stock code), "kaydet" (document number; checked after
// every row has been written, before the commit), "sorgu" (a piece of the SQL text),
// "yazdir" (document number), "birak".
class StandinErpKernel : public ErpKernel {
public:
    explicit StandinErpKernel(const QString& connection = Database::Netsis);
    ~StandinErpKernel() override;

    std::unique_ptr<ErpCompany> openCompany(int databaseType, const QString& company,
                                            const QString& databaseUser, const QString& databasePassword,
                                            const QString& user, const QString& password, int branch) override;
    std::unique_ptr<ErpDocument> newDocument(ErpCompany& company, ErpDocumentKind kind) override;
    std::unique_ptr<ErpQuery> newQuery(ErpCompany& company) override;
    std::unique_ptr<ErpPrinter> newPrinter(ErpCompany& company) override;
    void release() override;

    // Company sessions of every stand-in kernel that are still open.
    static int openSessionCount();

private:
    std::shared_ptr<StandinErpSession> sessionOf(ErpCompany& company) const;
    void ensureAlive() const;
    void closeAll();

    QString m_connection;
    std::vector<std::shared_ptr<StandinErpSession>> m_sessions;
    bool m_released = false;
};

// Makes ErpKernelFactory create stand-in kernels on that connection.
void registerStandinErpKernel(const QString& connection = Database::Netsis);
