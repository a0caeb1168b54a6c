/*
 * Runs one SQL text or procedure call on a named connection and buffers all its rows, so callers
 * walk them with next, eof and the typed getters. run picks the path. An EXEC, parsed from the
 * text or built from procedure() and the binds, goes on SQLite to a function in ProcedureRegistry;
 * on the server it runs wrapped in a batch that selects output parameters as a last row. Any other
 * text runs through QSqlQuery, with the SQLite text translated by SqliteCompat. Both paths feed
 * takeResults, which keeps the first row set, the last count of changed rows and the outputs.
 */
#include "Query.h"
#include "DbError.h"
#include "SqliteCompat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <sqlite3.h>

namespace {

// ":id" and "@id" both become "ID", the form that every bind, marker and output is keyed by.
QString normName(QString name)
{
    name = name.trimmed();
    if (name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('@')))
        name.remove(0, 1);
    return name.toUpper();
}

// Splits a parameter list at top-level commas, keeping quoted text whole.
QStringList splitArgs(const QString& s)
{
    // Doubled quotes stay inside the quoted text. "1, 'a,b', f(2,3)" gives "1", "'a,b'", "f(2,3)";
    // an empty middle piece is kept, a blank last one dropped.
    QStringList out;
    QString cur;
    int depth = 0;
    bool quote = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (quote) {
            cur += c;
            if (c == QLatin1Char('\'')) {
                if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('\'')) {
                    cur += s.at(++i);
                } else {
                    quote = false;
                }
            }
            continue;
        }
        if (c == QLatin1Char('\'')) { quote = true; cur += c; continue; }
        if (c == QLatin1Char('(')) ++depth;
        if (c == QLatin1Char(')')) --depth;
        if (c == QLatin1Char(',') && depth == 0) { out << cur.trimmed(); cur.clear(); continue; }
        cur += c;
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

// Every ":name" placeholder of a text, outside quotes, [names] and "--" comments: where it
// starts, its length with the colon, and its name.
struct Placeholder { int start; int length; QString name; };

QList<Placeholder> placeholderMarks(const QString& s)
{
    QList<Placeholder> out;
    const int n = int(s.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        // A quoted or bracketed run is skipped to its first closing character; "''" inside a
        // string just closes and reopens it, so nothing in between is read.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar end = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            for (++i; i < n && s.at(i) != end; ++i) {}
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n')) ++i;
            continue;
        }
        // A colon right after another colon starts no placeholder, so "a::b" has none; the name
        // runs over letters, digits and "_".
        if (c == QLatin1Char(':') && i + 1 < n && (s.at(i + 1).isLetter() || s.at(i + 1) == QLatin1Char('_'))
            && (i == 0 || s.at(i - 1) != QLatin1Char(':'))) {
            int j = i + 1;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_'))) ++j;
            out << Placeholder{i, j - i, s.mid(i + 1, j - i - 1)};
            // Set to j - 1 because the loop's ++i then moves to the first character after the
            // name.
            i = j - 1;
        }
    }
    return out;
}

// The placeholder names in order of first use.
QStringList placeholders(const QString& s)
{
    // Each name appears once, as written: "a = :X or b = :X" gives just X, while ":x" and ":X"
    // stay two names.
    QStringList out;
    for (const Placeholder& p : placeholderMarks(s)) {
        if (!out.contains(p.name))
            out << p.name;
    }
    return out;
}

bool isConnectionError(const QSqlError& e, bool sqlite)
{
    const QString native = e.nativeErrorCode();
    if (sqlite) {
        bool ok = false;
        // "& 0xff" turns an extended SQLite result code into its primary code.
        const int code = native.toInt(&ok) & 0xff;
        // CANTOPEN, NOTADB, IOERR: the database file is not there any more.
        return ok && (code == 14 || code == 26 || code == 10);
    }
    const QString all = native + QLatin1Char(' ') + e.databaseText() + QLatin1Char(' ') + e.driverText();
    // SQLSTATE class 08, or HYT00/HYT01, anywhere in the code or the texts counts as a lost
    // connection, as does an error Qt already typed as a connection error.
    static const QRegularExpression state(QStringLiteral("\\b(08\\w{3}|HYT0[01])\\b"));
    return e.type() == QSqlError::ConnectionError || state.match(all).hasMatch()
        || all.contains(QLatin1String("Communication link failure"), Qt::CaseInsensitive);
}

} // namespace

Query::Query(const QString& connection)
    : m_connection(connection)
{
}

Query::~Query() = default;

Query& Query::sql(const QString& text)
{
    // Replaces the text for both the server and the SQLite run.
    m_text = QStringList{text};
    m_standinText = m_text;
    return *this;
}

