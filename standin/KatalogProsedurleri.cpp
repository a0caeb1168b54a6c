#include "KatalogProsedurleri.h"
#include "Deyim.h"
#include "Standin.h"
#include "StandinProsedurleri.h"

#include "base/Clock.h"
#include "base/DbError.h"
#include "base/Metin.h"
#include "base/SqliteCompat.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

namespace Standin {

QString kodNormal(const QString& kod)
{
    QString out;
    out.reserve(kod.size());
    for (const QChar c : TurkceBuyukHarf(kod)) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/'))
            continue;
        out += c;
    }
    return out;
}

namespace {

// A word as the full-text index keeps it: lower case without accents. Names are mostly plain
// capitals after the Turkish folding, so those skip the decomposition.
QString kelimeSadelestir(const QString& kelime)
{
    bool duz = true;
    for (const QChar c : kelime)
        duz = duz && c.unicode() < 0x80;
    if (duz)
        return kelime.toLower();
    QString sade;
    for (const QChar c : kelime.normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            sade += c;
    return sade.toLower();
}

// Calls `kelime` with each word of the folded text until it returns true.
template<typename F>
bool kelimelerde(const QString& metin, F kelime)
{
    const QString katli = SqliteCompat::foldTurkish(metin);
    const int n = int(katli.size());
    for (int i = 0; i < n;) {
        if (!katli.at(i).isLetterOrNumber()) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && katli.at(j).isLetterOrNumber())
            ++j;
        if (kelime(kelimeSadelestir(katli.mid(i, j - i))))
            return true;
        i = j;
    }
    return false;
}

} // namespace

QStringList adKelimeleri(const QString& metin)
{
    QStringList out;
    kelimelerde(metin, [&out](const QString& k) {
        out << k;
        return false;
    });
    return out;
}

bool adEslesir(const QString& ad, const QStringList& arananlar)
{
    if (arananlar.isEmpty() || arananlar.size() > 31)
        return false;
    const quint32 hepsi = (quint32(1) << arananlar.size()) - 1;
    quint32 bulunan = 0;
    return kelimelerde(ad, [&](const QString& k) {
        for (int i = 0; i < arananlar.size(); ++i) {
            const QString& a = arananlar.at(i);
            if (a.size() > 1 ? k.startsWith(a) : k == a)
                bulunan |= quint32(1) << i;
        }
        return bulunan == hepsi;
    });
}

namespace {

// A text t starts with p exactly when p <= t < p + this character (no character sorts above it).
const QString& enBuyukKarakter()
{
    static const QString c = QString::fromUcs4(U"\U0010FFFF", 1);
    return c;
}

// Part of a statement with its positional values, kept together so that they stay in order.
struct Parca {
    QString sql;
    QVariantList degerler;
};

// "01%" and "01" both mean the codes that begin with 01.
QString onek(const QString& deger)
{
    QString s = deger.trimmed();
    while (s.endsWith(QLatin1Char('%')))
        s.chop(1);
    return s;
}

Parca onekKosulu(const QString& kolon, const QString& onekMetni)
{
    return {QStringLiteral("%1 >= ? AND %1 < ?").arg(kolon), {onekMetni, onekMetni + enBuyukKarakter()}};
}

// The stock-state filter items: S1..S8, or a state code itself. Empty: no filter. Anything else
// matches no state at all ("-").
QString durumFiltresi(const QString& deger)
{
    static const QHash<QString, QString> kodlar = {
        {QStringLiteral("S1"), QStringLiteral("1VAR")}, {QStringLiteral("S2"), QStringLiteral("2KRT")},
        {QStringLiteral("S3"), QStringLiteral("3YOL")}, {QStringLiteral("S4"), QStringLiteral("4SU")},
        {QStringLiteral("S5"), QStringLiteral("5YOK")}, {QStringLiteral("S6"), QStringLiteral("3ARA")},
        {QStringLiteral("S7"), QStringLiteral("3MAL")}, {QStringLiteral("S8"), QStringLiteral("3TOP")},
    };
    const QString d = deger.trimmed().toUpper();
    if (d.isEmpty())
        return {};
    if (kodlar.contains(d))
        return kodlar.value(d);
    for (auto it = kodlar.cbegin(); it != kodlar.cend(); ++it)
        if (it.value() == d)
            return d;
    return QStringLiteral("-");
}

// The typed words the search looks for in names, at most eight.
QStringList arananKelimeler(const QString& metin) { return adKelimeleri(metin).mid(0, 8); }

} // namespace

// The words of a typed text as a full-text query: every word must begin a word of the name.
// One-letter words must match whole words, or "A" alone would match half the catalogue.
QString kelimeSorgusu(const QStringList& kelimeler)
{
    QStringList terimler;
    for (const QString& k : kelimeler)
        terimler << (k.size() > 1 ? QStringLiteral("\"%1\"*").arg(k) : QStringLiteral("\"%1\"").arg(k));
    return terimler.join(QLatin1Char(' '));
}

QString kelimeSorgusu(const QString& metin)
{
    return kelimeSorgusu(arananKelimeler(metin));
}

