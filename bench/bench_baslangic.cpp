// Start-up: from starting the process until its login window is mapped on the X server, against
// an empty Qt Widgets window (bench_bos_pencere) measured the same way. The two alternate, the
// order swapping every pair, after one unmeasured start of each to warm the OS cache.
// "Mapped" is the X server's MapNotify for a top-level window with the expected title: the bench
// runs its own Xvfb without a window manager, so top-level windows are children of the root and
// the notification arrives the moment the server maps them, with no polling.
// Usage: bench_baslangic <installation folder> [pairs] [--display :N]
// (a display given with --display must run no window manager: one that reparents windows hides
// their mapping from the root window)
// The folder is one the client starts from (scripts/demo bayi --prepare writes demo/bayi; a
// folder from bench_demoveri works too): if it holds no VeltraSiparis, the built one is copied in.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const QString GirisBasligi = QStringLiteral("Kullanıcı Girişi");
const QString BosBasligi = QStringLiteral("Boş Pencere");
constexpr int ZamanAsimiMs = 30000;

struct Olcum {
    double ms = -1;
    int kutuphane = 0;     // distinct shared objects mapped when the window appeared
    long kucukHata = 0;    // minor page faults until then
    long buyukHata = 0;    // major page faults until then
};

pid_t baslat(const QString& program, const QList<QByteArray>& ekOrtam, bool ciktiyiKapat)
{
    std::vector<QByteArray> ortam;
    for (char** e = environ; *e; ++e) {
        const QByteArray s(*e);
        const QByteArray ad = s.left(s.indexOf('=') + 1);
        const bool ezilir = std::any_of(ekOrtam.begin(), ekOrtam.end(), [&](const QByteArray& x) { return x.startsWith(ad); });
        if (!ezilir)
            ortam.push_back(s);
    }
    for (const QByteArray& x : ekOrtam)
        ortam.push_back(x);
    std::vector<char*> envp;
    for (QByteArray& s : ortam)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    QByteArray yol = QFile::encodeName(program);
    char* argv[] = {yol.data(), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (ciktiyiKapat) {
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, yol.constData(), &fa, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

void bitir(pid_t pid, int sinyal = SIGKILL)
{
    if (pid <= 0)
        return;
    kill(pid, sinyal);
    int st = 0;
    waitpid(pid, &st, 0);
}

class XGozcu {
public:
    bool baglan(const QByteArray& ekran)
    {
        for (int i = 0; i < 100; ++i) {   // Xvfb needs a moment to accept clients
            m_c = xcb_connect(ekran.constData(), nullptr);
            if (!xcb_connection_has_error(m_c))
                break;
            xcb_disconnect(m_c);
            m_c = nullptr;
            QThread::msleep(100);
        }
        if (!m_c)
            return false;
        m_kok = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_kok, XCB_CW_EVENT_MASK, &maske);
        m_ad = atom("_NET_WM_NAME");
        m_utf8 = atom("UTF8_STRING");
        xcb_flush(m_c);
        return true;
    }
    ~XGozcu()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }

    void bosalt()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c))
            free(e);
    }

    // Waits for a top-level window titled `baslik`; false on time-out or a lost connection.
    bool bekle(const QString& baslik, const QElapsedTimer& saat)
    {
        const int fd = xcb_get_file_descriptor(m_c);
        while (saat.elapsed() < ZamanAsimiMs) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                const bool esti = (e->response_type & 0x7f) == XCB_MAP_NOTIFY
                    && baslikOku(reinterpret_cast<xcb_map_notify_event_t*>(e)->window) == baslik;
                free(e);
                if (esti)
                    return true;
            }
            if (xcb_connection_has_error(m_c))
                return false;
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 50);
        }
        return false;
    }

private:
    xcb_atom_t atom(const char* ad)
    {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(ad)), ad), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }

    QString baslikOku(xcb_window_t w)
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, m_ad, m_utf8, 0, 256), nullptr);
        QString s;
        if (r) {
            s = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
            free(r);
        }
        return s;
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_kok = 0;
    xcb_atom_t m_ad = 0;
    xcb_atom_t m_utf8 = 0;
};

// What the process has loaded and faulted in up to now.
void surecBilgisi(pid_t pid, Olcum& o)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (maps.open(QIODevice::ReadOnly)) {
        QSet<QByteArray> so;
        for (const QByteArray& satir : maps.readAll().split('\n')) {
            const int i = satir.indexOf('/');
            if (i >= 0 && satir.contains(".so"))
                so.insert(satir.mid(i));
        }
        o.kutuphane = int(so.size());
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray s = stat.readAll();
        // Fields after the command name, which is in parentheses and may hold spaces.
        const QList<QByteArray> f = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (f.size() > 9) {
            o.kucukHata = f.at(7).toLong();   // minflt
            o.buyukHata = f.at(9).toLong();   // majflt
        }
    }
}

Olcum olc(XGozcu& x, const QString& program, const QString& baslik, const QList<QByteArray>& ortam)
{
    Olcum o;
    x.bosalt();
    QElapsedTimer saat;
    saat.start();
    const pid_t pid = baslat(program, ortam, true);
    if (pid > 0 && x.bekle(baslik, saat)) {
        o.ms = double(saat.nsecsElapsed()) / 1e6;
        surecBilgisi(pid, o);
    }
    bitir(pid);
    return o;
}

double yuzdelik(std::vector<double> v, double oran)
{
    std::sort(v.begin(), v.end());
    const size_t i = size_t(std::min<double>(double(v.size()) - 1, std::ceil(oran * double(v.size())) - 1));
    return v.at(i);
}

