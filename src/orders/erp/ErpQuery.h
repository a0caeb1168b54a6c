#pragma once
#include <QString>
#include <QVariant>
#include <source_location>

// SQL on the ERP's own database, run through the ERP session. Values reach the statement only
// through bind() (":NAME" placeholders); bindings apply to the next exec() or open().
class ErpQuery {
public:
    virtual ~ErpQuery() = default;

    virtual ErpQuery& bind(const QString& name, const QVariant& value) = 0;
    // The caller's place goes with the access layer's statement log.
    virtual int exec(const QString& sql, std::source_location where = std::source_location::current()) = 0;   // rows changed, -1 when unknown
    virtual void open(const QString& sql, std::source_location where = std::source_location::current()) = 0;  // stands on the first row
    virtual bool eof() const = 0;
    virtual bool next() = 0;
    // The named field of the current row as text; empty when there is no row. An unknown field
    // throws ErpError.
    virtual QString fieldText(const QString& name) const = 0;

    // A T-SQL text literal of the value, for an ERP whose query object takes no parameters.
    static QString quoted(const QString& value);
};