namespace {

// The complementary criterion arrives as " ('A','B')": the member codes as quoted literals. It is
// read as data, never pasted into the statement. A bare number is a group id, any other bare
// text one stock code.
struct TamamlayiciKriteri {
    QStringList kodlar;
    qint64 grup = 0;
};

TamamlayiciKriteri tamamlayiciOku(const QString& metin)
{
    TamamlayiciKriteri t;
    bool tirnakVar = false;
    for (int i = 0; i < metin.size(); ++i) {
        if (metin.at(i) != QLatin1Char('\''))
            continue;
        tirnakVar = true;
        QString kod;
        for (++i; i < metin.size(); ++i) {
            if (metin.at(i) == QLatin1Char('\'')) {
                if (i + 1 < metin.size() && metin.at(i + 1) == QLatin1Char('\'')) {
                    kod += QLatin1Char('\'');
                    ++i;
                    continue;
                }
                break;
            }
            kod += metin.at(i);
        }
        t.kodlar << kod;
    }
    if (!tirnakVar) {
        bool sayi = false;
        const qint64 grup = metin.trimmed().toLongLong(&sayi);
        if (sayi)
            t.grup = grup;
        else
            t.kodlar << metin.trimmed();
    }
    return t;
}

// The stock state of one depot's balance row (alias b), by the same rule as the main depot's
// stored state.
QString durumIfadesi(const QString& b)
{
    return QStringLiteral(
               "CASE WHEN s.tedarik_durumu = 'A' THEN '3ARA'"
               " WHEN IFNULL(%1.miktar, 0) > s.kritik_miktar THEN '1VAR'"
               " WHEN IFNULL(%1.miktar, 0) > 0 THEN '2KRT'"
               " WHEN IFNULL(%1.malkabul, 0) > 0 THEN '3MAL'"
               " WHEN IFNULL(%1.yolda, 0) > 0 THEN '3YOL'"
               " WHEN s.fabrika_stok > 0 THEN '3TOP'"
               " WHEN s.tedarik_durumu = 'S' THEN '4SU'"
               " ELSE '5YOK' END")
        .arg(b);
}

enum class Surucu { Tumu, Muadil, Tamamlayici, Metin, Arac, Marka, Grup, Kampanya, Yeni, Durum, AltGrup2 };

// The highest product number: the catalogue's size, for judging how wide a criterion is.
qint64 urunSayisi(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    return q.exec(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM tb_stoksabit")) && q.next() ? q.value(0).toLongLong() : 0;
}

// How many rows a statement gives, counted no further than `sinir` (a statement that does not
// run counts as none).
qint64 sinirliSay(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler, qint64 sinir)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT count(*) FROM (%1 LIMIT ?)").arg(sql)))
        return 0;
    for (const QVariant& v : degerler)
        q.addBindValue(v);
    q.addBindValue(sinir);
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

// Whether a text's name matches are a good part of the catalogue: one product in fifty or more.
bool adlardaGenis(const QSqlDatabase& db, const QString& eslesme)
{
    const qint64 esik = qMax<qint64>(200, urunSayisi(db) / 50);
    return sinirliSay(db, QStringLiteral("SELECT rowid FROM stok_fts WHERE stok_fts MATCH ?"), {eslesme}, esik) >= esik;
}

// Whether few OEM numbers begin with the typed text: "fren" begins none, "1" a tenth of them.
bool oemDar(const QSqlDatabase& db, const QString& metin)
{
    const QString normal = kodNormal(metin);
    for (const QString& n : {normal, SqliteCompat::foldTurkish(normal)}) {
        if (!n.isEmpty()
            && sinirliSay(db, QStringLiteral("SELECT 1 FROM tb_stokoem WHERE oem_norm >= ? AND oem_norm < ?"),
                          {n, n + enBuyukKarakter()}, 51) > 50)
            return false;
    }
    return true;
}

// The first column of a statement's rows; empty when it gives more than `enCok` of them.
QStringList ilkKolonlar(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler, int enCok)
{
    QStringList out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!db.isOpen() || !q.prepare(QStringLiteral("%1 LIMIT %2").arg(sql).arg(enCok + 1)))
        return out;
    for (const QVariant& v : degerler)
        q.addBindValue(v);
    if (q.exec())
        while (q.next())
            out << q.value(0).toString();
    return out.size() > enCok ? QStringList() : out;
}

// The brand codes a typed brand (folded) stands for; empty when there are none or too many.
QStringList markaKodlari(const QSqlDatabase& db, const QString& katli)
{
    return ilkKolonlar(db, QStringLiteral("SELECT marka_kodu FROM tb_marka WHERE af_EngChange(marka_kodu) = ? OR af_EngChange(marka_adi) = ?"
                                          " ORDER BY marka_kodu"),
                       {katli, katli}, 8);
}

// The typed words as a full-text query in which a typed beginning is spelled out as the whole
// words of the names it begins, ("fren" OR "frenler"): the index reads those lazily, in row
// order, where it would gather every match of a beginning first. More than 64 such words, none,
// or no word list: the beginning stays as it is.
QString acikKelimeSorgusu(const QSqlDatabase& db, const QStringList& kelimeler)
{
    QStringList terimler;
    for (const QString& k : kelimeler) {
        const QStringList tam = k.size() > 1
                                    ? ilkKolonlar(db, QStringLiteral("SELECT terim FROM tb_stok_terim WHERE terim >= ? AND terim < ? ORDER BY terim"),
                                                  {k, k + enBuyukKarakter()}, 64)
                                    : QStringList();
        if (tam.isEmpty()) {
            terimler << kelimeSorgusu(QStringList{k});
            continue;
        }
        QStringList secenekler;
        for (QString t : tam)
            secenekler << QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        terimler << QLatin1Char('(') + secenekler.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    return terimler.join(QStringLiteral(" AND "));
}

// The group codes the products under a prefix carry, each found by one step along the group
// index. Empty when there are too many to read group by group.
QStringList gruptakiKodlar(const QSqlDatabase& db, const QString& onekMetni)
{
    const QString son = onekMetni + enBuyukKarakter();
    return ilkKolonlar(db, QStringLiteral(
        "WITH RECURSIVE g(k) AS ("
        " SELECT (SELECT MIN(grup_kodu) FROM tb_stoksabit INDEXED BY ix_katalog_grup WHERE grup_kodu >= ? AND grup_kodu < ?)"
        " UNION ALL"
        " SELECT (SELECT MIN(x.grup_kodu) FROM tb_stoksabit x INDEXED BY ix_katalog_grup WHERE x.grup_kodu > g.k AND x.grup_kodu < ?)"
        " FROM g WHERE g.k IS NOT NULL)"
        " SELECT k FROM g WHERE k IS NOT NULL"),
                       {onekMetni, son, son}, 64);
}

} // namespace

KatalogSorgusu katalogAramaSorgusu(const ProcedureCall& call, bool resimli, const QDate& bugun, KatalogPlani plan)
{
    const QString metin = call.text(QStringLiteral("METIN")).trimmed();
    const QString marka = call.text(QStringLiteral("MARKA")).trimmed();
    const QString cari = call.text(QStringLiteral("CARIKOD")).trimmed();
    const QString anaGrup = onek(call.text(QStringLiteral("ANAGRUP")));
    const QString altGrup1 = onek(call.text(QStringLiteral("ALTGRUP1")));
    const QString altGrup2 = call.text(QStringLiteral("ALTGRUP2")).trimmed();
    QString aracMarka = call.text(QStringLiteral("ARACMARKA")).trimmed();
    const QString aracModel = call.text(QStringLiteral("ARACMODEL")).trimmed();
    if (aracMarka.isEmpty() && !aracModel.isEmpty() && call.db.isOpen()) {
        // A model alone stands for the makes that have it; with one make (the usual case) the
        // vehicle links are read in code order for that make and model and stop at the limit,
        // instead of collecting every link of the model.
        QSqlQuery q(call.db);
        q.setForwardOnly(true);
        QStringList markalar;
        if (q.prepare(QStringLiteral("SELECT arac_marka FROM tb_aracmodel WHERE arac_model = ? LIMIT 2"))) {
            q.addBindValue(aracModel);
            if (q.exec())
                while (q.next())
                    markalar << q.value(0).toString();
        }
        q.finish();
        if (markalar.size() == 1)
            aracMarka = markalar.first();
    }
    const QString muadil = call.text(QStringLiteral("MUADIL")).trimmed();
    const QString tamamlayici = call.text(QStringLiteral("TAMAMLAYICI")).trimmed();
    const QString durum = durumFiltresi(call.text(QStringLiteral("STOKDURUM")));
    const bool kampanya = call.boolean(QStringLiteral("KMP"));
    const bool yeni = call.boolean(QStringLiteral("YENI"));
    const bool personel = call.boolean(QStringLiteral("ISPLASIYER"));
    const bool grupVar = !anaGrup.isEmpty() || !altGrup1.isEmpty();
    const bool aracVar = !aracMarka.isEmpty() || !aracModel.isEmpty();

    // The search reads its rows through one index (the most selective criterion given); every
    // other criterion is a filter on those rows ("+" keeps SQLite from using its index instead).
    Surucu surucu = Surucu::Tumu;
    if (!muadil.isEmpty()) surucu = Surucu::Muadil;
    else if (!tamamlayici.isEmpty()) surucu = Surucu::Tamamlayici;
    else if (!metin.isEmpty()) surucu = Surucu::Metin;
    else if (!marka.isEmpty() && grupVar) surucu = Surucu::Marka;
    else if (aracVar) surucu = Surucu::Arac;
    else if (!marka.isEmpty()) surucu = Surucu::Marka;
    else if (grupVar) surucu = Surucu::Grup;
    else if (kampanya) surucu = Surucu::Kampanya;
    else if (yeni) surucu = Surucu::Yeni;
    else if (!durum.isEmpty()) surucu = Surucu::Durum;
    else if (!altGrup2.isEmpty()) surucu = Surucu::AltGrup2;

    // A wide text with a brand ("fren" of BOSCH) or a vehicle model ("balata" of a FIAT DOBLO):
    // the brand's or the model's products read in code order, the text tested on each, reach
    // the limit long before the text's matches are all collected. A brand or a model holds a
    // bounded share of the catalogue, so reading all of it stays bounded too (a make alone may
    // hold a fifth of it: it stays a test on the text's matches).
    bool metinSatirda = false;
    QString adSorgusu;       // the text's words as a full-text query on the names
    const bool modelle = !aracMarka.isEmpty() && !aracModel.isEmpty();
    if (surucu == Surucu::Metin && (!marka.isEmpty() || modelle) && plan == KatalogPlani::Sec && call.db.isOpen()) {
        const QStringList aranan = arananKelimeler(metin);
        if (!aranan.isEmpty())
            adSorgusu = acikKelimeSorgusu(call.db, aranan);
        if (!aranan.isEmpty() && adlardaGenis(call.db, adSorgusu) && oemDar(call.db, metin)) {
            surucu = marka.isEmpty() ? Surucu::Arac : Surucu::Marka;
            metinSatirda = true;
        }
    }
    // A text tested on each product it reads finds the few products whose OEM numbers begin
    // with it once, not with a look-up per product read.
    const bool oemBirKez = metinSatirda
                           || (surucu == Surucu::Metin && plan == KatalogPlani::Sec && call.db.isOpen() && oemDar(call.db, metin));

    QList<Parca> kosullar;
    int metinYeri = -1;      // the text criterion among kosullar
    Parca metinSirali;       // the text criterion tested row by row
    Parca kodlarda;          // the text's code matches (our code, the maker's, OEM numbers): row ids,
                             // no further than the row id in `ust` (see below)
    Parca kodSayimi;         // the same matches, counted along their indexes alone
    auto filtre = [&](Surucu kendi) { return surucu == kendi ? QString() : QStringLiteral("+"); };

    if (!muadil.isEmpty()) {
        bool sayi = false;
        const qint64 grup = muadil.toLongLong(&sayi);
        // Group 0 stands for "none": a key that is not a group number finds nothing.
        kosullar << Parca{QStringLiteral("s.MUADILID = ? AND s.MUADILID > 0"), {sayi && grup > 0 ? grup : 0}};
    }
    if (!tamamlayici.isEmpty()) {
        const TamamlayiciKriteri t = tamamlayiciOku(tamamlayici);
        if (t.kodlar.isEmpty())
            kosullar << Parca{QStringLiteral("s.stok_kodu IN (SELECT stok_kodu FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = ?)"),
                              {t.grup}};
        else
            kosullar << Parca{QStringLiteral("s.stok_kodu IN (SELECT value FROM json_each(?))"),
                              {QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(t.kodlar)).toJson(QJsonDocument::Compact))}};
    }
    if (!metin.isEmpty()) {
        // Codes: our code, the maker's code and the OEM numbers, compared without spaces, dots,
        // dashes and case, by prefix. A code typed with Turkish letters is also tried folded
        // ("mİ" typed for "MI"). Names: by their words.
        Parca p;
        QStringList secimler;
        QStringList normaller;
        const QString n1 = kodNormal(metin);
        if (!n1.isEmpty())
            normaller << n1;
        const QString n2 = SqliteCompat::foldTurkish(n1);
        if (!n2.isEmpty() && n2 != n1)
            normaller << n2;
        // The same test row by row, for reading the catalogue in code order: the cheap column
        // comparisons first, the OEM numbers last.
        QStringList satirda;
        for (const QString& n : normaller) {
            const QString son = n + enBuyukKarakter();
            secimler << QStringLiteral("SELECT x.rowid FROM tb_stoksabit x WHERE x.kod_norm >= ? AND x.kod_norm < ?")
                     << QStringLiteral("SELECT x.rowid FROM tb_stoksabit x WHERE x.uretici_norm >= ? AND x.uretici_norm < ?")
                     << QStringLiteral("SELECT x.rowid FROM tb_stokoem o JOIN tb_stoksabit x ON x.stok_kodu = o.stok_kodu"
                                       " WHERE o.oem_norm >= ? AND o.oem_norm < ?");
            p.degerler << n << son << n << son << n << son;
            satirda << QStringLiteral("s.kod_norm >= ? AND s.kod_norm < ?") << QStringLiteral("s.uretici_norm >= ? AND s.uretici_norm < ?");
            metinSirali.degerler << n << son << n << son;
        }
        if (!secimler.isEmpty()) {
            QStringList ustte;
            for (const QString& secim : std::as_const(secimler))
                ustte << secim + QStringLiteral(" AND x.rowid <= (SELECT rid FROM ust)");
            kodlarda = Parca{ustte.join(QStringLiteral(" UNION ALL ")), p.degerler};
            QStringList sayimlar;
            for (int i = 0; i < normaller.size(); ++i)
                sayimlar << QStringLiteral("SELECT 1 FROM tb_stoksabit x WHERE x.kod_norm >= ? AND x.kod_norm < ?")
                         << QStringLiteral("SELECT 1 FROM tb_stoksabit x WHERE x.uretici_norm >= ? AND x.uretici_norm < ?")
                         << QStringLiteral("SELECT 1 FROM tb_stokoem o WHERE o.oem_norm >= ? AND o.oem_norm < ?");
            kodSayimi = Parca{sayimlar.join(QStringLiteral(" UNION ALL ")), p.degerler};
        }
        const QStringList aranan = arananKelimeler(metin);
        if (!aranan.isEmpty()) {
            if (adSorgusu.isEmpty())
                adSorgusu = plan == KatalogPlani::Sec ? acikKelimeSorgusu(call.db, aranan) : kelimeSorgusu(aranan);
            secimler << QStringLiteral("SELECT rowid FROM stok_fts WHERE stok_fts MATCH ?");
            p.degerler << adSorgusu;
            satirda << QStringLiteral("standin_ad_eslesir(s.stok_adi, ?)");
            metinSirali.degerler << aranan.join(QLatin1Char(' '));
        }
        for (const QString& n : normaller) {
            satirda << (oemBirKez ? QStringLiteral("s.stok_kodu IN (SELECT o.stok_kodu FROM tb_stokoem o WHERE o.oem_norm >= ? AND o.oem_norm < ?)")
                                  : QStringLiteral("EXISTS (SELECT 1 FROM tb_stokoem o WHERE o.stok_kodu = s.stok_kodu AND o.oem_norm >= ? AND o.oem_norm < ?)"));
            metinSirali.degerler << n << n + enBuyukKarakter();
        }
        p.sql = secimler.isEmpty() ? QStringLiteral("0")
                                   : QStringLiteral("s.rowid IN (%1)").arg(secimler.join(QStringLiteral(" UNION ALL ")));
        metinSirali.sql = satirda.isEmpty() ? QStringLiteral("0") : satirda.join(QStringLiteral(" OR "));
        if (metinSatirda) {
            // Tested last, after the cheap column filters below.
        } else {
            metinYeri = int(kosullar.size());
            kosullar << p;
        }
    }
    if (!marka.isEmpty()) {
        const QString katli = SqliteCompat::foldTurkish(marka);
        // Read along the brand's index, one brand code (the usual case) lists its products in
        // code order.
        const QStringList kodlar = surucu == Surucu::Marka && call.db.isOpen() ? markaKodlari(call.db, katli) : QStringList();
        if (kodlar.size() == 1)
            kosullar << Parca{QStringLiteral("s.marka_kodu = ?"), {kodlar.first()}};
        else
            kosullar << Parca{QStringLiteral("%1s.marka_kodu IN (SELECT marka_kodu FROM tb_marka WHERE af_EngChange(marka_kodu) = ?"
                                             " OR af_EngChange(marka_adi) = ?)").arg(filtre(Surucu::Marka)),
                              {katli, katli}};
    }
    // The longer of the two group prefixes narrows more; the brand path reads the group from its
    // own index too.
    const QString grupOnek = altGrup1.size() >= anaGrup.size() ? altGrup1 : anaGrup;
    int grupYeri = -1;       // the group prefix the rows are read by, among kosullar
    for (const QString& g : {anaGrup, altGrup1}) {
        if (g.isEmpty())
            continue;
        const bool indeksle = (surucu == Surucu::Grup && g == grupOnek) || surucu == Surucu::Marka;
        if (grupYeri < 0 && g == grupOnek && (surucu == Surucu::Grup || surucu == Surucu::Marka))
            grupYeri = int(kosullar.size());
        kosullar << onekKosulu(indeksle ? QStringLiteral("s.grup_kodu") : QStringLiteral("+s.grup_kodu"), g);
    }
    if (!altGrup2.isEmpty())
        kosullar << Parca{QStringLiteral("%1s.alt_grup2 = ?").arg(filtre(Surucu::AltGrup2)), {altGrup2}};
    if (aracVar && surucu != Surucu::Arac) {
        Parca p{QStringLiteral("EXISTS (SELECT 1 FROM tb_stokarac a2 WHERE a2.stok_kodu = s.stok_kodu"), {}};
        if (!aracMarka.isEmpty()) {
            p.sql += QStringLiteral(" AND a2.arac_marka = ?");
            p.degerler << aracMarka;
        }
        if (!aracModel.isEmpty()) {
            p.sql += QStringLiteral(" AND a2.arac_model = ?");
            p.degerler << aracModel;
        }
        p.sql += QLatin1Char(')');
        kosullar << p;
    }
    if (kampanya)
        kosullar << Parca{QStringLiteral("%1s.kampanya = 'E'").arg(filtre(Surucu::Kampanya)), {}};
    if (yeni)
        kosullar << Parca{QStringLiteral("%1s.yeni = 'E'").arg(filtre(Surucu::Yeni)), {}};
    if (!durum.isEmpty())
        kosullar << Parca{QStringLiteral("%1s.durum_kodu = ?").arg(filtre(Surucu::Durum)), {durum}};
    // Customers do not see the products kept for staff.
    if (!personel)
        kosullar << Parca{QStringLiteral("+s.bayi_gorsun = 'E'"), {}};
    if (metinSatirda)
        kosullar << metinSirali;

    // The rows of the result: row ids and codes only, ordered and bounded before anything costly
    // is computed for them.
    Parca sec;
    QString kaynak;
    QString sira = QStringLiteral("s.stok_kodu");
    QString grupla;
    switch (surucu) {
    case Surucu::Muadil: kaynak = QStringLiteral("tb_stoksabit s INDEXED BY ix_katalog_muadil"); break;
    case Surucu::Metin: kaynak = QStringLiteral("tb_stoksabit s NOT INDEXED"); break;
    case Surucu::Marka:
        kaynak = grupVar ? QStringLiteral("tb_stoksabit s INDEXED BY ix_katalog_marka") : QStringLiteral("tb_stoksabit s INDEXED BY ix_katalog_marka_kod");
        break;
    case Surucu::Grup: kaynak = QStringLiteral("tb_stoksabit s INDEXED BY ix_katalog_grup"); break;
    case Surucu::Kampanya: kaynak = QStringLiteral("tb_stoksabit s INDEXED BY ix_katalog_kampanya"); break;
    case Surucu::Yeni: kaynak = QStringLiteral("tb_stoksabit s INDEXED BY ix_katalog_yeni"); break;
    case Surucu::Durum: kaynak = QStringLiteral("tb_stoksabit s INDEXED BY ix_katalog_durum"); break;
    case Surucu::AltGrup2: kaynak = QStringLiteral("tb_stoksabit s INDEXED BY ix_katalog_altgrup2"); break;
    case Surucu::Arac: {
        // The vehicle links are read in code order; a make alone may list a product once per
        // model, hence the grouping.
        Parca a;
        if (!aracMarka.isEmpty() && !aracModel.isEmpty()) {
            kaynak = QStringLiteral("tb_stokarac a CROSS JOIN tb_stoksabit s");
            a.sql = QStringLiteral("a.arac_marka = ? AND a.arac_model = ?");
            a.degerler << aracMarka << aracModel;
        } else if (!aracMarka.isEmpty()) {
            kaynak = QStringLiteral("tb_stokarac a INDEXED BY ix_stokarac_marka CROSS JOIN tb_stoksabit s");
            a.sql = QStringLiteral("a.arac_marka = ?");
            a.degerler << aracMarka;
            grupla = QStringLiteral(" GROUP BY a.stok_kodu");
        } else {
            kaynak = QStringLiteral("tb_stokarac a CROSS JOIN tb_stoksabit s");
            a.sql = QStringLiteral("a.arac_marka IN (SELECT arac_marka FROM tb_aracmodel WHERE arac_model = ?) AND a.arac_model = ?");
            a.degerler << aracModel << aracModel;
            grupla = QStringLiteral(" GROUP BY a.stok_kodu");
        }
        a.sql += QStringLiteral(" AND s.stok_kodu = a.stok_kodu");
        kosullar.prepend(a);
        sira = QStringLiteral("a.stok_kodu");
        break;
    }
    case Surucu::Tamamlayici:
    case Surucu::Tumu:
        kaynak = QStringLiteral("tb_stoksabit s");
        break;
    }
    const auto kosulMetni = [](const QList<Parca>& liste, QVariantList& degerler) {
        QStringList nerede;
        for (const Parca& p : liste) {
            nerede << QLatin1Char('(') + p.sql + QLatin1Char(')');
            degerler << p.degerler;
        }
        return nerede.isEmpty() ? QStringLiteral("1") : nerede.join(QStringLiteral(" AND "));
    };
    const auto indeksSecimi = [&](const QList<Parca>& liste) {
        Parca p;
        p.sql = QStringLiteral("SELECT s.rowid AS rid, s.stok_kodu AS kod FROM %1 WHERE %2%3 ORDER BY %4 LIMIT %5")
                    .arg(kaynak, kosulMetni(liste, p.degerler), grupla, sira)
                    .arg(KatalogSatirSiniri);
        return p;
    };
    const auto koddaOku = [&](qint64 satir, const QString& sonrasi = QString(), QString* sonKod = nullptr) {
        // Read along the code index in code order, so that the outer LIMIT stops the reading.
        // At most `satir` products are read: the reading ends at the code of the last of them
        // (a bound looked up along the same index; SQLite reads only the columns each test needs).
        // With `sonrasi`, the reading goes on after that code.
        QList<Parca> satirKosullari = kosullar;
        satirKosullari[metinYeri] = metinSirali;
        Parca p;
        QString sinir;
        if (!sonrasi.isEmpty()) {
            sinir = QStringLiteral("s.stok_kodu > ? AND ");
            p.degerler << sonrasi;
        }
        if (satir > 0) {
            QSqlQuery q(call.db);
            q.setForwardOnly(true);
            if (q.prepare(QStringLiteral("SELECT stok_kodu FROM tb_stoksabit ORDER BY stok_kodu LIMIT 1 OFFSET ?"))) {
                q.addBindValue(satir - 1);
                if (q.exec() && q.next()) {
                    sinir += QStringLiteral("s.stok_kodu <= ? AND ");
                    p.degerler << q.value(0);
                    if (sonKod)
                        *sonKod = q.value(0).toString();
                }
            }
        }
        p.sql = QStringLiteral("SELECT s.rowid AS rid, s.stok_kodu AS kod FROM tb_stoksabit s INDEXED BY sqlite_autoindex_tb_stoksabit_1"
                               " WHERE %1%2 ORDER BY s.stok_kodu")
                    .arg(sinir, kosulMetni(satirKosullari, p.degerler));
        return p;
    };

    // A text whose code matches are a good part of the catalogue ("1": a tenth of the makers'
    // codes) is cheaper read in code order, each product tested, stopping at the limit, than
    // collecting and sorting all those matches (name matches come in code order anyway). Only
    // the text alone (and the customers' visibility) is judged so: other criteria could leave
    // few of those matches. How many rows the reading may cost is bounded; a text whose matches
    // lie further on falls back to the index.
    const bool kodSirasi = plan == KatalogPlani::KodSirasi;
    Parca okunmus;           // the rows an ordered reading found, when it found enough
    qint64 kodEslesen = -1;  // how many code matches the text has, when counted (up to a bound)
    const bool yalnizMetin = surucu == Surucu::Metin && kosullar.size() == (personel ? 1 : 2);
    if (plan == KatalogPlani::Sec && yalnizMetin && !kodSayimi.sql.isEmpty() && call.db.isOpen()) {
        QSqlQuery q(call.db);
        q.setForwardOnly(true);
        const qint64 urun = urunSayisi(call.db);
        // From one match in thirty products on, reading in code order may win ...
        const qint64 esik = qMax<qint64>(2 * KatalogSatirSiniri, urun / 30);
        const qint64 sinir = 2 * KatalogSatirSiniri * qMax<qint64>(1, urun / esik);
        if (urun > esik)
            kodEslesen = sinirliSay(call.db, kodSayimi.sql, kodSayimi.degerler, esik);
        bool genis = kodEslesen >= esik;
        // ... when the matches are not all further on: codes begin with the brand, and a word
        // of a few brands' parts may lie wholly at the end. The first products in code order
        // must promise the limit within the rows the reading may take.
        const qint64 ornek = qBound(qint64(100), urun / 10, qint64(2000));
        // The ordered reading itself, bounded; the rows it found go into the statement. Fewer
        // than the limit within the bound: the matches lie further on, the index serves better.
        if (genis) {
            QJsonArray bulunan;
            const auto oku = [&](const Parca& p, qint64 enCok) {
                if (!q.prepare(QStringLiteral("%1 LIMIT %2").arg(p.sql).arg(enCok)))
                    return;
                for (const QVariant& v : p.degerler)
                    q.addBindValue(v);
                if (q.exec())
                    while (q.next())
                        bulunan.append(QJsonArray{q.value(0).toLongLong(), q.value(1).toString()});
                q.finish();
            };
            // The first products first: when they do not promise the limit within the rows the
            // reading may take, it stops there; otherwise it goes on after them.
            QString ornekSonu;
            oku(koddaOku(ornek, {}, &ornekSonu), KatalogSatirSiniri);
            if (bulunan.size() < KatalogSatirSiniri && !ornekSonu.isEmpty()
                && 2 * bulunan.size() * sinir >= 3 * KatalogSatirSiniri * ornek)
                oku(koddaOku(sinir, ornekSonu), KatalogSatirSiniri - bulunan.size());
            if (bulunan.size() == KatalogSatirSiniri) {
                okunmus.sql = QStringLiteral("SELECT json_extract(value, '$[0]') AS rid, json_extract(value, '$[1]') AS kod"
                                             " FROM json_each(?)");
                okunmus.degerler << QString::fromUtf8(QJsonDocument(bulunan).toJson(QJsonDocument::Compact));
            }
        }
    }
    // A group prefix covers several groups, and the group indexes list each group's products
    // (a brand's, or all) in code order but not the prefix's: one reading per group, merged in
    // code order, stops at the limit instead of sorting every product under the prefix. Empty
    // when that takes too many readings.
    const auto kollaraBol = [&]() -> QList<QList<Parca>> {
        if ((surucu != Surucu::Grup && surucu != Surucu::Marka) || grupYeri < 0)
            return {};
        QList<QList<Parca>> out;
        for (const QString& g : gruptakiKodlar(call.db, grupOnek)) {
            QList<Parca> kol = kosullar;
            kol[grupYeri] = Parca{QStringLiteral("s.grup_kodu = ?"), {g}};
            out << kol;
        }
        return out;
    };
    if (!okunmus.sql.isEmpty()) {
        sec.sql = QStringLiteral("sec AS MATERIALIZED (%1)").arg(okunmus.sql);
        sec.degerler = okunmus.degerler;
    } else if (const QList<QList<Parca>> kollar = kollaraBol(); !kollar.isEmpty()) {
        QStringList secimler;
        for (const QList<Parca>& kol : kollar)
            secimler << QStringLiteral("SELECT s.rowid AS rid, s.stok_kodu AS kod FROM %1 WHERE %2")
                            .arg(kaynak, kosulMetni(kol, sec.degerler));
        sec.sql = QStringLiteral("sec AS MATERIALIZED (%1 ORDER BY kod LIMIT %2)")
                      .arg(secimler.join(QStringLiteral(" UNION ALL ")))
                      .arg(KatalogSatirSiniri);
    } else if (metinYeri >= 0 && plan == KatalogPlani::Sec && !adSorgusu.isEmpty()) {
        // Matches read in rowid order, which is code order for every product not listed in
        // tb_stok_sirasiz: the first name matches that pass the other criteria are the first by
        // code, and the reading stops at the limit. Once they fill the limit, no code match
        // beyond the last of them can make the result: the code matches' row ids are collected
        // up to that one only, and read in order the same way. The listed products are tested
        // one by one. The union is ordered once more.
        QList<Parca> diger = kosullar;
        diger.removeAt(metinYeri);
        sec.degerler << adSorgusu;
        // A text without code matches (counted as none) reads its names alone.
        const bool kodlar = !kodlarda.sql.isEmpty() && kodEslesen != 0;
        QString sql = QStringLiteral(
                          "ad AS %3 (SELECT s.rowid AS rid, s.stok_kodu AS kod FROM stok_fts f CROSS JOIN tb_stoksabit s"
                          " WHERE stok_fts MATCH ? AND s.rowid = f.rowid AND s.stok_kodu NOT IN (SELECT stok_kodu FROM tb_stok_sirasiz)"
                          " AND %1 ORDER BY f.rowid LIMIT %2),\n")
                          .arg(kosulMetni(diger, sec.degerler))
                          .arg(KatalogSatirSiniri)
                          .arg(kodlar ? QStringLiteral("MATERIALIZED") : QStringLiteral("NOT MATERIALIZED"));
        if (kodlar)
            sql += QStringLiteral("ust AS MATERIALIZED (SELECT CASE WHEN count(*) = %1 THEN max(rid) ELSE 9223372036854775807 END AS rid FROM ad),\n")
                       .arg(KatalogSatirSiniri);
        QStringList kollar = {QStringLiteral("SELECT rid, kod FROM ad")};
        if (kodlar) {
            sec.degerler << kodlarda.degerler;
            kollar << QStringLiteral("SELECT * FROM (SELECT s.rowid, s.stok_kodu FROM tb_stoksabit s NOT INDEXED WHERE s.rowid IN (%1)"
                                     " AND s.stok_kodu NOT IN (SELECT stok_kodu FROM tb_stok_sirasiz) AND %2 ORDER BY s.rowid LIMIT %3)")
                          .arg(kodlarda.sql, kosulMetni(diger, sec.degerler))
                          .arg(KatalogSatirSiniri);
        }
        QList<Parca> satirda = kosullar;
        satirda[metinYeri] = metinSirali;
        kollar << QStringLiteral("SELECT s.rowid, s.stok_kodu FROM tb_stok_sirasiz e CROSS JOIN tb_stoksabit s INDEXED BY sqlite_autoindex_tb_stoksabit_1"
                                 " WHERE s.stok_kodu = e.stok_kodu AND %1")
                      .arg(kosulMetni(satirda, sec.degerler));
        sql += QStringLiteral("sec AS MATERIALIZED (SELECT rid, kod FROM (%1) ORDER BY kod LIMIT %2)")
                   .arg(kollar.join(QStringLiteral(" UNION ")))
                   .arg(KatalogSatirSiniri);
        sec.sql = sql;
    } else if (!kodSirasi || metinYeri < 0) {
        const Parca p = indeksSecimi(kosullar);
        sec.sql = QStringLiteral("sec AS MATERIALIZED (%1)").arg(p.sql);
        sec.degerler = p.degerler;
    } else {
        const Parca p = koddaOku(-1);
        sec.sql = QStringLiteral("sec AS MATERIALIZED (%1 LIMIT %2)").arg(p.sql).arg(KatalogSatirSiniri);
        sec.degerler = p.degerler;
    }

    // The customer's discount terms and price multiplier; one row even for an unknown customer.
    const Parca kosul{QStringLiteral(
                          "SELECT IFNULL(k.isk1, 0) AS isk1, IFNULL(k.isk2, 0) AS isk2, IFNULL(k.isk3, 0) AS isk3,"
                          " IFNULL(NULLIF(c.kl_carpan, 0), 1) AS carpan"
                          " FROM (SELECT 1) x LEFT JOIN tb_carisabit c ON c.cari_kod = ?"
                          " LEFT JOIN tb_kosul k ON k.kosul_kodu = c.KOSUL_KODU"),
                      {cari}};

    // What the customer bought this year and last year: its ERP order lines and the orders it sent
    // from here, for the rows found only.
    const QString yilBasi = QDate(bugun.year(), 1, 1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString gecenYilBasi = QDate(bugun.year() - 1, 1, 1).toString(QStringLiteral("yyyy-MM-dd"));
    const Parca alim{QStringLiteral(
                         "SELECT kod, MAX(tarih >= ?) AS bu_yil, MAX(tarih < ?) AS gecen_yil FROM ("
                         // Each found row looked up in place: no list of them is built first.
                         " SELECT sec.kod AS kod, t.STHAR_TARIH AS tarih FROM sec CROSS JOIN TBLSIPATRA t"
                         "  WHERE t.STHAR_ACIKLAMA = ? AND t.STOK_KODU = sec.kod AND t.STHAR_GCKOD = 'C'"
                         "  AND t.STHAR_TARIH >= ?"
                         " UNION ALL"
                         // Per product found: a large dealer has thousands of orders.
                         " SELECT sec.kod, o.tarih FROM sec CROSS JOIN tb_siparisdetay d CROSS JOIN tb_siparis o"
                         "  WHERE d.stok_kodu = sec.kod AND o.siparis_no = d.siparis_no"
                         "  AND o.cari_kodu = ? AND o.onaylanmis <> 'S' AND o.tarih >= ?"
                         ") GROUP BY kod"),
                     {yilBasi, yilBasi, cari, gecenYilBasi, cari, gecenYilBasi}};

    // In this customer's basket, in other customers' baskets.
    const Parca sepet{QStringLiteral(
                          "SELECT sec.kod AS kod, MAX(p.cari_kodu = ?) AS benim, MAX(p.cari_kodu <> ?) AS diger"
                          " FROM sec CROSS JOIN tb_sepet p WHERE p.stok_kodu = sec.kod GROUP BY sec.kod"),
                      {cari, cari}};

    const QString kmpOran = QStringLiteral("(CASE WHEN kp.tip = 2 THEN ku.oran ELSE 0 END)");
    const QString iskontolu = QStringLiteral("s.liste_fiyati * (1 - k.isk1 / 100.0) * (1 - k.isk2 / 100.0) * (1 - k.isk3 / 100.0)");
    const QString net = QStringLiteral("(CASE WHEN kp.tip = 1 THEN ROUND(ku.net_fiyat, 2) ELSE ROUND(%1 * (1 - %2 / 100.0), 2) END)")
                            .arg(iskontolu, kmpOran);
    const QString kdvli = QStringLiteral("ROUND(%1 * (1 + s.kdv_orani / 100.0), 2)").arg(net);
    const QString gorunur = personel ? QString() : QStringLiteral(" AND e.bayi_gorsun = 'E'");

    QStringList kolonlar = {
        QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = s.stok_kodu) THEN 1 ELSE 0 END AS IMG"),
    };
    if (resimli)
        kolonlar << QStringLiteral("(SELECT e.BILGI FROM TBLEVRAK e WHERE e.KOD = s.stok_kodu ORDER BY e.INCKEYNO LIMIT 1) AS STOK_IMG");
    kolonlar << QStringLiteral("s.stok_kodu AS stok_kodu")
             << QStringLiteral("s.stok_adi AS stok_adi")
             << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM TBLSTOKBIL n WHERE n.STOK_KODU = s.stok_kodu AND IFNULL(n.BILGI, '') <> '')"
                               " THEN 1 ELSE 0 END AS STOKNOT")
             << QStringLiteral("s.uretici_kodu AS uretici_kodu")
             << QStringLiteral("IFNULL(m.marka_adi, '') AS Marka")
             // The prepaid cash price (3 % below the net price with VAT): an amount, formatted by the grid.
             << QStringLiteral("ROUND(%1 * 0.97, 2) AS ACIKLAMA").arg(kdvli)
             << QStringLiteral("IFNULL(s.aciklama1, '') AS ACIKLAMA1")
             << QStringLiteral("IFNULL(s.aciklama2, '') AS ACIKLAMA2")
             // Each mark is a membership test against a list built once per search.
             << QStringLiteral("(CASE WHEN s.stok_kodu IN (SELECT kod FROM alim WHERE bu_yil) THEN '1' ELSE '' END"
                               " || CASE WHEN s.stok_kodu IN (SELECT kod FROM alim WHERE gecen_yil) THEN '2' ELSE '' END"
                               " || CASE WHEN s.stok_kodu IN (SELECT kod FROM sepet WHERE benim) THEN '3' ELSE '' END"
                               " || CASE WHEN s.stok_kodu IN (SELECT kod FROM sepet WHERE diger) THEN '4' ELSE '' END) AS STOKICON")
             // The index lists a product's vehicles by make and model already.
             << QStringLiteral("IFNULL((SELECT group_concat(a.arac_marka || ' ' || a.arac_model, ', ')"
                               " FROM tb_stokarac a INDEXED BY ix_stokarac_stok WHERE a.stok_kodu = s.stok_kodu), '') AS arac_marka")
             << QStringLiteral("CASE WHEN s.MUADILID <= 0 THEN 0"
                               " WHEN EXISTS (SELECT 1 FROM tb_stoksabit e INDEXED BY ix_katalog_muadil WHERE e.MUADILID = s.MUADILID"
                               "  AND e.MUADILID > 0 AND e.stok_kodu <> s.stok_kodu%1 AND e.durum_kodu IN ('1VAR', '2KRT')) THEN 1"
                               " WHEN EXISTS (SELECT 1 FROM tb_stoksabit e INDEXED BY ix_katalog_muadil WHERE e.MUADILID = s.MUADILID"
                               "  AND e.MUADILID > 0 AND e.stok_kodu <> s.stok_kodu%1) THEN 2"
                               " ELSE 0 END AS muadil").arg(gorunur)
             << QStringLiteral("s.MUADILID AS muadil_kod")
             << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay t WHERE t.stok_kodu = s.stok_kodu)"
                               " THEN 1 ELSE 0 END AS tamamlayici")
             << QStringLiteral("CASE WHEN kp.kampanya_kodu IS NULL THEN 0 ELSE 1 END AS KMP_ACIKLAMA")
             << QStringLiteral("s.birim AS olcu_br1")
             << QStringLiteral("s.min_siparis AS br1_payda")
             << QStringLiteral("s.kutu_miktari AS br2_payda")
             << QStringLiteral("s.durum_kodu AS stok_durum")
             << durumIfadesi(QStringLiteral("b2")) + QStringLiteral(" AS stok_durum1")
             << durumIfadesi(QStringLiteral("b3")) + QStringLiteral(" AS stok_durum2")
             << QStringLiteral("CASE WHEN s.fabrika_stok > 0 THEN 1 ELSE 0 END AS TSTOKDURUM")
             << QStringLiteral("IFNULL(b1.giris, 0) + IFNULL(b2.giris, 0) + IFNULL(b3.giris, 0) AS GIRISMIK")
             << QStringLiteral("IFNULL(b1.cikis, 0) + IFNULL(b2.cikis, 0) + IFNULL(b3.cikis, 0) AS CIKISMIK")
             << QStringLiteral("IFNULL(b1.miktar, 0) AS stok_bakiye")
             << QStringLiteral("IFNULL(b2.miktar, 0) AS stok_bakiye1")
             << QStringLiteral("IFNULL(b3.miktar, 0) AS stok_bakiye2")
             << QStringLiteral("IFNULL(b1.yolda, 0) + IFNULL(b2.yolda, 0) + IFNULL(b3.yolda, 0) AS stok_bakiye3")
             << QStringLiteral("IFNULL(kp.tip, 0) AS KAMPANYA")
             << QStringLiteral("CASE WHEN s.doviz_tipi > 0 AND dv.DOVIZ_DEGER > 0 THEN ROUND(s.liste_fiyati / dv.DOVIZ_DEGER, 2)"
                               " ELSE 0 END AS DOV_FIAT")
             << QStringLiteral("CASE WHEN s.doviz_tipi > 0 THEN IFNULL(dv.DOVIZ_ADI, '') ELSE 'TL' END AS DOVIZ_ACIKLAMA")
             << QStringLiteral("s.liste_fiyati AS LISTE_FIAT")
             << QStringLiteral("CAST(s.liste_fiyati / 50 AS INTEGER) AS STOKPUAN")
             << QStringLiteral("CAST(s.liste_fiyati / 50 AS INTEGER) * 0.25 AS STOKPUANDEGER")
             << QStringLiteral("k.isk1 AS oran1")
             << QStringLiteral("k.isk2 AS oran2")
             << QStringLiteral("k.isk3 AS oran3")
             << QStringLiteral("0 AS oran4")
             << kmpOran + QStringLiteral(" AS ORAN5")
             << QStringLiteral("0 AS ORAN6")
             << QStringLiteral("0 AS ORAN7")
             << net + QStringLiteral(" AS netmaliyet")
             << kdvli + QStringLiteral(" AS KDVNETMALIYET")
             << QStringLiteral("ROUND(%1 * k.carpan, 2) AS sizin_fiat").arg(kdvli)
             << QStringLiteral("ROUND(%1, 2) AS ISKFIAT").arg(iskontolu)
             << QStringLiteral("IFNULL(s.raf_kodu, '') AS raf_kodu")
             << QStringLiteral("s.renk AS RENK1");

    KatalogSorgusu out;
    out.sql = QStringLiteral(
                  "WITH kosul AS MATERIALIZED (%1),\n"
                  "%2,\n"
                  "alim AS MATERIALIZED (%3),\n"
                  "sepet AS MATERIALIZED (%4)\n"
                  "SELECT %5\n"
                  // Read along the code index, the found codes in order: the rows come in code
                  // order and are not sorted again.
                  "FROM tb_stoksabit s INDEXED BY sqlite_autoindex_tb_stoksabit_1 CROSS JOIN kosul k\n"
                  "LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu\n"
                  "LEFT JOIN tb_stokbakiye b1 ON b1.stok_kodu = s.stok_kodu AND b1.depo_kodu = 1\n"
                  "LEFT JOIN tb_stokbakiye b2 ON b2.stok_kodu = s.stok_kodu AND b2.depo_kodu = 2\n"
                  "LEFT JOIN tb_stokbakiye b3 ON b3.stok_kodu = s.stok_kodu AND b3.depo_kodu = 3\n"
                  "LEFT JOIN tb_kampanyaurun ku ON ku.stok_kodu = s.stok_kodu\n"
                  "LEFT JOIN tb_kampanya kp ON kp.kampanya_kodu = ku.kampanya_kodu\n"
                  "LEFT JOIN TB_DOVIZ dv ON dv.DOVIZ_ID = s.doviz_tipi\n"
                  "WHERE s.stok_kodu IN (SELECT kod FROM sec)\n"
                  "ORDER BY s.stok_kodu")
                  .arg(kosul.sql, sec.sql, alim.sql, sepet.sql, kolonlar.join(QStringLiteral(",\n  ")));
    out.degerler << kosul.degerler << sec.degerler << alim.degerler << sepet.degerler;
    return out;
}

