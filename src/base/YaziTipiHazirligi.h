#pragma once
#include <thread>

// Reads the system's font configuration on a thread of its own while the program connects to the
// display and builds its first windows: the first text to be measured (the main window's, the
// login window's) would otherwise wait for it (a few dozen configuration files, some
// milliseconds). Qt then finds the configuration ready; were it not ready yet, Qt reads its own
// copy as before. Made first thing in main() and joined when it goes.
class YaziTipiHazirligi {
public:
    YaziTipiHazirligi();
    ~YaziTipiHazirligi();
    YaziTipiHazirligi(const YaziTipiHazirligi&) = delete;
    YaziTipiHazirligi& operator=(const YaziTipiHazirligi&) = delete;

private:
    std::thread m_is;
};
