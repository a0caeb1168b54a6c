#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

// A procedure call as the stand-in server sees it. Parameter names are upper-cased and carry
// neither ":" nor "@".
struct ProcedureCall {
    QString name;
    QStringList order;          // parameter names in the order written
    QVariantMap params;         // name → value (null QVariant = SQL NULL)
    QStringList outputs;        // names bound as output parameters
    QSqlDatabase db;            // the connection the call arrived on
    QString connectionName;     // its logical name ("sirket", "netsis", …)

    bool has(const QString& p) const { return params.contains(p.toUpper()); }
    QVariant value(const QString& p) const { return params.value(p.toUpper()); }
    // Never a null string: an absent or NULL parameter reads as empty text.
    QString text(const QString& p) const
    {
        const QString s = params.value(p.toUpper()).toString();
        return s.isNull() ? QStringLiteral("") : s;
    }
    int integer(const QString& p) const { return params.value(p.toUpper()).toInt(); }
    double number(const QString& p) const { return params.value(p.toUpper()).toDouble(); }
    bool boolean(const QString& p) const;
    bool isNull(const QString& p) const;
};

struct ProcedureResult {
    QStringList columns;
    QVector<QVariantList> rows;
    QVariantMap outputs;        // upper-case name → value
    int rowsAffected = -1;
    // Counts of rows changed that the procedure reports before its rows (a procedure without
    // SET NOCOUNT ON); the caller must read past them.
    QVector<int> rowCountsBefore;

    void addRow(const QVariantList& row) { rows.append(row); }
};

using ProcedureFn = std::function<ProcedureResult(ProcedureCall&)>;

// A declared parameter: upper-case name without "@", and whether it is an OUTPUT parameter.
struct ProcedureParam {
    QString name;
    bool output = false;
    bool operator==(const ProcedureParam& o) const { return name == o.name && output == o.output; }
};

// The procedures of the stand-in server, by name (case-insensitive). The access layer knows only
// this registry; the stand-in fills it.
class ProcedureRegistry {
public:
    static void add(const QString& name, ProcedureFn fn);
    // With its parameters declared, a call reaches the procedure as on SQL Server: positional
    // arguments take the declared names in order, and a missing, unknown or surplus argument
    // is an error.
    static void add(const QString& name, const QList<ProcedureParam>& params, ProcedureFn fn);
    static bool contains(const QString& name);
    // The declared parameters; false when the procedure is unknown or declared none.
    static bool parameters(const QString& name, QList<ProcedureParam>* params);
    // "@A, @B OUTPUT" → the parameter list.
    static QList<ProcedureParam> parseParameters(const QString& spec);
    static ProcedureResult call(ProcedureCall& call);   // throws DbError when unknown
    static void clear();
    static QStringList names();
    // Fills the registry at its first use instead of now (the program's start does not wait
    // for a few hundred procedures); any thread's first use waits for it.
    static void addLater(std::function<void()> loader);
};