ProcedureResult sorguSonucu(ProcedureCall& call, const QString& sql, const QVariantList& degerler)
{
    return Deyim::sonuc(call.db, sql, degerler);
}

namespace {

ProcedureResult sorgu(ProcedureCall& call, const QString& sql, const QVariantList& degerler = {})
{
    return sorguSonucu(call, sql, degerler);
}

ProcedureResult arama(ProcedureCall& call, bool resimli)
{
    const KatalogSorgusu s = katalogAramaSorgusu(call, resimli, Clock::today());
    return sorgu(call, s.sql, s.degerler);
}

// ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,
// :TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER — the list view; ap_ListeNew adds STOK_IMG.
ProcedureResult apListe(ProcedureCall& call) { return arama(call, false); }
ProcedureResult apListeNew(ProcedureCall& call) { return arama(call, true); }

// ap_Marka: the brands that have products, for the brand criterion (MARKA).
ProcedureResult apMarka(ProcedureCall& call)
{
    return sorgu(call, QStringLiteral(
        "SELECT m.marka_adi AS MARKA FROM tb_marka m"
        " WHERE EXISTS (SELECT 1 FROM tb_stoksabit s WHERE s.marka_kodu = m.marka_kodu)"
        " ORDER BY af_EngChange(m.marka_adi), m.marka_adi"));
}

// ap_AracMarka: vehicle makes (ARACMARKA).
ProcedureResult apAracMarka(ProcedureCall& call)
{
    return sorgu(call, QStringLiteral("SELECT arac_marka AS ARACMARKA FROM tb_aracmarka ORDER BY sira, arac_marka"));
}

// ap_AracModel @MARKA: the models of one make (ARACMODEL).
ProcedureResult apAracModel(ProcedureCall& call)
{
    return sorgu(call, QStringLiteral(
        "SELECT arac_model AS ARACMODEL FROM tb_aracmodel WHERE af_EngChange(arac_marka) = ? ORDER BY arac_model"),
                 {SqliteCompat::foldTurkish(call.text(QStringLiteral("MARKA")).trimmed())});
}

// ap_AnaKategori: main product groups (KOD, ACIKLAMA).
ProcedureResult apAnaKategori(ProcedureCall& call)
{
    return sorgu(call, QStringLiteral(
        "SELECT grup_kodu AS KOD, grup_adi AS ACIKLAMA FROM tb_stokgrup WHERE ust_grup IS NULL ORDER BY grup_kodu"));
}

// ap_AltKategori @KOD: the sub-groups whose code matches KOD (the main group followed by "%").
ProcedureResult apAltKategori(ProcedureCall& call)
{
    return sorgu(call, QStringLiteral(
        "SELECT grup_kodu AS KOD, grup_adi AS ACIKLAMA FROM tb_stokgrup"
        " WHERE ust_grup IS NOT NULL AND grup_kodu LIKE ? ORDER BY grup_kodu"),
                 {call.text(QStringLiteral("KOD")).trimmed()});
}

// ap_AltKategori2: the second sub-group list (KOD, ACIKLAMA).
ProcedureResult apAltKategori2(ProcedureCall& call)
{
    return sorgu(call, QStringLiteral("SELECT kod AS KOD, aciklama AS ACIKLAMA FROM tb_stokaltgrup2 ORDER BY kod"));
}

// ap_TedarikciStokAciklama @STOKKODU, @PLASIYERMI: the factory-stock note (ACIKLAMA); staff see the
// quantity. No row for an unknown product.
ProcedureResult apTedarikciStokAciklama(ProcedureCall& call)
{
    QSqlQuery q = Deyim::calistir(call.db, QStringLiteral("SELECT fabrika_stok FROM tb_stoksabit WHERE stok_kodu = ?"),
                                  {call.text(QStringLiteral("STOKKODU")).trimmed()});
    ProcedureResult r;
    r.columns = {QStringLiteral("ACIKLAMA")};
    if (q.next()) {
        const double miktar = q.value(0).toDouble();
        QString metin;
        if (miktar <= 0)
            metin = QStringLiteral("Fabrikada stok yok.");
        else if (call.boolean(QStringLiteral("PLASIYERMI")))
            metin = QStringLiteral("Fabrikada %1 adet stok var.").arg(miktar, 0, 'f', 0);
        else
            metin = QStringLiteral("Fabrikada stok var, tedarik süresi 2-3 iş günüdür.");
        r.addRow({metin});
    }
    return r;
}

// ap_GetStokBilgi @STOKKODU: the product's note (BILGI).
ProcedureResult apGetStokBilgi(ProcedureCall& call)
{
    return sorgu(call, QStringLiteral("SELECT BILGI FROM TBLSTOKBIL WHERE STOK_KODU = ?"),
                 {call.text(QStringLiteral("STOKKODU")).trimmed()});
}

// ap_StokDigerSepetMiktar @STOKKODU, @CARIKODU: the quantity of the product in other customers'
// baskets (MIKTAR); always one row.
ProcedureResult apStokDigerSepetMiktar(ProcedureCall& call)
{
    return sorgu(call, QStringLiteral(
        "SELECT IFNULL(SUM(miktar), 0) AS MIKTAR FROM tb_sepet WHERE stok_kodu = ? AND cari_kodu <> ?"),
                 {call.text(QStringLiteral("STOKKODU")).trimmed(), call.text(QStringLiteral("CARIKODU")).trimmed()});
}

// ap_GetStokOEM @STOKKODU: the product's OEM numbers, one per row (BILGI).
ProcedureResult apGetStokOEM(ProcedureCall& call)
{
    return sorgu(call, QStringLiteral("SELECT oem_no AS BILGI FROM tb_stokoem WHERE stok_kodu = ? ORDER BY oem_no"),
                 {call.text(QStringLiteral("STOKKODU")).trimmed()});
}

// ap_KatalogListesi: the online catalogues (katalogisim, katalogadres).
ProcedureResult apKatalogListesi(ProcedureCall& call)
{
    return sorgu(call, QStringLiteral(
        "SELECT katalogisim, katalogadres FROM tb_katalog WHERE aktif = 'E' ORDER BY sira, katalogisim"));
}

} // namespace

