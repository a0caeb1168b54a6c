#pragma once
#include "base/ConnectionSettings.h"
#include "base/ProcedureRegistry.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

// The stand-in server: the company database (SQLite) with the ERP database attached, its
// procedures written in C++, and a log of every call.
namespace Standin {

// Creates the two database files with their schema (existing files are extended, not cleared).
void veritabaniOlustur(const QString& sirketDb, const QString& erpDb);

// Connection settings of a stand-in installation: the company file with the ERP file attached.
ConnectionSettings sirketBaglantisi(const QString& sirketDb, const QString& erpDb);
ConnectionSettings erpBaglantisi(const QString& erpDb);

// The files of a stand-in installation folder.
QString sirketDosyasi(const QString& klasor);
QString erpDosyasi(const QString& klasor);
// Points the company and ERP connections at the stand-in databases of an installation folder
// and registers the procedures; false (nothing changed) when the folder lacks either file.
bool klasoreBaglan(const QString& klasor);

// Registers every stand-in procedure (idempotent). Called by the program when its
// installation points at a stand-in database, and by the tests.
void kur();

// Registers one procedure with its parameters as SQL Server declares them ("@A, @B OUTPUT");
// each call is written to standin_call_log before it runs. The values of the `gizli` parameters
// (passwords and their digests) are never written: the log shows GizliDeger in their place. The
// log never holds a call up: when the database is locked, the call goes unlogged instead of
// waiting for the lock.
void prosedurEkle(const QString& ad, const QString& parametreler, ProcedureFn fn, const QStringList& gizli = {});
// Replaces a procedure's body, keeping its declared parameters and secrets (tests' stand-ins).
void prosedurEkle(const QString& ad, ProcedureFn fn);
inline const QString GizliDeger = QStringLiteral("***");

// Tests that must see what a procedure received, secrets included, watch the calls of this
// process as they arrive; nothing is kept or written. An empty function stops watching.
void cagriIzle(std::function<void(const ProcedureCall&)> izleyici);

// The call log, oldest first; optionally only the calls of one procedure.
struct Cagri {
    QString proc;
    QVariantMap params;     // parameter → value (null = SQL NULL)
    QString metin;          // "A='x', B=NULL"
    QString zaman;
};
QList<Cagri> cagrilar(const QString& proc = {});
void cagriKaydiniTemizle();

// Runs a script of statements separated by ";" at line ends.
void betikCalistir(const QString& connection, const QString& script);

} // namespace Standin
