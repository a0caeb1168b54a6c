/*
 * Runs the distributor's polls, each driven by one of the main window's timers connected in
 * baglan. Two notice polls show a modal notice form. The ticker cycles server texts through the
 * KayanYazi line. The payment alert plays a sound and shows a desktop notification. The notice and
 * ticker handlers stop their own timer on entry and restart it through a scope guard on exit, so
 * ticks cannot pile up during a slow query or an open dialog. durdur sets the flag that blocks
 * that restart. The pending notice per kind, the ticker list, its row and the pass counter carry
 * over from one tick to the next.
 */
#include "MesajYoklayici.h"

#include "KayanYazi.h"
#include "TfrmBildirim.h"

#include "base/Dialogs.h"
#include "base/Para.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/YoklamaKorumasi.h"
#include "bildirim/BildirimSesi.h"
#include "bildirim/MasaustuBildirim.h"

#include <QDebug>
#include <QScopeGuard>
#include <QTimer>

MesajYoklayici::MesajYoklayici(const TProperties& profil, const TProgramUser& kullanici, QObject* parent)
    : QObject(parent)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
}

// Only non-null timers are connected, and each timer's tick calls its matching poll.
void MesajYoklayici::baglan(QTimer* reklam, QTimer* reklam2, QTimer* yuruyenYazi, QTimer* pos, KayanYazi* yazi)
{
    m_reklam = reklam;
    m_reklam2 = reklam2;
    m_yaziZamanlayici = yuruyenYazi;
    m_yazi = yazi;
    if (reklam)
        connect(reklam, &QTimer::timeout, this, [this] { reklamYokla(1); });
    if (reklam2)
        connect(reklam2, &QTimer::timeout, this, [this] { reklamYokla(2); });
    if (yuruyenYazi)
        connect(yuruyenYazi, &QTimer::timeout, this, &MesajYoklayici::yuruyenYaziAdim);
    if (pos)
        connect(pos, &QTimer::timeout, this, &MesajYoklayici::posYokla);
}

void MesajYoklayici::durdur()
{
    // The flag is set before the timers stop, so a poll still inside its modal dialog does not
    // start its timer again when the dialog returns.
    m_durdu = true;
    for (QTimer* t : {m_reklam, m_reklam2, m_yaziZamanlayici})
        if (t)
            t->stop();
    if (m_yazi)
        m_yazi->durdur();
}

bool MesajYoklayici::bekleyenVar(int tur) const
{
    // Any kind other than 1 or 2 reports false instead of indexing outside the two-slot array.
    return (tur == 1 || tur == 2) && m_bekleyen[tur - 1].has_value();
}