void katalogProsedurleriniKaydet()
{
    prosedurEkle(QStringLiteral("ap_Liste"), QStringLiteral("@METIN, @MARKA, @CARIKOD, @ANAGRUP, @ALTGRUP1, @ALTGRUP2, @ARACMARKA, @ARACMODEL, @MUADIL, @TAMAMLAYICI, @STOKDURUM, @KMP, @YENI, @ISPLASIYER"), apListe);
    prosedurEkle(QStringLiteral("ap_ListeNew"), QStringLiteral("@METIN, @MARKA, @CARIKOD, @ANAGRUP, @ALTGRUP1, @ALTGRUP2, @ARACMARKA, @ARACMODEL, @MUADIL, @TAMAMLAYICI, @STOKDURUM, @KMP, @YENI, @ISPLASIYER"), apListeNew);
    prosedurEkle(QStringLiteral("ap_Marka"), QStringLiteral(""), apMarka);
    prosedurEkle(QStringLiteral("ap_AracMarka"), QStringLiteral(""), apAracMarka);
    prosedurEkle(QStringLiteral("ap_AracModel"), QStringLiteral("@MARKA"), apAracModel);
    prosedurEkle(QStringLiteral("ap_AnaKategori"), QStringLiteral(""), apAnaKategori);
    prosedurEkle(QStringLiteral("ap_AltKategori"), QStringLiteral("@KOD"), apAltKategori);
    prosedurEkle(QStringLiteral("ap_AltKategori2"), QStringLiteral(""), apAltKategori2);
    prosedurEkle(QStringLiteral("ap_TedarikciStokAciklama"), QStringLiteral("@STOKKODU, @PLASIYERMI"), apTedarikciStokAciklama);
    prosedurEkle(QStringLiteral("ap_GetStokBilgi"), QStringLiteral("@STOKKODU"), apGetStokBilgi);
    prosedurEkle(QStringLiteral("ap_StokDigerSepetMiktar"), QStringLiteral("@STOKKODU, @CARIKODU"), apStokDigerSepetMiktar);
    prosedurEkle(QStringLiteral("ap_GetStokOEM"), QStringLiteral("@STOKKODU"), apGetStokOEM);
    prosedurEkle(QStringLiteral("ap_KatalogListesi"), QStringLiteral(""), apKatalogListesi);
}

} // namespace Standin
