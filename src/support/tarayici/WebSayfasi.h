#pragma once
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class TarayiciArayuzu;

// A web page of the distributor inside the program: "Sayfayı Yenile", a loading bar, the page,
// and a Turkish note in its place while there is nothing to show (no address set, the site not
// reachable, no browser). Only web addresses are loaded.
class WebSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit WebSayfasi(const QString& ad, QWidget* parent = nullptr);

    // Loads the address; false (and a note) when it is not a web address or there is no browser.
    bool ac(const QUrl& adres);
    // "Sayfayı Yenile": the address loaded last, again. Without one the page asks its owner.
    void yenile();
    // Shows the note in place of the page.
    void notGoster(const QString& metin);

    QUrl adres() const { return m_adres; }
    bool yukleniyor() const;
    QString notMetni() const;
    TarayiciArayuzu* tarayici() const { return m_tarayici; }
    QPushButton* btnYenile = nullptr;

    // The browser maker; tests replace it (an empty function restores the module's).
    using Uretici = std::function<TarayiciArayuzu*(QWidget* parent)>;
    static void ureticiAyarla(Uretici uretici);

    static const QString AdresYok;
    static const QString Ulasilamadi;
    static const QString TarayiciYok;

Q_SIGNALS:
    // "Sayfayı Yenile" with nothing loaded yet.
    void ilkYuklemeIstendi();
    void yuklendi(bool basarili);

private:
    bool tarayiciHazirla();

    QStackedWidget* m_yigin;
    QLabel* m_not;
    QProgressBar* m_cubuk;
    TarayiciArayuzu* m_tarayici = nullptr;
    QUrl m_adres;
};