Query& Query::add(const QString& line)
{
    m_text << line;
    m_standinText << line;
    return *this;
}

// The two texts are kept line for line: the first goes to the server, and the second, after
// SqliteCompat::translate, is what a SQLite connection runs for a text that is no EXEC.
Query& Query::add(const QString& line, const QString& standinLine)
{
    m_text << line;
    m_standinText << standinLine;
    return *this;
}

Query& Query::procedure(const QString& name)
{
    m_procedure = name;
    return *this;
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    const QString n = normName(name);
    // An empty text is sent as '' (the drivers would turn a null QString into NULL); NULL is
    // bound explicitly with bindNull().
    if (value.typeId() == QMetaType::QString && value.toString().isNull()) {
        if (!m_binds.contains(n))
            m_bindOrder << n;
        m_binds.insert(n, QVariant(QStringLiteral("")));
        return *this;
    }
    // A name bound again keeps its first place in m_bindOrder and takes the new value.
    if (!m_binds.contains(n))
        m_bindOrder << n;
    m_binds.insert(n, value);
    return *this;
}

Query& Query::bindOut(const QString& name, QMetaType::Type type)
{
    const QString n = normName(name);
    // A value bound earlier stays and is sent in as well (an in/out parameter); otherwise the
    // output starts as a null of its type.
    if (!m_binds.contains(n)) {
        m_bindOrder << n;
        m_binds.insert(n, QVariant(QMetaType(type)));
    }
    // Recording the type is what marks the name as an output for run, serverStatement and
    // output().
    m_outTypes.insert(n, type);
    return *this;
}

namespace {

// The character classes of T-SQL's own words: ASCII blanks and ASCII letters, digits and "_".
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    // Tab through carriage return, and space.
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

bool startsWithAt(const QString& s, qsizetype at, QLatin1String word)
{
    // A case-insensitive match of word at offset at; false when the rest of the text is too short.
    return s.size() - at >= word.size() && QStringView(s).sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// One part of a procedure's name, "[x]" or "x" (a bracket may stand alone on either side):
// where its word starts and ends, and where the part ends; false when no word is there.
struct NamePart { qsizetype wordStart, wordEnd, end; };

// On "[dbo].x" this gives the word "dbo" with end just after "]"; a lone "[" or a non-word
// character gives false.
bool namePart(const QString& s, qsizetype at, NamePart* part)
{
    const qsizetype n = s.size();
    qsizetype i = at;
    if (i < n && s.at(i) == QLatin1Char('['))
        ++i;
    const qsizetype word = i;
    while (i < n && isWordChar(s.at(i)))
        ++i;
    if (i == word)
        return false;
    *part = NamePart{word, i, i < n && s.at(i) == QLatin1Char(']') ? i + 1 : i};
    return true;
}

// The length of an argument without a trailing " OUTPUT" or " OUT" (any case, after at least one
// blank), or -1 when it has none.
qsizetype withoutOutput(const QString& arg)
{
    // ":A OUTPUT" gives 2, as does ":A out"; ":Aout" gives -1 (no blank before), and "OUTPUT"
    // alone gives -1 (nothing before it).
    for (const QLatin1String word : {QLatin1String("output"), QLatin1String("out")}) {
        const qsizetype at = arg.size() - word.size();
        if (at < 1 || !startsWithAt(arg, at, word) || !isBlank(arg.at(at - 1)))
            continue;
        qsizetype start = at - 1;
        while (start > 0 && isBlank(arg.at(start - 1)))
            --start;
        return start;
    }
    return -1;
}

} // namespace

// "EXEC[UTE] [server.][db.][schema.]name args [;]": names with or without brackets, the
// arguments up to an optional final ";". Read by hand: it runs for every statement.
Query::ExecCall Query::parseExec(const QString& text)
{
    ExecCall call;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isBlank(text.at(i)))
        ++i;
    // A text not starting with EXEC gives a call with isExec false, which run treats as plain SQL.
    if (!startsWithAt(text, i, QLatin1String("exec")))
        return call;
    i += 4;
    // "EXECUTE" counts only when a blank follows it; "EXECUTED x" then fails the blank check below
    // and is no call.
    if (startsWithAt(text, i, QLatin1String("ute")) && i + 3 < n && isBlank(text.at(i + 3)))
        i += 3;
    if (i >= n || !isBlank(text.at(i)))
        return call;
    while (i < n && isBlank(text.at(i)))
        ++i;
    // Every part followed by a dot qualifies the name; the last part is the name. Should what
    // follows the last dot be no name ("exec dbo. x"), the part before the dot is the name.
    NamePart part{};
    NamePart previous{};
    bool hasPrevious = false;
    qsizetype at = i;
    // "exec srv.db.dbo.ap_X :A" passes srv, db and dbo as qualifiers and stops at ap_X, which no
    // dot follows.
    while (namePart(text, at, &part) && part.end < n && text.at(part.end) == QLatin1Char('.')) {
        previous = part;
        hasPrevious = true;
        at = part.end + 1;
    }
    if (!namePart(text, at, &part)) {
        if (!hasPrevious)
            return call;
        part = previous;
    }
    call.isExec = true;
    // Only the bare name is kept, without brackets or qualifiers.
    call.procedure = text.mid(part.wordStart, part.wordEnd - part.wordStart);