void MesajYoklayici::reklamYokla(int tur)
{
    if (tur != 1 && tur != 2)
        return;
    // The timer stays stopped for the whole tick, because showing the notice runs a modal form
    // while the timer keeps ticking underneath.
    QTimer* t = tur == 1 ? m_reklam : m_reklam2;
    if (t)
        t->stop();
    // Restarted whatever happens, unless the program is closing meanwhile.
    const auto yeniden = qScopeGuard([this, t] {
        if (t && !m_durdu)
            t->start();
    });
    try {
        std::optional<Bildirim>& bekleyen = m_bekleyen[tur - 1];
        // A notice left waiting from an earlier tick is shown first. The server is asked for a new
        // one only when this kind's slot is empty.
        if (!bekleyen) {
            const bool personel = m_kullanici.personel();
            Query q;
            if (tur == 1)
                q.sql(QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI"));
            else
                q.sql(QStringLiteral("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO"));
            // Personnel are identified by salesperson code and everyone else by account code. The
            // unused code is bound as an empty string.
            q.bind(QStringLiteral("PLAKODU"), personel ? m_kullanici.PlasiyerKodu : QString());
            q.bind(QStringLiteral("CARIKOD"), personel ? QString() : m_kullanici.CariKodu);
            q.bind(QStringLiteral("TERMINALNO"), m_kullanici.TerninalNo);
            if (tur == 1)
                q.bind(QStringLiteral("YERI"), QStringLiteral("P"));
            q.open();
            // No row means nothing to show. The guard still restarts the timer.
            if (q.eof())
                return;
            Bildirim b;
            b.tip = q.text(QStringLiteral("TIP"));
            b.mesaj = q.text(QStringLiteral("ACIKLAMA"));
            b.anahtar = q.integer(QStringLiteral("INCKEYNO"));
            // Only type "R" carries a picture.
            if (b.tip == QLatin1String("R"))
                b.resim = q.value(QStringLiteral("RESIM")).toByteArray();
            // Only the first row counts; any further rows are read through and dropped.
            while (q.next()) {
            }
            // The notice is stored before the modal check, so a busy screen only delays it to a
            // later tick.
            bekleyen = b;
        }
        // Another modal window is open (the user's own dialog or the other poll's notice): the
        // notice waits for a tick when the screen is free, so it is not lost either.
        if (YoklamaKorumasi::modalPencereAcik())
            return;
        // The notice is taken out of its slot before the form opens, so each notice is shown once.
        const Bildirim b = *bekleyen;
        bekleyen.reset();
        goster(tur, b);
    } catch (const std::exception& e) {
        qWarning().noquote() << "notice poll:" << e.what();
    }
}

void MesajYoklayici::goster(int tur, const Bildirim& b)
{
    TfrmBildirim form(m_profil, m_kullanici, mainWindowForDialogs());
    form.fTip = b.tip;
    form.fMesaj = b.mesaj;
    // Kind 1 opens the form with "INSERT" and kind 2 with "UPDATE".
    form.fIslem = tur == 1 ? QStringLiteral("INSERT") : QStringLiteral("UPDATE");
    form.fYeri = QStringLiteral("P");
    form.finckeyno = b.anahtar;
    if (b.tip == QLatin1String("R"))
        form.resimAyarla(b.resim);
    form.hazirla();
    ModalCalistir(form);
}

void MesajYoklayici::yuruyenYaziAdim()
{
    if (m_yaziZamanlayici)
        m_yaziZamanlayici->stop();
    const auto yeniden = qScopeGuard([this] {
        if (m_yaziZamanlayici && !m_durdu)
            m_yaziZamanlayici->start();
    });
    try {
        // A row of -1 means no list has been fetched yet, so the first tick always fetches.
        const bool acik = m_sira >= 0;
        // On the last row the step does not advance. It marks the list finished, and the last text
        // is shown for one more step.
        if (acik && !m_sonunda) {
            // Moving beyond the last row keeps it current: the last text stays for one more step.
            if (m_sira + 1 < m_yazilar.size())
                ++m_sira;
            else
                m_sonunda = true;
        } else if (acik && m_sonunda && !m_yazilar.isEmpty()) {
            // After that extra step on the last row, the list starts over at its first row.
            m_sira = 0;
            m_sonunda = false;
        }
        if (!acik || m_sonunda || m_yazilar.isEmpty()) {
            // Each finished pass adds one to the counter. The list is fetched again only when the
            // counter equals YYaziTekrar, or before the first fetch when it is 0. Example with 3
            // rows and YYaziTekrar 2: rows 0, 1, 2, 2 again, 0, 1, 2, then a new fetch.
            if (m_tur != 0 && m_tur != m_profil.YYaziTekrar) {
                ++m_tur;
            } else {
                if (m_yazi)
                    m_yazi->setGecikme(m_profil.YaziHizi);
                const bool personel = m_kullanici.personel();
                Query q;
                q.sql(QStringLiteral("EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD"));
                q.bind(QStringLiteral("PLAKODU"), personel ? m_kullanici.PlasiyerKodu : QString());
                q.bind(QStringLiteral("CARIKOD"), personel ? QString() : m_kullanici.CariKodu);
                q.open();
                QList<QPair<QString, int>> yeni;
                for (; !q.eof(); q.next())
                    yeni.append({q.text(QStringLiteral("yazi")), q.integer(QStringLiteral("sure"))});
                m_yazilar = yeni;
                m_sira = 0;
                // An empty result marks the list finished at once. The following ticks count
                // passes without showing anything until the next fetch.
                m_sonunda = m_yazilar.isEmpty();
                m_tur = 1;
            }
        }
        if (m_sira >= 0 && m_sira < m_yazilar.size()) {
            const auto& satir = m_yazilar.at(m_sira);
            m_gosterilen = satir.first;
            if (m_yazi) {
                // The line is restarted around the new text, which setMetin places at the right
                // edge.
                m_yazi->durdur();
                m_yazi->setMetin(satir.first);
                m_yazi->baslat();
            }
            if (m_yaziZamanlayici)
                m_yaziZamanlayici->setInterval(YoklamaKorumasi::saniyeAraligi(satir.second, EnKisaYaziSuresi));
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << "ticker:" << e.what();
    }
}

void MesajYoklayici::posYokla()
{
    try {
        QString metin, sayi;
        {
            Query q;
            q.sql(QStringLiteral("EXEC ap_PosMessage"));
            q.open();
            if (q.eof())
                return;
            const QVariantList satir = q.currentRow();
            // A row with fewer than three columns is ignored rather than read out of range.
            if (satir.size() < 3)
                return;
            // The first two columns, joined by a space, form the message. The third is formatted
            // as money with " TL Ödeme" appended and becomes the title.
            metin = satir.at(0).toString() + QLatin1Char(' ') + satir.at(1).toString();
            sayi = ParaMetni(satir.at(2).toDouble()) + QStringLiteral(" TL Ödeme");
            while (q.next()) {
            }
        }
        BildirimSesi::ortak().cal();
        // The handle is a QPointer, so sonUyari turns null once the notification object is
        // destroyed. Clicking the notification emits uyariTiklandi.
        m_sonUyari = MasaustuBildirim::goster(MasaustuBildirim::sayiliBaslik(sayi), metin,
                                              [this] { emit uyariTiklandi(); });
    } catch (const std::exception& e) {
        qWarning().noquote() << "payment alert:" << e.what();
    }
}
