#pragma once
#include "orders/erp/ErpCompany.h"

#include <memory>

class StandinErpSession;

class StandinErpCompany : public ErpCompany {
public:
    explicit StandinErpCompany(std::shared_ptr<StandinErpSession> session);
    ~StandinErpCompany() override;

    QString name() const override;
    int branch() const override;
    bool isOpen() const override;
    void close() override;

    std::shared_ptr<StandinErpSession> session() const { return m_session; }

private:
    std::shared_ptr<StandinErpSession> m_session;
};