    // The arguments: without the blanks around them and one final ";".
    qsizetype from = part.end;
    while (from < n && isBlank(text.at(from)))
        ++from;
    qsizetype to = n;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    // Only one final ";" goes: "exec p 1;;" keeps "1;" as its argument text.
    if (to > from && text.at(to - 1) == QLatin1Char(';')) {
        --to;
        while (to > from && isBlank(text.at(to - 1)))
            --to;
    }

    int position = 0;
    // The argument forms: "@P = :v" (named, placeholder), "@P = 5" (named, literal), ":v"
    // (parameter V), "5" (parameter P plus its position counted from 1, such as P2) and "@P" alone
    // (parameter P, no value). A trailing OUTPUT or OUT marks any of them as an output.
    for (QString arg : splitArgs(text.mid(from, to - from))) {
        ++position;
        ExecCall::Arg a;
        const qsizetype outAt = withoutOutput(arg);
        if (outAt >= 0) {
            a.output = true;
            arg = arg.left(outAt).trimmed();
        }
        QString valuePart = arg;
        if (arg.startsWith(QLatin1Char('@'))) {
            const int eq = arg.indexOf(QLatin1Char('='));
            if (eq > 0) {
                a.param = normName(arg.left(eq));
                a.named = true;
                valuePart = arg.mid(eq + 1).trimmed();
            } else {
                a.param = normName(arg);
                valuePart.clear();
            }
        }
        // Text after "=" that starts with ":" is a placeholder even in a named argument; normName
        // upper-cases its name.
        if (valuePart.startsWith(QLatin1Char(':'))) {
            a.placeholder = normName(valuePart);
            if (a.param.isEmpty())
                a.param = a.placeholder;
        } else {
            a.literal = valuePart;
            if (a.param.isEmpty())
                a.param = QStringLiteral("P%1").arg(position);
        }
        call.args << a;
    }
    return call;
}

void Query::open(std::source_location where)
{
    // The caller's source file becomes the log's origin; open and exec differ only in exec
    // returning the count of changed rows.
    run(where.file_name());
}

int Query::exec(std::source_location where)
{
    run(where.file_name());
    return m_rowsAffected;
}

QString Query::sqlServerType(QMetaType::Type type)
{
    switch (type) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
        return QStringLiteral("int");
    case QMetaType::LongLong: case QMetaType::ULongLong:
        return QStringLiteral("bigint");
    case QMetaType::Double: case QMetaType::Float:
        return QStringLiteral("float");
    case QMetaType::Bool:
        return QStringLiteral("bit");
    case QMetaType::QDateTime:
        return QStringLiteral("datetime");
    case QMetaType::QDate:
        return QStringLiteral("date");
    case QMetaType::QByteArray:
        return QStringLiteral("varbinary(max)");
    default:
        // Any other type, text included, is declared nvarchar(4000).
        return QStringLiteral("nvarchar(4000)");
    }
}

