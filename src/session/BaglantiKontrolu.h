#pragma once
#include "base/ConnectionSettings.h"

#include <functional>

// The connection re-check: closes the company connection "sirket" and opens it again with the
// settings of the login. When it cannot be opened the server is taken as gone: the user is told
// "Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz", GirisBasarili is cleared, the
// main window is closed through `anaPencereyiKapat` (no question, no logout) and the result is
// false. Reconnecting the presence channel afterwards is the caller's part.
bool BaglantiKontrolEt(const ConnectionSettings& giris, const std::function<void()>& anaPencereyiKapat);

// The banner loaders' connection: the login's pieces with the application name "banner".
ConnectionSettings BannerBaglantisi(const ConnectionSettings& giris);
