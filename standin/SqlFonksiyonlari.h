#pragma once
#include <QSqlDatabase>

// The stand-in server's own database functions (the server's dbo.af_ functions that read the
// company tables). Set up on every stand-in connection when it opens.
namespace Standin {

void sqlFonksiyonlariniKaydet(QSqlDatabase& db);

} // namespace Standin