Query::ServerStatement Query::serverStatement(const QString& text, const ExecCall* call,
                                              const QHash<QString, QMetaType::Type>& outTypes,
                                              const QHash<QString, QVariant>& binds)
{
    ServerStatement st;
    // Positional markers, each bound by its name.
    const auto markers = [&st](const QString& s) {
        QString out = s;
        const QList<Placeholder> marks = placeholderMarks(s);
        // Replacing from the last mark back keeps the offsets of earlier marks valid; markers then
        // lists the names in text order, once per occurrence, matching the "?" positions.
        for (auto it = marks.crbegin(); it != marks.crend(); ++it)
            out.replace(it->start, it->length, QStringLiteral("?"));
        for (const Placeholder& p : marks)
            st.markers << p.name.toUpper();
        return out;
    };

    // Outputs: a named or placeholder argument marked OUTPUT, or a placeholder bound with bindOut().
    bool anyOutput = false;
    if (call) {
        for (const auto& a : call->args)
            anyOutput = anyOutput || a.output || (!a.placeholder.isEmpty() && outTypes.contains(a.placeholder));
    }
    // A call without outputs, and any other text, is sent with only its placeholders turned into
    // "?".
    if (!call || !anyOutput) {
        st.text = markers(text);
        return st;
    }

    // SQL Server sends output values only after the procedure's last result, and a driver may
    // or may not fill bound output buffers by then: the batch selects them as a last row.
    QStringList declares;
    QStringList declareMarkers;
    QStringList args;
    // With :A bound to 5 and :B bound out as Int, "EXEC ap_X :A, :B" becomes "SET NOCOUNT ON;
    // DECLARE @v_B int; EXEC ap_X ?, @v_B OUTPUT; SELECT @v_B AS B; SET NOCOUNT OFF;" with markers
    // [A]. Had :B held a non-null value, its declaration would end "= ?" and B would come first in
    // markers.
    for (const auto& a : call->args) {
        const bool out = a.output || (!a.placeholder.isEmpty() && outTypes.contains(a.placeholder));
        const QString prefix = a.named ? QStringLiteral("@%1 = ").arg(a.param) : QString();
        if (!out) {
            if (!a.placeholder.isEmpty()) {
                st.markers << a.placeholder;
                args << prefix + QStringLiteral("?");
            } else {
                args << prefix + a.literal;
            }
            continue;
        }
        // The output row's column is the parameter name for named or literal arguments and the
        // placeholder name for a bare placeholder, so "@R = :x OUTPUT" is read back as
        // output("R").
        const QString key = a.named || a.placeholder.isEmpty() ? a.param : a.placeholder;
        const QString var = QStringLiteral("@v_") + key;
        // The type bound for the placeholder, else for the parameter, else text.
        const QMetaType::Type type = outTypes.value(a.placeholder, outTypes.value(a.param, QMetaType::QString));
        QString declare = QStringLiteral("DECLARE %1 %2").arg(var, sqlServerType(type));
        // A value bound to an output goes in with the call (an in/out parameter).
        const QVariant in = a.placeholder.isEmpty() ? QVariant() : binds.value(a.placeholder);
        if (in.isValid() && !in.isNull()) {
            declare += QStringLiteral(" = ?");
            declareMarkers << a.placeholder;
        }
        declares << declare + QLatin1Char(';');
        args << prefix + var + QStringLiteral(" OUTPUT");
        st.outputKeys << key;
        st.outputParams << a.param;
    }
    // The DECLARE lines come before the EXEC in the text, so their markers go first.
    st.markers = declareMarkers + st.markers;
    QStringList selects;
    for (const QString& key : std::as_const(st.outputKeys))
        selects << QStringLiteral("@v_%1 AS %1").arg(key);
    st.text = QStringLiteral("SET NOCOUNT ON;\n%1\nEXEC %2%3;\nSELECT %4;\nSET NOCOUNT OFF;")
                  .arg(declares.join(QLatin1Char('\n')), call->procedure,
                       args.isEmpty() ? QString() : QLatin1Char(' ') + args.join(QStringLiteral(", ")),
                       selects.join(QStringLiteral(", ")));
    return st;
}

void Query::openServerStatement(const ServerStatement& statement)
{
    // The given text is logged with an empty origin; because it is also passed as the SQLite text,
    // it is bound by position on either driver.
    reset();
    logStatement(statement.text, "");   // the caller's own text, not the program's
    checkNoOpenResult(m_connection, statement.text);
    m_text = QStringList{statement.text};
    m_standinText = m_text;
    runSql(statement, statement.text);
}

void Query::reset()
{
    m_rows.clear();
    m_rowsAffected = -1;
    m_columns.clear();
    m_columnIndex.clear();
    m_row.clear();
    m_onRow = false;
    m_rowIndex = 0;
    m_outputs.clear();
    m_opened = true;
}

void Query::run(const char* from)
{
    reset();
    const bool sqlite = Database::isSqlite(m_connection);
    ExecCall call;
    // procedure(name) turns every bound name, in bind order, into "@N = :N", marked OUTPUT when
    // bound with bindOut; no text is parsed.
    if (!m_procedure.isEmpty()) {
        call.isExec = true;
        call.procedure = m_procedure;
        for (const QString& n : m_bindOrder) {
            ExecCall::Arg a;
            a.param = n;
            a.placeholder = n;
            a.output = m_outTypes.contains(n);
            a.named = true;
            call.args << a;
        }
    } else {
        call = parseExec(sqlText());
    }

    // The text SQL Server gets, also for a call the stand-in answers.
    QString text = sqlText();
    if (!m_procedure.isEmpty()) {
        QStringList parts;
        for (const auto& a : call.args)
            parts << QStringLiteral("@%1 = :%1%2").arg(a.param, a.output ? QStringLiteral(" OUTPUT") : QString());
        // For procedure(), the logged and checked text is the EXEC built here, such as "EXEC ap_X
        // @A = :A, @B = :B OUTPUT".
        text = QStringLiteral("EXEC %1%2").arg(m_procedure, parts.isEmpty() ? QString() : QLatin1Char(' ') + parts.join(QStringLiteral(", ")));
    }
    const ServerStatement statement = serverStatement(text, call.isExec ? &call : nullptr, m_outTypes, m_binds);
    logStatement(statement.text, from);
    // In strict mode this fails before anything runs when the SQLite connection still has an
    // unread statement.
    checkNoOpenResult(m_connection, text);

    // An EXEC on SQLite runs the registered function; on the server it runs as SQL.
    if (call.isExec && sqlite) {
        runProcedureStandin(call, statement);
        return;
    }
    runSql(statement, sqlite ? SqliteCompat::translate(m_standinText.join(QLatin1Char('\n'))) : QString());
}

