// The server contract in sqlserver/procedures.sql stays true to the program and to the stand-in:
// every procedure the program's sources call is in it with the same parameters in the same
// order, and the stand-in declares every contract procedure with exactly those parameters.
#include "base/ProcedureRegistry.h"
#include "standin/Standin.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// One parameter of a contract signature: tip is the type text as written, and cikis is set when
// the line ends in OUTPUT.
struct Parametre {
    QString ad;      // upper case, without "@"
    QString tip;
    bool cikis = false;
};

// kolonlar collects the names from "-- Rows:" lines that follow the procedure.
struct Prosedur {
    QString ad;
    QList<Parametre> parametreler;
    QStringList kolonlar;
};

// The repository root is taken as the parent of the directory named by VELTRA_TEST_DATA; both src/
// and sqlserver/ are resolved from it.
QString kokDizin()
{
    return QDir(qEnvironmentVariable("VELTRA_TEST_DATA")).absoluteFilePath(QStringLiteral(".."));
}

// An unreadable file gives an empty string, so a missing contract yields no procedures and
// initTestCase fails its size check.
QString oku(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The contract as the file gives it; a line it cannot read is reported in hatalar.
QList<Prosedur> sozlesme(QStringList* hatalar)
{
    QList<Prosedur> out;
    // The whole trimmed line must be "CREATE PROCEDURE [dbo.]name" with nothing after the name, so
    // parameters sit on their own lines.
    static const QRegularExpression basla(QStringLiteral("^CREATE\\s+PROCEDURE\\s+(?:dbo\\.)?(\\w+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // One parameter per line, e.g. "@TUTAR decimal(18, 2) OUTPUT," → name TUTAR, type "decimal(18,
    // 2)", output set. The lazy type group leaves OUTPUT and the trailing comma to the later
    // groups.
    static const QRegularExpression param(QStringLiteral("^@(\\w+)\\s+([\\w(), ]+?)(\\s+OUTPUT)?,?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression satirlar(QStringLiteral("^--\\s*Rows:\\s*(.+)$"));
    bool imzada = false;
    int no = 0;
    for (const QString& ham : oku(kokDizin() + QStringLiteral("/sqlserver/procedures.sql")).split(QLatin1Char('\n'))) {
        ++no;
        const QString satir = ham.trimmed();
        const auto k = satirlar.match(satir);
        // Checked before comments are stripped, since the section call below would drop it. Before
        // any procedure, such a line ends up empty and is skipped.
        if (k.hasMatch() && !out.isEmpty()) {
            for (const QString& kolon : k.captured(1).split(QLatin1Char(',')))
                out.last().kolonlar << kolon.trimmed();
            continue;
        }
        // Trailing "--" comments are cut, and comment-only lines become empty and are skipped.
        const QString kod = satir.section(QStringLiteral("--"), 0, 0).trimmed();
        if (kod.isEmpty())
            continue;
        const auto b = basla.match(kod);
        if (b.hasMatch()) {
            out << Prosedur{b.captured(1), {}, {}};
            imzada = true;
            continue;
        }
        // AS ends the signature. After it, any line other than GO, a comment or a new CREATE
        // PROCEDURE reaches the error below, so the file holds signatures only.
        if (kod.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) {
            imzada = false;
            continue;
        }
        if (kod == QLatin1String("GO"))
            continue;
        const auto p = param.match(kod);
        if (imzada && p.hasMatch()) {
            // Names are upper-cased so that parameter names match regardless of case.
            out.last().parametreler << Parametre{p.captured(1).toUpper(), p.captured(2).trimmed(), !p.captured(3).isEmpty()};
            continue;
        }
        *hatalar << QStringLiteral("procedures.sql:%1: %2").arg(no).arg(satir);
    }
    return out;
}

// Case-insensitive lookup returning a pointer into liste, valid while liste is unchanged; nullptr
// when absent.
const Prosedur* bul(const QList<Prosedur>& liste, const QString& ad)
{
    for (const Prosedur& p : liste)
        if (p.ad.compare(ad, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// A source without its comment lines (they quote calls as examples), line numbers kept.
QString yorumsuz(const QString& metin)
{
    QStringList satirlar = metin.split(QLatin1Char('\n'));
    for (QString& s : satirlar) {
        if (s.trimmed().startsWith(QLatin1String("//")))
            s.clear();
    }
    return satirlar.join(QLatin1Char('\n'));
}

// The program's sources (src/), as path → text.
QList<QPair<QString, QString>> kaynaklar()
{
    QList<QPair<QString, QString>> out;
    // Recursive over src for .cpp and .h files.
    QDirIterator it(kokDizin() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        out << qMakePair(QDir(kokDizin()).relativeFilePath(yol), yorumsuz(oku(yol)));
    }
    // Sorting by path gives the data rows a stable order.
    std::sort(out.begin(), out.end());
    return out;
}

int satirNo(const QString& metin, qsizetype konum)
{
    return int(metin.left(konum).count(QLatin1Char('\n'))) + 1;
}

// Builds e.g. "@CARIKOD, @MESAJ OUTPUT"; types are not compared.
QString imza(const QList<Parametre>& p)
{
    QStringList out;
    for (const Parametre& x : p)
        out << QLatin1Char('@') + x.ad + (x.cikis ? QStringLiteral(" OUTPUT") : QString());
    return out.join(QStringLiteral(", "));
}

} // namespace

class TstSozlesme : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the data functions, which all read m_sozlesme and m_kaynaklar. Procedure
    // names appearing twice, in any case, are rejected.
    void initTestCase()
    {
        QStringList hatalar;
        m_sozlesme = sozlesme(&hatalar);
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
        QVERIFY(m_sozlesme.size() > 0);
        QStringList adlar;
        for (const Prosedur& p : m_sozlesme) {
            QVERIFY2(!adlar.contains(p.ad.toLower()), qPrintable(QStringLiteral("twice in the contract: ") + p.ad));
            adlar << p.ad.toLower();
        }
        m_kaynaklar = kaynaklar();
        QVERIFY(!m_kaynaklar.isEmpty());
        Standin::kur();
    }

    // A call written as text, "EXEC ap_X :A,:B": the placeholders are the parameters, in order.
    void metinCagrilari_data()
    {
        QTest::addColumn<QString>("prosedur");
        QTest::addColumn<QStringList>("yazilan");
        // Matches a call written inside one string literal, "exec" or "execute" with an optional
        // dbo., and captures the rest up to the closing quote. For example, "EXEC
        // ap_StokBilgiGetir :STOK_KODU,:CARIKOD" gives [STOK_KODU, CARIKOD].
        static const QRegularExpression exec(QStringLiteral("\"\\s*exec(?:ute)?\\s+(?:dbo\\.)?(ap_\\w+)([^\"]*)\""),
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression yer(QStringLiteral(":(\\w+)"));
        for (const auto& [yol, metin] : std::as_const(m_kaynaklar)) {
            auto it = exec.globalMatch(metin);
            while (it.hasNext()) {
                const auto m = it.next();
                QStringList yazilan;
                auto y = yer.globalMatch(m.captured(2));
                while (y.hasNext())
                    yazilan << y.next().captured(1).toUpper();
                // Rows are named "path:line procedure" so a failure points at the call.
                QTest::addRow("%s:%d %s", qPrintable(yol), satirNo(metin, m.capturedStart()), qPrintable(m.captured(1)))
                    << m.captured(1) << yazilan;
            }
        }
    }

    void metinCagrilari()
    {
        QFETCH(QString, prosedur);
        QFETCH(QStringList, yazilan);
        const Prosedur* p = bul(m_sozlesme, prosedur);
        QVERIFY2(p, qPrintable(prosedur + QStringLiteral(" is not in sqlserver/procedures.sql")));
        QStringList beklenen;
        for (const Parametre& x : p->parametreler)
            beklenen << x.ad;
        // Only names and their order are compared; OUTPUT and types are ignored for text calls.
        QCOMPARE(yazilan, beklenen);
    }

    // A call object, procedure("ap_X") and its bind()/bindOut()/bindNull() calls up to the end
    // of the function or its exec()/open(): the same names in the same order, outputs as outputs.
    void cagriNesneleri_data()
    {
        QTest::addColumn<QString>("prosedur");
        QTest::addColumn<QStringList>("baglanan");   // "@A", "@B OUTPUT"
        // Only the literal form procedure(QStringLiteral("ap_…")) is recognized.
        static const QRegularExpression nesne(QStringLiteral("procedure\\(QStringLiteral\\(\"(ap_\\w+)\"\\)\\)"));
        static const QRegularExpression bag(QStringLiteral("\\.(bind|bindOut|bindNull)\\(QStringLiteral\\(\"@(\\w+)\"\\)"));
        // The body ends at the first exec(), open() or "}" at a line start; with none of them it
        // runs to the end of the text.
        static const QRegularExpression son(QStringLiteral("\\.exec\\(\\)|\\.open\\(\\)|\\n\\}"));
        for (const auto& [yol, metin] : std::as_const(m_kaynaklar)) {
            auto it = nesne.globalMatch(metin);
            while (it.hasNext()) {
                const auto m = it.next();
                const auto s = son.match(metin, m.capturedEnd());
                const QString govde = metin.mid(m.capturedEnd(), (s.hasMatch() ? s.capturedStart() : metin.size()) - m.capturedEnd());
                QStringList adlar;
                QStringList cikis;
                auto b = bag.globalMatch(govde);
                while (b.hasNext()) {
                    const auto x = b.next();
                    const QString ad = x.captured(2).toUpper();
                    // A name bound twice counts once, at its first position; any bindOut of it
                    // marks it as output.
                    if (!adlar.contains(ad))
                        adlar << ad;
                    if (x.captured(1) == QLatin1String("bindOut"))
                        cikis << ad;
                }
                QStringList baglanan;
                for (const QString& ad : adlar)
                    baglanan << QLatin1Char('@') + ad + (cikis.contains(ad) ? QStringLiteral(" OUTPUT") : QString());
                QTest::addRow("%s:%d %s", qPrintable(yol), satirNo(metin, m.capturedStart()), qPrintable(m.captured(1)))
                    << m.captured(1) << baglanan;
            }
        }
    }

    void cagriNesneleri()
    {
        QFETCH(QString, prosedur);
        QFETCH(QStringList, baglanan);
        const Prosedur* p = bul(m_sozlesme, prosedur);
        QVERIFY2(p, qPrintable(prosedur + QStringLiteral(" is not in sqlserver/procedures.sql")));
        // Comparing whole signature strings makes count, order and OUTPUT all have to agree.
        QCOMPARE(baglanan.join(QStringLiteral(", ")), imza(p->parametreler));
    }

    // Any procedure name in the program's texts (also one put together at run time).
    void adiGecenProsedurler_data()
    {
        QTest::addColumn<QString>("prosedur");
        // Any one-line string literal containing an ap_ word counts; names are deduplicated
        // case-insensitively, keeping the first spelling seen.
        static const QRegularExpression ad(QStringLiteral("\"[^\"\\n]*\\b(ap_\\w+)\\b[^\"\\n]*\""));
        QStringList goruldu;
        for (const auto& [yol, metin] : std::as_const(m_kaynaklar)) {
            auto it = ad.globalMatch(metin);
            while (it.hasNext()) {
                const QString p = it.next().captured(1);
                if (!goruldu.contains(p.toLower())) {
                    goruldu << p.toLower();
                    QTest::newRow(qPrintable(p)) << p;
                }
            }
        }
    }

    void adiGecenProsedurler()
    {
        QFETCH(QString, prosedur);
        QVERIFY2(bul(m_sozlesme, prosedur), qPrintable(prosedur + QStringLiteral(" is not in sqlserver/procedures.sql")));
    }

    // The stand-in declares each contract procedure with the same parameters, and nothing
    // the contract lacks; the contract lists nothing the program does not call.
    void standin_data()
    {
        QTest::addColumn<QString>("prosedur");
        for (const Prosedur& p : std::as_const(m_sozlesme))
            QTest::newRow(qPrintable(p.ad)) << p.ad;
    }

    void standin()
    {
        QFETCH(QString, prosedur);
        const Prosedur* p = bul(m_sozlesme, prosedur);
        QVERIFY(p);
        QList<ProcedureParam> bildirilen;
        // The procedure must be declared to ProcedureRegistry, and its declared parameters must
        // give the same signature string as the contract.
        QVERIFY2(ProcedureRegistry::parameters(prosedur, &bildirilen),
                 qPrintable(prosedur + QStringLiteral(": the stand-in does not declare it")));
        QStringList standin;
        for (const ProcedureParam& x : bildirilen)
            standin << QLatin1Char('@') + x.name + (x.output ? QStringLiteral(" OUTPUT") : QString());
        QCOMPARE(standin.join(QStringLiteral(", ")), imza(p->parametreler));

        bool cagriliyor = false;
        // The \b on both sides keeps ap_X from matching inside ap_XY.
        const QRegularExpression ad(QStringLiteral("\\b%1\\b").arg(prosedur));
        for (const auto& kaynak : std::as_const(m_kaynaklar))
            cagriliyor = cagriliyor || ad.match(kaynak.second).hasMatch();
        QVERIFY2(cagriliyor, qPrintable(prosedur + QStringLiteral(": in the contract, but the program never calls it")));
    }

    void standindeFazlasiYok()
    {
        QStringList fazla;
        // Only names for which parameters() returns true are checked against the contract.
        for (const QString& ad : ProcedureRegistry::names()) {
            if (ProcedureRegistry::parameters(ad, nullptr) && !bul(m_sozlesme, ad))
                fazla << ad;
        }
        QVERIFY2(fazla.isEmpty(), qPrintable(QStringLiteral("declared by the stand-in, not in the contract: ") + fazla.join(QStringLiteral(", "))));
    }

private:
    QList<Prosedur> m_sozlesme;
    // Pairs of (path relative to the root, text with whole-line comments blanked), sorted by path.
    QList<QPair<QString, QString>> m_kaynaklar;
};

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TstSozlesme)
#include "tst_sozlesme.moc"
