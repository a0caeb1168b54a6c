#pragma once
#include "base/MainWindowLink.h"

#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>

class QTabWidget;
class QToolBar;
class TDataListeModul;
class TProgramUser;
class TProperties;

// The main window. Its creation makes the installation profile and the session user, which
// live until the shutdown; its close runs the close question, the logout and the shutdown.
class TfrmListeMain : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    explicit TfrmListeMain(QWidget* parent = nullptr);
    ~TfrmListeMain() override;

    TProperties& profil() { return *m_profil; }
    TProgramUser& kullanici() { return *m_kullanici; }

    // The data module is created after the main window and handed to it.
    void setDataModul(TDataListeModul* modul) { m_modul = modul; }

    // MainWindowLink
    void showCustomer(const QString& nameBar, const QStringList& statusPanels) override;
    void customerChanged() override;
    int basketRowCount() override;

    // The basket page fills these: how many rows the whole basket holds (reloading it), and
    // how to bring the basket page to the front.
    void setSepetSayaci(std::function<int()> sayac) { m_sepetSayaci = std::move(sayac); }
    void setSepetiAc(std::function<void()> ac) { m_sepetiAc = std::move(ac); }
    // Written at shutdown: the stored control properties (column widths, check boxes).
    void setKontrolOzellikleriniYaz(std::function<void()> yaz) { m_ozellikYaz = std::move(yaz); }

    // Timers of the main window (stopped at shutdown).
    QTimer* tmrTakipListesi;
    QTimer* tmrReklam;
    QTimer* tmrReklam2;
    QTimer* tmrSiparisOnay;
    QTimer* tmrYuruyenYazi;
    QTimer* tmrBannerLeft;
    QTimer* tmrBannerRight;
    QTimer* tmrFooter;
    QTimer* TimerPos;
    QTimer* TimerVersiyonKontrol;

    QToolBar* tbrMain;
    QLabel* pnlMusteriAdi;
    QTabWidget* pgcWorkArea;
    QList<QLabel*> statusPanels;

    // The close question; true when the window may close. Public for the shutdown tests.
    bool FormCloseQuery();
    void ProgramClose();

    // The login and, on success, the set-up that follows it (run once, after the first showing).
    void girisYap();
    void girisSonrasiKurulum();
    // Ends the program without the close question and without logout.
    void sorusuzKapat();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void arayuzKur();
    void zamanlayicilariKur();
    void cikisYap();

    std::unique_ptr<TProperties> m_profil;
    std::unique_ptr<TProgramUser> m_kullanici;
    TDataListeModul* m_modul = nullptr;
    std::function<int()> m_sepetSayaci;
    std::function<void()> m_sepetiAc;
    std::function<void()> m_ozellikYaz;
    bool m_kapandi = false;
    bool m_ilkGosterim = true;
};