namespace {
// Statements of a stand-in procedure run on the server's side of the connection.
thread_local int t_inProcedure = 0;
// Counts nested procedure calls on this thread; while the count is above zero, the procedure's own
// queries are neither logged nor checked for unread results.
struct InProcedure {
    InProcedure() { ++t_inProcedure; }
    ~InProcedure() { --t_inProcedure; }
};
} // namespace

void Query::runProcedureStandin(const ExecCall& exec, const ServerStatement& statement)
{
    ProcedureCall call;
    call.name = exec.procedure;
    call.connectionName = m_connection;
    call.db = Database::connection(m_connection);

    // A procedure with declared parameters takes its arguments as SQL Server does.
    QList<ProcedureParam> declared;
    // Strict only when the procedure was added with parameters; otherwise each argument keeps the
    // name parseExec gave it, such as P1 or P2 for bare literals.
    const bool strict = ProcedureRegistry::parameters(exec.procedure, &declared);
    QStringList argNames;
    for (int i = 0; i < exec.args.size(); ++i) {
        const auto& a = exec.args.at(i);
        QString name = a.param;
        if (strict) {
            // A positional argument takes the declared name at its own index among all arguments:
            // with A and B declared, "exec p 1, @B = 2" gives A and B.
            if (!a.named) {
                if (i >= declared.size())
                    throw DbError(DbError::Kind::Statement,
                                  QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(exec.procedure), sqlText());
                name = declared.at(i).name;
            }
            const auto it = std::find_if(declared.cbegin(), declared.cend(), [&](const ProcedureParam& p) { return p.name == name; });
            if (it == declared.cend())
                throw DbError(DbError::Kind::Statement,
                              QStringLiteral("@%1 is not a parameter for procedure %2.").arg(name, exec.procedure), sqlText());
            if (argNames.contains(name))
                throw DbError(DbError::Kind::Statement,
                              QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(exec.procedure), sqlText());
            const bool out = a.output || (!a.placeholder.isEmpty() && m_outTypes.contains(a.placeholder));
            if (out && !it->output)
                throw DbError(DbError::Kind::Statement,
                              QStringLiteral("The formal parameter \"@%1\" was not declared as an OUTPUT parameter, but the actual parameter passed in requested output.")
                                  .arg(name), sqlText());
        }
        argNames << name;
    }
    if (strict) {
        // Declared parameters have no defaults here: each one must be supplied.
        for (const ProcedureParam& p : std::as_const(declared)) {
            if (!argNames.contains(p.name))
                throw DbError(DbError::Kind::Statement,
                              QStringLiteral("Procedure or function '%1' expects parameter '@%2', which was not supplied.").arg(exec.procedure, p.name),
                              sqlText());
        }
    }

    // A placeholder gives its bound value (invalid when unbound). A literal in N'..' or '..' is
    // unquoted with "''" undone, so 'it''s' gives "it's". Other literal text stays a string, "5"
    // included. NULL and an empty literal give an invalid QVariant, read as SQL NULL.
    for (int i = 0; i < exec.args.size(); ++i) {
        const auto& a = exec.args.at(i);
        QVariant v;
        if (!a.placeholder.isEmpty()) {
            v = m_binds.value(a.placeholder);
        } else if (!a.literal.isEmpty() && a.literal.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0) {
            QString lit = a.literal;
            if (lit.startsWith(QLatin1String("N'")))
                lit.remove(0, 1);
            if (lit.startsWith(QLatin1Char('\'')) && lit.endsWith(QLatin1Char('\'')) && lit.size() >= 2)
                v = lit.mid(1, lit.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            else
                v = lit;
        }
        const QString& name = argNames.at(i);
        call.order << name;
        call.params.insert(name, v);
        // "EXEC ap_X :A,:B" with B bound as an output is the same call as a call object's.
        if (a.output || (!a.placeholder.isEmpty() && m_outTypes.contains(a.placeholder)))
            call.outputs << name;
    }
    ProcedureResult result;
    {
        // Held only around the call itself.
        InProcedure inside;
        result = ProcedureRegistry::call(call);
    }

    // The results as SQL Server sends them for the same call, read by the same code.
    QVector<Result> results;
    // Rebuilds the server's sequence of results: counts before, then one row set or one count,
    // then the outputs row, so takeResults treats both paths alike.
    for (const int n : std::as_const(result.rowCountsBefore)) {
        Result count;
        count.rowsAffected = n;
        results << count;
    }
    if (!result.columns.isEmpty()) {
        Result rows;
        rows.rowSet = true;
        rows.columns = result.columns;
        rows.rows = std::move(result.rows);
        results << rows;
    } else {
        Result count;
        count.rowsAffected = result.rowsAffected;
        results << count;
    }
    if (!statement.outputKeys.isEmpty()) {
        Result outputs;
        outputs.rowSet = true;
        outputs.columns = statement.outputKeys;
        QVariantList row;
        for (const QString& key : statement.outputKeys) {
            // Finds the argument that owns each output key, as serverStatement chose it, and reads
            // the procedure's output under that argument's name.
            const int i = int(std::find_if(exec.args.cbegin(), exec.args.cend(), [&](const ExecCall::Arg& a) {
                              return (a.named || a.placeholder.isEmpty() ? a.param : a.placeholder) == key;
                          }) - exec.args.cbegin());
            row << result.outputs.value(argNames.value(i));
        }
        outputs.rows << row;
        results << outputs;
    }
    takeResults(std::move(results), statement);
    // The procedure's own rowsAffected replaces any count takeResults kept.
    m_rowsAffected = result.rowsAffected;
}

void Query::runSql(const ServerStatement& statement, const QString& sqliteText)
{
    const bool sqlite = Database::isSqlite(m_connection);
    // On SQLite the given text runs (the translated text, or the server text from
    // openServerStatement); the server always gets statement.text.
    const QString text = sqlite ? sqliteText : statement.text;
    // The stand-in's own text binds by name; what goes as SQL Server gets it binds by position.
    const bool positional = !sqlite || text == statement.text;
    QSqlDatabase db = Database::connection(m_connection);
    QVector<Result> results;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // fail always throws, so nothing after it runs once an error is found.
        if (!q.prepare(text))
            fail(q.lastError(), sqlText());
        const auto value = [&](const QString& name) {
            // Binds are keyed in upper case; a name never bound gives an invalid value.
            QVariant v = m_binds.value(name.toUpper());
            // ODBC needs a type even for NULL.
            if (!sqlite && !v.isValid())
                v = QVariant(QMetaType(QMetaType::QString));
            // The stand-in keeps times as text; they must sort and compare like GETDATE()'s.
            if (sqlite && v.typeId() == QMetaType::QDateTime && !v.isNull())
                v = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            return v;
        };
        if (!positional) {
            // Bind by the placeholders as written in the text, whatever case the caller used.
            for (const QString& written : placeholders(text))
                q.bindValue(QLatin1Char(':') + written, value(written));
        } else {
            for (int i = 0; i < statement.markers.size(); ++i)
                q.bindValue(i, value(statement.markers.at(i)));
        }
        if (!q.exec()) {
            const QSqlError error = q.lastError();
            if (!statement.outputKeys.isEmpty()) {
                // A batch stopped by an error leaves its session setting behind.
                QSqlQuery restore(db);
                restore.exec(QStringLiteral("SET NOCOUNT OFF"));
            }
            fail(error, sqlText());
        }
        // Every result in turn: counts of rows changed may come before, between and after rows.
        for (;;) {
            Result r;
            // A SELECT result keeps its columns and every row; any other result keeps only its
            // count.
            if (q.isSelect()) {
                r.rowSet = true;
                const QSqlRecord rec = q.record();
                for (int i = 0; i < rec.count(); ++i)
                    r.columns << rec.fieldName(i);
                const int n = int(r.columns.size());
                while (q.next()) {
                    QVariantList row;
                    row.reserve(n);
                    for (int i = 0; i < n; ++i)
                        row << q.value(i);
                    r.rows << row;
                }
                if (q.lastError().isValid())
                    fail(q.lastError(), sqlText());
            } else {
                r.rowsAffected = q.numRowsAffected();
            }
            results << r;
            // nextResult returning false ends the loop, but an error found then still fails the
            // whole statement.
            if (!q.nextResult()) {
                if (q.lastError().isValid())
                    fail(q.lastError(), sqlText());
                break;
            }
        }
    }   // the statement is let go here, before anything else runs on the connection
    takeResults(std::move(results), statement);
}

