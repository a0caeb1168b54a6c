/*
 * Reads the advertisement rows of one place from the database: a count query first, then a stored
 * procedure called page by page at offsets of ten rows. A single mutex lets only one load run at a
 * time. Loads stop between pages once kapaniyor has been called, and an exception is reported
 * through basarili while the rows already read are kept. Two process-wide atomics count running
 * loader threads and hold the shutdown flag.
 */
#include "BannerYukleyici.h"

#include "base/Query.h"

#include <QDebug>

#include <mutex>

QImage BannerSatiri::resmiCoz() const
{
    // An empty picture gives a null image without calling the decoder; the data is read as JPEG.
    return resim.isEmpty() ? QImage() : QImage::fromData(resim, "JPEG");
}

namespace BannerYukleyici {

namespace detail {
std::atomic<int>& calisan()
{
    // Function-local statics are created once, thread-safely, on first use.
    static std::atomic<int> n{0};
    return n;
}
std::atomic<bool>& kapanis()
{
    static std::atomic<bool> k{false};
    return k;
}
} // namespace detail

int calisanSayisi()
{
    return detail::calisan().load();
}

void kapaniyor()
{
    detail::kapanis().store(true);
}

int sayfaSayisi(int adet)
{
    // For example 7 rows give 1 page, 11 give 2, 20 give 3 and 25 give 3.
    return adet <= 10 ? 1 : adet / 10 + 1;
}

BannerYuklemesi yukle(const QString& konum)
{
    // One load at a time: the places start together, and the stand-in's procedure layer is not
    // meant for calls from several threads at once. The loads are short, nobody waits on them.
    static std::mutex sira;
    const std::lock_guard<std::mutex> kilit(sira);
    BannerYuklemesi s;
    const bool footer = konum.isEmpty();
    try {
        int adet = 0;
        {
            Query q;
            if (footer) {
                // Counts rows that have started and whose end is today or later; the
                // DATEADD/DATEDIFF pair gives the start of today.
                q.add(QStringLiteral("SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() "))
                    .add(QStringLiteral("AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))"));
            } else {
                q.add(QStringLiteral("SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() "))
                    .add(QStringLiteral("AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM"));
                q.bind(QStringLiteral("KONUM"), konum);
            }
            q.open();
            if (!q.eof())
                adet = q.currentRow().value(0).toInt();
            // Reads through the rest of the result before the query goes out of scope.
            while (q.next()) {
            }
        }
        // No rows, or no count row at all, ends with an empty but successful result.
        if (adet <= 0)
            return s;
        const int sayfalar = sayfaSayisi(adet);
        for (int sayfa = 0; sayfa < sayfalar; ++sayfa) {
            // A shutdown stops before the next page; the rows read so far are returned as a
            // success.
            if (detail::kapanis().load())
                break;
            Query q;
            if (footer) {
                q.sql(QStringLiteral("EXEC ap_GetFooterTr :IPOS"));
            } else {
                q.sql(QStringLiteral("EXEC ap_GetBannerTr :KONUM,:IPOS"));
                q.bind(QStringLiteral("KONUM"), konum);
            }
            // Offset of the page: 0, 10, 20 and so on.
            q.bind(QStringLiteral("IPOS"), sayfa * 10);
            q.open();
            for (; !q.eof(); q.next()) {
                BannerSatiri b;
                b.anahtar = q.integer(QStringLiteral("INCKEYNO"));
                b.resim = q.value(QStringLiteral("RESIM")).toByteArray();
                b.aramaText = q.text(QStringLiteral("ARAMATEXT"));
                b.marka = q.text(QStringLiteral("MARKA"));
                // Links are cut to 300 characters.
                b.link = q.text(QStringLiteral("LINK")).left(300);
                b.isLink = q.text(QStringLiteral("ISLINK"));
                s.satirlar.append(b);
            }
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << "banner load" << konum << ":" << e.what();
        // Rows appended before the exception stay in the result.
        s.basarili = false;
    }
    return s;
}

} // namespace BannerYukleyici
