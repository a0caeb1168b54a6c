/*
 * Decides whether the user's kind may keep using the program by reading the settings row of
 * TB_AYARLAR; kind 2 skips the read. A shut-out kind is shown the stored message, or a fixed
 * default when that is blank, and gets false.
 */
#include "ProgramAktif.h"

#include "base/Dialogs.h"
#include "base/Query.h"

bool ProgramAktifMi(int kullaniciTipi)
{
    if (kullaniciTipi == 2)
        return true;

    Query q;
    q.sql(QStringLiteral("SELECT PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,PROGRAMPASSIVE_MESSAGE FROM TB_AYARLAR"));
    q.open();
    if (q.eof())
        return true;

    const bool pasif = kullaniciTipi == 0 ? q.boolean(QStringLiteral("PROGRAMMUSTERI_ISPASSIVE"))
                                          : q.boolean(QStringLiteral("PROGRAMPLASIYER_ISPASSIVE"));
    if (!pasif)
        return true;

    QString mesaj = q.text(QStringLiteral("PROGRAMPASSIVE_MESSAGE")).trimmed();
    // The user must learn why the program closes even when no text has been entered.
    if (mesaj.isEmpty())
        mesaj = QStringLiteral("Program geçici olarak kullanıma kapatılmıştır.");
    MesajGoster(mesaj, mtDikkat);
    return false;
}