void Query::takeResults(QVector<Result> results, const ServerStatement& statement)
{
    // Throws when the last row set is not one row whose columns are exactly the output keys,
    // compared without case.
    if (!statement.outputKeys.isEmpty()) {
        // The outputs are the last row set: one row, one column per output.
        int last = int(results.size()) - 1;
        while (last >= 0 && !results.at(last).rowSet)
            --last;
        bool ok = last >= 0 && results.at(last).rows.size() == 1 && results.at(last).columns.size() == statement.outputKeys.size();
        for (int i = 0; ok && i < statement.outputKeys.size(); ++i)
            ok = results.at(last).columns.at(i).compare(statement.outputKeys.at(i), Qt::CaseInsensitive) == 0;
        if (!ok)
            throw DbError(DbError::Kind::Statement,
                          QStringLiteral("Prosedürün çıkış değerleri okunamadı: %1").arg(statement.outputKeys.join(QStringLiteral(", "))),
                          sqlText());
        const QVariantList& row = results.at(last).rows.first();
        for (int i = 0; i < statement.outputKeys.size(); ++i)
            m_outputs.insert(statement.outputKeys.at(i).toUpper(), row.value(i));
        // Removed so that a call whose only row set is the outputs reports no rows.
        results.remove(last);
    }
    // The rows are the first row set; counts of rows changed are only passed over.
    bool found = false;
    // Later row sets are dropped; each non-negative count overwrites the one before, so the final
    // count wins.
    for (Result& r : results) {
        if (r.rowSet && !found) {
            found = true;
            buildColumns(r.columns);
            m_rows = std::move(r.rows);
        } else if (!r.rowSet && r.rowsAffected >= 0) {
            m_rowsAffected = r.rowsAffected;
        }
    }
    if (!found)
        buildColumns({});
    // Places the query on the first row, or at eof when there is none.
    next();
    m_rowIndex = 0;
}

