/*
 * Serves two procedures over call.db. Login checks a code and password against the salesperson or
 * customer cards. On SONUC 0 it adds an active row to standin_oturum and returns that row's key as
 * BAGLANTIID. Logout takes that key as @ID and marks the row inactive with its end time.
 * oturumProsedurleriniKaydet registers both names with their parameter lists.
 */
#include "Standin.h"
#include "StandinProsedurleri.h"

#include "base/Clock.h"
#include "base/DbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace Standin {

namespace {

// ap_Logout @ID: ends the online session opened by the login.
ProcedureResult apLogout(ProcedureCall& call)
{
    QSqlQuery q(call.db);
    // Only a still active session is closed, so a second logout with the same ID changes no row
    // and rowsAffected is 0; the result has no columns.
    q.prepare(QStringLiteral("UPDATE standin_oturum SET aktif=0, cikis=? WHERE BAGLANTIID=? AND aktif=1"));
    q.addBindValue(Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.addBindValue(call.integer(QStringLiteral("ID")));
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text());
    ProcedureResult r;
    r.rowsAffected = q.numRowsAffected();
    return r;
}

// Reads a column of the current row by name; a name the row lacks gives an invalid QVariant.
QVariant deger(QSqlQuery& q, const char* kolon)
{
    return q.value(QString::fromLatin1(kolon));
}

// ap_LoginKontrolNew: decides SONUC from the stand-in's users and opens an online session on
// success. SONUC: 0 success, 2 passive user, 6 code unknown to the server, 7 wrong password;
// no row at all when the terminal has no settings (no password for that terminal, or a terminal
// outside 1..12).
ProcedureResult apLoginKontrolNew(ProcedureCall& call)
{
    const QString kod = call.text(QStringLiteral("GIRISKODU")).trimmed();
    // Both this and the stored password are upper-cased before comparing, so passwords match
    // regardless of case.
    const QString pass = call.text(QStringLiteral("PASS")).trimmed().toUpper();
    const int terminal = call.integer(QStringLiteral("TERMINALNO"));
    const bool personel = call.boolean(QStringLiteral("ISPLASIYER"));

    ProcedureResult r;
    r.columns = {QStringLiteral("SONUC"), QStringLiteral("BAGLANTIID"), QStringLiteral("CARIDURUM"), QStringLiteral("PLSKODU"),
                 QStringLiteral("IS_KARGOLIMIT"), QStringLiteral("BYEDEK"), QStringLiteral("FYEDEK"), QStringLiteral("SYEDEK"),
                 QStringLiteral("IADEYETKI"), QStringLiteral("NETSISADI"), QStringLiteral("NETSISFIFRE"),
                 QStringLiteral("KULLANICITIPI"), QStringLiteral("PLSKISIT"), QStringLiteral("ISK_ISACTIVE"),
                 QStringLiteral("ISKKISIT_ISACTIVE"), QStringLiteral("SIPARIS_MESSAGE"), QStringLiteral("POS_MESSAGE"),
                 QStringLiteral("ISOZELFIYAT")};
    // Every column starts as an invalid QVariant. ata finds its slot through r.columns.indexOf, so
    // each name passed to it must be one of the columns listed above.
    QVariantList satir(r.columns.size());
    auto ata = [&](const QString& kolon, const QVariant& v) { satir[r.columns.indexOf(kolon)] = v; };
    ata(QStringLiteral("BAGLANTIID"), 0);
    ata(QStringLiteral("BYEDEK"), 0);
    ata(QStringLiteral("FYEDEK"), 0.0);
    ata(QStringLiteral("SYEDEK"), QString());

    int sonuc = 0;
    QSqlQuery q(call.db);
    if (personel) {
        q.prepare(QStringLiteral("SELECT * FROM tb_plasiyer WHERE plasiyer_giris_kodu = ?"));
        q.addBindValue(kod);
        if (!q.exec())
            throw DbError(DbError::Kind::Statement, q.lastError().text());
        if (!q.next()) {
            sonuc = 6;
        } else {
            // Passive is checked before the password, so a passive user with a wrong password gets
            // 2, not 7; the other fields below are filled whatever SONUC is.
            if (q.value(QStringLiteral("aktif")).toString() == QLatin1String("H"))
                sonuc = 2;
            else if (q.value(QStringLiteral("sifre")).toString().toUpper() != pass)
                sonuc = 7;
            const QString pls = q.value(QStringLiteral("PLSKODU")).toString();
            const int tip = q.value(QStringLiteral("KULLANICITIPI")).toInt();
            ata(QStringLiteral("NETSISADI"), deger(q, "NETSISADI"));
            ata(QStringLiteral("NETSISFIFRE"), deger(q, "NETSISFIFRE"));
            ata(QStringLiteral("KULLANICITIPI"), tip);
            // A salesperson sees only its own customers; sales support sees every customer.
            QString kisit;
            // Only user type 1 gets a restriction. Quotes in the code are doubled, so a code such
            // as O'K ends up as 'O''K' inside the literal.
            if (tip == 1) {
                QString k = pls;
                k.replace(QLatin1String("'"), QLatin1String("''"));
                // A line appended as it stands to the customer lookup's where clause.
                kisit = QStringLiteral(" AND PLASIYER_KODU='%1'").arg(k);
            }
            ata(QStringLiteral("PLSKISIT"), kisit);
            ata(QStringLiteral("PLSKODU"), pls);
            ata(QStringLiteral("ISK_ISACTIVE"), deger(q, "ISK_ISACTIVE"));
            ata(QStringLiteral("ISKKISIT_ISACTIVE"), deger(q, "ISKKISIT_ISACTIVE"));
            ata(QStringLiteral("SIPARIS_MESSAGE"), deger(q, "SIPARIS_MESSAGE"));
            ata(QStringLiteral("POS_MESSAGE"), deger(q, "POS_MESSAGE"));
            ata(QStringLiteral("ISOZELFIYAT"), deger(q, "ISOZELFIYAT"));
            ata(QStringLiteral("IADEYETKI"), deger(q, "IADEYETKI"));
        }
    } else {
        // The terminal range is checked only for customers; personnel logins skip it.
        if (terminal < 1 || terminal > 12)
            return r;   // no terminal settings
        q.prepare(QStringLiteral("SELECT * FROM tb_carisabit WHERE cari_kod = ?"));
        q.addBindValue(kod);
        if (!q.exec())
            throw DbError(DbError::Kind::Statement, q.lastError().text());
        if (!q.next()) {
            sonuc = 6;
        } else {
            // The password comes from the column for this terminal, e.g. terminal 3 reads sifre3.
            const QString terminalSifresi = q.value(QStringLiteral("sifre%1").arg(terminal)).toString().trimmed();
            // This check comes before the active check, so even a passive customer gets the
            // columns with no row here.
            if (terminalSifresi.isEmpty())
                return r;   // this terminal is not set up for the customer
            if (q.value(QStringLiteral("aktif")).toString() == QLatin1String("H"))
                sonuc = 2;
            else if (terminalSifresi.toUpper() != pass)
                sonuc = 7;
            ata(QStringLiteral("CARIDURUM"), deger(q, "cari_durumu"));
            ata(QStringLiteral("PLSKODU"), deger(q, "plasiyer_kodu"));
            ata(QStringLiteral("IS_KARGOLIMIT"), deger(q, "IS_KARGOLIMIT"));
            ata(QStringLiteral("IADEYETKI"), QStringLiteral("BAYI"));
        }
    }
    ata(QStringLiteral("SONUC"), sonuc);
    // Only a successful login opens a session. Personnel sessions are stored with terminal 1, and
    // the LANIP text goes into program_adi.
    if (sonuc == 0) {
        QSqlQuery ins(call.db);
        ins.prepare(QStringLiteral("INSERT INTO standin_oturum (kod, terminal, program_adi, giris, aktif) VALUES (?,?,?,?,1)"));
        ins.addBindValue(kod);
        ins.addBindValue(personel ? 1 : terminal);
        ins.addBindValue(call.text(QStringLiteral("LANIP")));
        ins.addBindValue(Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        if (!ins.exec())
            throw DbError(DbError::Kind::Statement, ins.lastError().text());
        ata(QStringLiteral("BAGLANTIID"), ins.lastInsertId());
    }
    // Apart from the two early returns, exactly one row is returned, including for SONUC 2, 6 and
    // 7, which keep BAGLANTIID 0.
    r.addRow(satir);
    return r;
}

} // namespace

void oturumProsedurleriniKaydet()
{
    // Of the ten declared parameters, the handler reads only GIRISKODU, PASS, TERMINALNO,
    // ISPLASIYER and LANIP.
    prosedurEkle(QStringLiteral("ap_LoginKontrolNew"), QStringLiteral("@GIRISKODU, @PASS, @TERMINALNO, @ISPLASIYER, @ISKONTROL, @HDDID, @CPUID, @PRODUCTID, @WANIP, @LANIP"), apLoginKontrolNew, {QStringLiteral("PASS")});
    prosedurEkle(QStringLiteral("ap_Logout"), QStringLiteral("@ID"), apLogout);
}

} // namespace Standin
