/*
 * Adapts ErpQuery to the company session's SQL connection. bind collects named values, exec and
 * open turn them and the SQL into a Query, and open keeps the result for eof, next and fieldText.
 * Each statement requires the shared session to be open.
 */
#pragma once
#include "orders/erp/ErpQuery.h"

#include <QVariantMap>
#include <memory>

class Query;
class StandinErpSession;

class StandinErpQuery : public ErpQuery {
public:
    explicit StandinErpQuery(std::shared_ptr<StandinErpSession> session);
    ~StandinErpQuery() override;

    ErpQuery& bind(const QString& name, const QVariant& value) override;
    int exec(const QString& sql, std::source_location where = std::source_location::current()) override;
    void open(const QString& sql, std::source_location where = std::source_location::current()) override;
    bool eof() const override;
    bool next() override;
    QString fieldText(const QString& name) const override;

private:
    std::unique_ptr<Query> prepare(const QString& sql);
    qint64 totalChanges() const;

    std::shared_ptr<StandinErpSession> m_session;
    QVariantMap m_binds;
    std::unique_ptr<Query> m_query;
};