void Query::buildColumns(const QStringList& names)
{
    m_columns = names;
    // A statement run again and again (a search, a grid's reload) gives the same columns each
    // time: the index last built on this thread is shared rather than built anew (a hash of
    // fifty names costs more than comparing them).
    thread_local QStringList lastNames;
    thread_local QHash<QString, int> lastIndex;
    // The copy shares the stored hash's data through Qt's implicit sharing.
    if (names == lastNames) {
        m_columnIndex = lastIndex;
        return;
    }
    QHash<QString, int> index;
    index.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        // Keys are lower case; of two columns with the same name, the first one is found.
        const QString key = names.at(i).toLower();
        if (!index.contains(key))
            index.insert(key, i);
    }
    m_columnIndex = index;
    lastNames = names;
    lastIndex = std::move(index);
}

bool Query::eof() const
{
    return !m_onRow;
}

bool Query::next()
{
    // Moves on only from a row: past the last row, eof stays true and the index stays one beyond
    // the end.
    if (m_onRow)
        ++m_rowIndex;
    m_onRow = false;
    m_row.clear();
    if (m_rowIndex < m_rows.size()) {
        m_row = m_rows.at(m_rowIndex);
        m_onRow = true;
    }
    return m_onRow;
}

QVariant Query::output(const QString& name)
{
    const QString n = normName(name);
    // Bound as an output of a statement that is no procedure call: nothing comes back.
    if (!m_outputs.contains(n) && !m_outTypes.contains(n))
        throw DbError(DbError::Kind::Statement, QStringLiteral("Çıkış parametresi yok: %1").arg(name), sqlText());
    return m_outputs.value(n);
}

// ---- strict results and the statement log ----

namespace {

std::atomic<int> g_strict{-1};   // -1: not yet read from the environment
QMutex g_logMutex;
QString g_logFolder;
bool g_logRead = false;
QSet<QString> g_logged;

} // namespace

void Query::setStrictResults(bool on)
{
    g_strict = on ? 1 : 0;
}

bool Query::strictResults()
{
    // Set by setStrictResults, or read once from VELTRA_KATI_SONUC, where only the value 1 turns
    // it on.
    int s = g_strict.load();
    if (s < 0) {
        s = qEnvironmentVariableIntValue("VELTRA_KATI_SONUC") == 1 ? 1 : 0;
        g_strict = s;
    }
    return s == 1;
}

