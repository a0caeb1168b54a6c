#pragma once
#include "Database.h"
#include "ProcedureRegistry.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <source_location>

// One database action: set the text (or a procedure name), bind named parameters, open or
// execute, read columns by name, and let it go at scope end.
//
//   Query q;
//   q.add("select * from VW_CARI").add(" where cari_kod=:cari_kod").bind("cari_kod", kod);
//   for (q.open(); !q.eof(); q.next())
//       use(q.text("cari_isim"));
//
// After open() the query stands on its first row; eof() is true when there is none. open() reads
// the whole result and lets the statement go, so another statement may run on the same
// connection while the rows are read (SQL Server serves one open result per connection).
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
    // Appends a line whose T-SQL the stand-in cannot carry over (string "+", master.sys views):
    // SQL Server gets the line, the stand-in its own variant of it.
    Query& add(const QString& line, const QString& standinLine);
    Query& procedure(const QString& name);  // a call object with "@" parameters
    Query& bind(const QString& name, const QVariant& value);   // ":X", "@X" or "X"
    Query& bindNull(const QString& name) { return bind(name, QVariant()); }
    Query& bindOut(const QString& name, QMetaType::Type type = QMetaType::QString);

    // The caller's place goes with the statement log (which statements are the program's own).
    void open(std::source_location where = std::source_location::current());    // a statement that returns rows
    // A statement without rows; returns the number of rows changed (-1 unknown).
    int exec(std::source_location where = std::source_location::current());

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

    // Output value of a procedure (the final one-row result of its call).
    QVariant output(const QString& name);

    QString connectionName() const { return m_connection; }
    QString sqlText() const { return m_text.join(QLatin1Char('\n')); }

    // The T-SQL procedure call recognised in a text, if any. "named" arguments were written
    // "@P = …" (or come from a call object); the others are positional.
    struct ExecCall {
        bool isExec = false;
        QString procedure;
        struct Arg { QString param; QString placeholder; QString literal; bool output = false; bool named = false; };
        QList<Arg> args;
    };
    static ExecCall parseExec(const QString& text);

    // One result of a statement as the server sends it: a row set, or a count of rows changed.
    struct Result {
        bool rowSet = false;
        QStringList columns;
        QVector<QVariantList> rows;
        int rowsAffected = -1;
    };

    // What goes to SQL Server for a statement: the text with "?" markers and the names bound
    // to them, in order. A procedure call with outputs becomes one batch that ends with a
    // one-row result of the output values (columns named after outputKeys).
    struct ServerStatement {
        QString text;
        QStringList markers;        // bound name per "?", in order
        QStringList outputKeys;     // names output() answers to, in the order of the final row
        QStringList outputParams;   // the procedure's parameter of each output
    };
    static ServerStatement serverStatement(const QString& text, const ExecCall* call,
                                           const QHash<QString, QMetaType::Type>& outTypes,
                                           const QHash<QString, QVariant>& binds);
    static QString sqlServerType(QMetaType::Type type);

    // Runs a statement exactly as given (no rewrite for the stand-in) and reads it like a
    // procedure call: rows from the first row set, outputs from the last one-row result. Lets
    // the tests drive the result reading through a real ODBC driver.
    void openServerStatement(const ServerStatement& statement);

    static bool toBoolean(const QVariant& v);

    // Strict results: a statement may not start on a connection while another statement there
    // still has unread results (SQL Server without MARS refuses it). Checked on the stand-in,
    // where SQLite would allow it; on by default when VELTRA_KATI_SONUC=1 (the tests).
    static void setStrictResults(bool on);
    static bool strictResults();
    // Throws DbError(Statement) naming the unread statement when strict results are on.
    static void checkNoOpenResult(const QString& connection, const QString& starting);

    // Writes the SQL Server text of every statement to <folder>/<process id>.jsonl (one JSON
    // object a line); empty stops. Started from VELTRA_SQL_KAYIT when set.
    static void setStatementLog(const QString& folder);
    static void logStatement(const QString& serverText, const char* from);

private:
    void reset();
    void run(const char* from);
    void runProcedureStandin(const ExecCall& call, const ServerStatement& statement);
    void runSql(const ServerStatement& statement, const QString& sqliteText);
    void takeResults(QVector<Result> results, const ServerStatement& statement);
    void buildColumns(const QStringList& names);
    int columnIndex(const QString& column) const;
    [[noreturn]] void fail(const QSqlError& error, const QString& text) const;

    QString m_connection;
    QStringList m_text;
    QStringList m_standinText;              // the same text with the stand-in's variants
    QString m_procedure;
    QStringList m_bindOrder;
    QHash<QString, QVariant> m_binds;       // upper-case name → value
    QHash<QString, QMetaType::Type> m_outTypes;

    QVector<QVariantList> m_rows;            // the whole result, read at open()
    int m_rowsAffected = -1;
    QHash<QString, int> m_columnIndex;
    QStringList m_columns;
    QVariantList m_row;
    bool m_onRow = false;
    int m_rowIndex = 0;
    bool m_opened = false;
    QVariantMap m_outputs;
};