bool kopyala(const QString& kaynak, const QString& hedef)
{
    QFile::remove(hedef);
    return QFile::copy(kaynak, hedef);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QByteArray ekran;
    const int di = args.indexOf(QStringLiteral("--display"));
    if (di > 0 && di + 1 < args.size()) {
        ekran = args.at(di + 1).toLocal8Bit();
        args.remove(di, 2);
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "kullanım: bench_baslangic <kurulum klasörü> [çift] [--display :N]\n");
        return 2;
    }
    const QDir klasor(args.at(1));
    const int cift = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 10;
    const QDir benchKlasoru(QCoreApplication::applicationDirPath());
    const QString bos = benchKlasoru.filePath(QStringLiteral("bench_bos_pencere"));

    if (!klasor.exists(QStringLiteral("Kurulum.ini"))) {
        std::fprintf(stderr, "%s bir kurulum değil (scripts/demo bayi --prepare ya da bench_demoveri <klasör>)\n",
                     qPrintable(klasor.absolutePath()));
        return 2;
    }
    const QString program = klasor.filePath(QStringLiteral("VeltraSiparis"));
    if (!QFileInfo::exists(program)) {
        // The client finds its installation beside its own executable, so it has to live there.
        const QString derlenen = benchKlasoru.filePath(QStringLiteral("../app/VeltraSiparis"));
        bool tamam = kopyala(derlenen, program) && QFile::setPermissions(program, QFile::permissions(derlenen));
        // The modules the program loads on first use live beside it.
        const QDir moduller(benchKlasoru.filePath(QStringLiteral("../bin")));
        for (const QString& m : moduller.entryList({QStringLiteral("libveltra_*.so")}, QDir::Files))
            tamam = tamam && kopyala(moduller.filePath(m), klasor.filePath(m));
        if (!tamam) {
            std::fprintf(stderr, "%s kopyalanamadı\n", qPrintable(derlenen));
            return 2;
        }
        std::printf("program kopyalandı: %s\n", qPrintable(program));
    }

    // A private X server unless one is given: no window manager, nothing else drawing.
    pid_t xvfb = -1;
    if (ekran.isEmpty()) {
        for (int n = 150; n < 200 && ekran.isEmpty(); ++n)
            if (!QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                && !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                ekran = ":" + QByteArray::number(n);
        const QByteArray xvfbYolu = "/usr/bin/Xvfb";
        std::vector<QByteArray> a = {xvfbYolu, ekran, "-screen", "0", "1366x768x24", "-nolisten", "tcp"};
        std::vector<char*> av;
        for (QByteArray& s : a)
            av.push_back(s.data());
        av.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&xvfb, xvfbYolu.constData(), &fa, nullptr, av.data(), environ) != 0)
            xvfb = -1;
        posix_spawn_file_actions_destroy(&fa);
        if (xvfb <= 0) {
            std::fprintf(stderr, "Xvfb başlatılamadı\n");
            return 2;
        }
    }

    int sonuc = 0;
    {
        XGozcu x;
        if (!x.baglan(ekran)) {
            std::fprintf(stderr, "%s ekranına bağlanılamadı\n", ekran.constData());
            bitir(xvfb, SIGTERM);
            return 2;
        }
        const QList<QByteArray> ortam = {"DISPLAY=" + ekran, "QT_QPA_PLATFORM=xcb"};

        // Warm the OS cache for both before measuring.
        const Olcum isinmaP = olc(x, program, GirisBasligi, ortam);
        const Olcum isinmaB = olc(x, bos, BosBasligi, ortam);
        if (isinmaP.ms < 0 || isinmaB.ms < 0) {
            std::fprintf(stderr, "%s penceresi %d ms içinde açılmadı\n",
                         isinmaP.ms < 0 ? "giriş" : "boş", ZamanAsimiMs);
            sonuc = 1;
        } else {
            std::vector<double> p, b;
            std::vector<double> pKut, bKut, pHata, bHata;
            for (int i = 0; i < cift && sonuc == 0; ++i) {
                Olcum op, ob;
                if (i % 2 == 0) {
                    op = olc(x, program, GirisBasligi, ortam);
                    ob = olc(x, bos, BosBasligi, ortam);
                } else {
                    ob = olc(x, bos, BosBasligi, ortam);
                    op = olc(x, program, GirisBasligi, ortam);
                }
                if (op.ms < 0 || ob.ms < 0) {
                    std::fprintf(stderr, "çift %d: pencere açılmadı\n", i + 1);
                    sonuc = 1;
                    break;
                }
                p.push_back(op.ms);
                b.push_back(ob.ms);
                pKut.push_back(op.kutuphane);
                bKut.push_back(ob.kutuphane);
                pHata.push_back(double(op.kucukHata + op.buyukHata));
                bHata.push_back(double(ob.kucukHata + ob.buyukHata));
            }
            if (sonuc == 0) {
                const double pm = yuzdelik(p, 0.5), bm = yuzdelik(b, 0.5);
                std::printf("cift=%d ekran=%s\n", cift, ekran.constData());
                std::printf("giris_penceresi medyan_ms=%.1f p95_ms=%.1f en_kotu_ms=%.1f kutuphane=%.0f sayfa_hatasi=%.0f\n",
                            pm, yuzdelik(p, 0.95), yuzdelik(p, 1.0), yuzdelik(pKut, 0.5), yuzdelik(pHata, 0.5));
                std::printf("bos_pencere     medyan_ms=%.1f p95_ms=%.1f en_kotu_ms=%.1f kutuphane=%.0f sayfa_hatasi=%.0f\n",
                            bm, yuzdelik(b, 0.95), yuzdelik(b, 1.0), yuzdelik(bKut, 0.5), yuzdelik(bHata, 0.5));
                std::printf("oran=%.2f\n", pm / bm);
            }
        }
    }
    bitir(xvfb, SIGTERM);   // lets Xvfb remove its lock file
    return sonuc;
}
