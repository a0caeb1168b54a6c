#pragma once
#include <QStringList>
#include <QWidget>

class QTabWidget;

// A page of the main window's work area. Pages whose screens are still to come show their
// title and a short note; sub-pages are named tabs so that buttons, permissions and tests can
// reach them.
class CalismaSayfasi : public QWidget {
    Q_OBJECT
public:
    struct AltSayfa {
        QString ad;       // objectName, e.g. "tabCariHareket"
        QString baslik;   // tab caption
    };

    CalismaSayfasi(const QString& ad, const QString& baslik, const QList<AltSayfa>& altSayfalar = {},
                   QWidget* parent = nullptr);

    QString baslik() const { return m_baslik; }
    // The tab widget of the sub-pages; nullptr for a page without sub-pages.
    QTabWidget* altSayfalar() const { return m_alt; }
    // Makes the named sub-page current; false when it does not exist or is hidden.
    bool altSayfaSec(const QString& ad);
    // Puts a screen in place of the named sub-page's note; the screen takes the sub-page's name.
    void altSayfaYerlestir(const QString& ad, QWidget* icerik);
    // Puts a screen in as a sub-page with the caption: in place of the sub-page `ad` (or of the
    // note `yerine` stands for) where there is one, otherwise at the end.
    void altSayfaEkle(const QString& ad, const QString& baslik, QWidget* icerik, const QString& yerine = {});

    // The main window opened the page on purpose (its section button, a link of another screen):
    // the page's current sub-page counts as opened.
    void acildi();

protected:
    // A sub-page was opened on purpose: by acildi() or a click on its tab. Showing again after
    // the window was restored is not an opening. For a page without sub-pages `ad` is its own.
    virtual void altSayfaAcildi(const QString& ad) {}

private:
    int m_seciliyor = 0;
    QString m_baslik;
    QTabWidget* m_alt = nullptr;
};