void Query::checkNoOpenResult(const QString& connection, const QString& starting)
{
    if (!strictResults() || t_inProcedure > 0 || !Database::isSqlite(connection))
        return;
    QSqlDatabase db = Database::connection(connection);
    sqlite3* h = SqliteCompat::nativeHandle(db);
    if (!h)
        return;
    // A busy statement has been stepped but not reset or finished, so its rows were not all read;
    // the first one found is reported and thrown.
    for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s)) {
        if (!sqlite3_stmt_busy(s))
            continue;
        const QString open = QString::fromUtf8(sqlite3_sql(s)).simplified();
        const QString message = QStringLiteral("Bağlantıda okunmamış sonuç varken yeni ifade başlatıldı (SQL Server bunu reddeder). "
                                               "Açık ifade: %1").arg(open);
        qCritical("%s\nYeni ifade: %s", qPrintable(message), qPrintable(starting));
        throw DbError(DbError::Kind::Statement, message, starting);
    }
}

void Query::setStatementLog(const QString& folder)
{
    QMutexLocker lock(&g_logMutex);
    g_logFolder = folder;
    g_logRead = true;
}

void Query::logStatement(const QString& serverText, const char* from)
{
    if (t_inProcedure > 0)
        return;
    QMutexLocker lock(&g_logMutex);
    // Without setStatementLog, the folder is read once from VELTRA_SQL_KAYIT; an empty folder
    // turns logging off.
    if (!g_logRead) {
        g_logFolder = qEnvironmentVariable("VELTRA_SQL_KAYIT");
        g_logRead = true;
    }
    if (g_logFolder.isEmpty())
        return;
    const QString origin = QString::fromUtf8(from ? from : "");
    // Each distinct pair of text and origin is written once per process; 0x1f only separates the
    // two.
    const QString key = serverText + QChar(0x1f) + origin;
    if (g_logged.contains(key))
        return;
    g_logged.insert(key);
    QDir().mkpath(g_logFolder);
    // One file per process, named by its id; each line is one compact JSON object with "sql" and
    // "from".
    QFile f(QDir(g_logFolder).filePath(QStringLiteral("%1.jsonl").arg(QCoreApplication::applicationPid())));
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QJsonObject o;
    o.insert(QStringLiteral("sql"), serverText);
    o.insert(QStringLiteral("from"), origin);
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
}

int Query::columnIndex(const QString& column) const
{
    // The keys are lower case: a name written so is found without a lower-cased copy.
    auto it = m_columnIndex.constFind(column);
    if (it == m_columnIndex.constEnd())
        it = m_columnIndex.constFind(column.toLower());
    if (it == m_columnIndex.constEnd())
        throw DbError(DbError::Kind::Statement, QStringLiteral("Kolon bulunamadı: %1").arg(column), sqlText());
    return it.value();
}

bool Query::hasColumn(const QString& column) const
{
    // The same two lookups as columnIndex, but without throwing.
    return m_columnIndex.contains(column) || m_columnIndex.contains(column.toLower());
}

QStringList Query::columns() const
{
    return m_columns;
}

QVariant Query::value(const QString& column) const
{
    const int i = columnIndex(column);
    if (!m_onRow)
        throw DbError(DbError::Kind::Statement, QStringLiteral("Kayıt yok: %1").arg(column), sqlText());
    // A row shorter than the columns reads as an invalid QVariant.
    return i < m_row.size() ? m_row.at(i) : QVariant();
}

bool Query::isNull(const QString& column) const
{
    const QVariant v = value(column);
    return !v.isValid() || v.isNull();
}

QString Query::text(const QString& column) const
{
    return value(column).toString();
}

int Query::integer(const QString& column) const
{
    const QVariant v = value(column);
    // Text is trimmed first, so " 12 " gives 12; text that is no number gives 0.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toInt();
    return v.toInt();
}

qint64 Query::bigint(const QString& column) const
{
    return value(column).toLongLong();
}

double Query::number(const QString& column) const
{
    return value(column).toDouble();
}

// "E", "true" in any case, or any non-zero number, as text or as a value, is true; NULL, "0",
// "0.0" and other text are false.
bool Query::toBoolean(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString s = v.toString().trimmed();
        if (s == QLatin1String("E") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0;
    }
    return v.toDouble() != 0;
}

bool Query::boolean(const QString& column) const
{
    return toBoolean(value(column));
}

QDateTime Query::dateTime(const QString& column) const
{
    const QVariant v = value(column);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    // Tried in turn: ISO with milliseconds, then "yyyy-MM-dd HH:mm:ss", then the first ten
    // characters as a date; empty text or a failed last try gives an invalid value.
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")).startOfDay();
    return dt;
}

void Query::fail(const QSqlError& error, const QString& text) const
{
    const bool sqlite = Database::isSqlite(m_connection);
    const bool lost = isConnectionError(error, sqlite);
    // Always throws: a lost connection, as isConnectionError judges it, as Connection, any other
    // error as Statement, with the driver's text and the statement.
    throw DbError(lost ? DbError::Kind::Connection : DbError::Kind::Statement, error.text(), text);
}
