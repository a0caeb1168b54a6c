#pragma once
#include "base/ProcedureRegistry.h"

#include <QDate>
#include <QString>
#include <QVariantList>

// The catalogue search of the stand-in server. ap_Liste and ap_ListeNew run one SELECT built
// from the criteria; it is available here so that the benchmark can run the very same statement
// without the procedure around it.
namespace Standin {

// At most this many rows per search, ordered by stock code.
constexpr int KatalogSatirSiniri = 1000;

struct KatalogSorgusu {
    QString sql;                // positional parameters ("?")
    QVariantList degerler;      // their values, in order
};

// The statement of a search call: `call` carries METIN, MARKA, CARIKOD, ANAGRUP, ALTGRUP1, ALTGRUP2,
// ARACMARKA, ARACMODEL, MUADIL, TAMAMLAYICI, STOKDURUM, KMP, YENI, ISPLASIYER as the program
// sends them; `resimli` adds the picture column STOK_IMG; `bugun` decides "this year" for the
// purchase marks. With Sec it may count the text's matches on call.db first.
// The procedure picks how the rows are read (Sec): a text whose code matches are a good part of
// the catalogue reads products in code order (along the brand's index when a brand is given too
// and the names match widely), other texts read their name matches in code order and add their
// code matches, a group prefix reads each of its groups in code order and merges them, anything
// else goes through the index of its most selective criterion. The other two force one way for
// a text alone (Indeks: every match collected and sorted); all must give the same rows.
enum class KatalogPlani { Sec, Indeks, KodSirasi };
KatalogSorgusu katalogAramaSorgusu(const ProcedureCall& call, bool resimli, const QDate& bugun,
                                   KatalogPlani plan = KatalogPlani::Sec);

// A typed text as a full-text query on the product names (stok_fts): every word begins a word.
QString kelimeSorgusu(const QString& metin);

// Every row of a statement with positional values, as a procedure's result.
ProcedureResult sorguSonucu(ProcedureCall& call, const QString& sql, const QVariantList& degerler = {});

// A part number as the search compares it: upper-cased, without spaces, dots, dashes and slashes.
QString kodNormal(const QString& kod);

// The words of a text as the full-text index of product names keeps them: folded the Turkish
// way, cut at anything but letters and digits, lower case without accents.
QStringList adKelimeleri(const QString& metin);

// What the full-text match of the typed words gives for one name, without the index: every typed
// word begins a word of the name, a one-character word is a whole word. The typed words as
// adKelimeleri gives them.
bool adEslesir(const QString& ad, const QStringList& arananlar);

} // namespace Standin
