#pragma once
#include "Database.h"
#include "ProcedureRegistry.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <memory>

// One database action: set the text (or a procedure name), bind named parameters, open or
// execute, read columns by name, and let it go at scope end.
//
//   Query q;
//   q.add("select * from VW_CARI").add(" where cari_kod=:cari_kod").bind("cari_kod", kod);
//   for (q.open(); !q.eof(); q.next())
//       use(q.text("cari_isim"));
//
// After open() the query stands on its first row; eof() is true when there is none.
// "EXEC ap_X :A,:B" and procedure("ap_X") calls go to SQL Server as T-SQL, or to the stand-in
// procedure of that name on the sqlite backend. Every failure throws DbError.
class Query {
public:
    explicit Query(const QString& connection = Database::Sirket);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& sql(const QString& text);        // replaces the text
    Query& add(const QString& line);        // appends a line
    Query& procedure(const QString& name);  // a call object with "@" parameters
    Query& bind(const QString& name, const QVariant& value);   // ":X", "@X" or "X"
    Query& bindNull(const QString& name) { return bind(name, QVariant()); }
    Query& bindOut(const QString& name, QMetaType::Type type = QMetaType::QString);

    void open();    // a statement that returns rows
    int exec();     // a statement without rows; returns the number of rows changed (-1 unknown)

    bool eof() const;
    bool isEmpty() const { return eof() && m_rowIndex == 0; }
    bool next();    // false when it moved past the last row

    bool hasColumn(const QString& column) const;
    // The current row's values in the order of columns() (empty past the last row).
    const QVariantList& currentRow() const { return m_row; }
    QStringList columns() const;
    QVariant value(const QString& column) const;     // throws for an unknown column
    bool isNull(const QString& column) const;
    QString text(const QString& column) const;
    int integer(const QString& column) const;
    qint64 bigint(const QString& column) const;
    double number(const QString& column) const;
    bool boolean(const QString& column) const;       // bit, number, "E"/"H", "True"/"False"
    QDateTime dateTime(const QString& column) const;
    QDate date(const QString& column) const { return dateTime(column).date(); }

    // Output value of a procedure; reads any rows not yet read first, as SQL Server sends the
    // output values only after the last row.
    QVariant output(const QString& name);

    QString connectionName() const { return m_connection; }
    QString sqlText() const { return m_text.join(QLatin1Char('\n')); }

    // The T-SQL procedure call recognised in a text, if any.
    struct ExecCall {
        bool isExec = false;
        QString procedure;
        struct Arg { QString param; QString placeholder; QString literal; bool output = false; };
        QList<Arg> args;
    };
    static ExecCall parseExec(const QString& text);

    static bool toBoolean(const QVariant& v);

private:
    void run(bool expectRows);
    void runProcedureStandin(const ExecCall& call);
    void runSql(const QString& text, bool expectRows, const ExecCall* call);
    void buildColumns(const QStringList& names);
    int columnIndex(const QString& column) const;
    void drain();
    [[noreturn]] void fail(const QSqlError& error, const QString& text) const;

    QString m_connection;
    QStringList m_text;
    QString m_procedure;
    QStringList m_bindOrder;
    QHash<QString, QVariant> m_binds;       // upper-case name → value
    QHash<QString, QMetaType::Type> m_outTypes;

    std::unique_ptr<QSqlQuery> m_query;      // live rows (plain statements)
    std::unique_ptr<ProcedureResult> m_result;  // stand-in procedure rows
    QVector<QVariantList> m_drained;         // rows read ahead of the cursor to reach outputs
    QHash<QString, int> m_columnIndex;
    QStringList m_columns;
    QVariantList m_row;
    bool m_onRow = false;
    int m_rowIndex = 0;
    bool m_opened = false;
    QVariantMap m_outputs;
    bool m_outputsRead = false;
};
