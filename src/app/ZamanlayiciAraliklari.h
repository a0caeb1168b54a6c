#pragma once

// Intervals of the main window's timers in milliseconds. Tests shorten them; none is ever 0.
struct ZamanlayiciAraliklari {
    static inline int Kontrol = 60000;
    static inline int VersiyonKontrol = 600000;
    static inline int TakipListesi = 3600000;
    static inline int Reklam = 405000;
    static inline int Reklam2 = 360000;
    static inline int SiparisOnay = 60000;
    static inline int Pos = 65000;
    static inline int YuruyenYazi = 30000;
    static inline int BannerIlk = 18000;
    static inline int Aktif = 1000;

    // A timer started with 0 ms would spin; the smallest interval is 1 ms.
    static int guvenli(int ms) { return ms > 0 ? ms : 1; }
};
