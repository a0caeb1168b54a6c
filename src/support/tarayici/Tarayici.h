#pragma once
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// What the pages know of the embedded browser. The browser engine itself lives in a module of
// its own (libveltra_tarayici), loaded the first time a page needs it, so that the program and
// everything that shows no web page start without it. Tests put a browser of their own in.
class TarayiciArayuzu {
public:
    virtual ~TarayiciArayuzu() = default;
    // The browser's widget; its parent owns it and this object with it.
    virtual QWidget* gorunum() = 0;
    virtual void yukle(const QUrl& adres) = 0;
    virtual void yenile() = 0;
    virtual QUrl adres() const = 0;
    virtual QString baslik() const = 0;

    // Told by the browser, on the main thread.
    std::function<void()> yuklemeBasladi;
    std::function<void(int yuzde)> ilerleme;
    std::function<void(bool basarili)> yuklemeBitti;
};

// The module's entry: a new browser with `parent` as the parent of its widget.
extern "C" TarayiciArayuzu* veltraTarayiciOlustur(QWidget* parent);
