#pragma once
#include <QString>
#include <QVariantMap>
#include <QWidget>

class GridModel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class TProgramUser;
class TProperties;

// The staff's quick customer list beside the basket (pnlCari): every customer, the customers
// with a basket, the customers signed in right now, or the customers matching a text, each as a
// small card with code, name, terms, balance and overdue debt. A double-click (or Enter) on a
// card asks, through cariSecildi, for that customer to become the current one; loading it is
// the main window's business.
//
// The filter mode lives in the "Tag" property of the buttons: at most one of "Sepet", "Online"
// and "Ara" carries 1, "Tümü" clears all three. The mode stays until another button is pressed.
class CariPaneli : public QWidget {
    Q_OBJECT
public:
    enum class Mod { Tumu, Sepet, Online, Ara };

    CariPaneli(const TProperties& profil, const TProgramUser& kullanici, QWidget* parent = nullptr);
    ~CariPaneli() override;

    // The panel is for staff only, and only when the company settings ask for it.
    static bool gorunmeli(const TProperties& profil, const TProgramUser& kullanici);

    // Lists the customers of the current mode. Does nothing when the panel is not meant for this
    // user. A database failure goes on to the caller as DbError (the list is then empty).
    void CariPaneliYukle();

    Mod mod() const;
    // The text of the current "Ara" search (as typed, trimmed); empty in the other modes.
    QString araMetni() const { return mod() == Mod::Ara ? m_araMetni : QString(); }

    // The statement and the parameter values of the last load.
    QString sonSql() const { return m_sonSql; }
    QVariantMap sonParametreler() const { return m_sonParametreler; }

    // The rows of the list (fields CARI_KOD, CARI_ISIM, KOSUL_KODU, BAKIYE, GECIKME).
    GridModel* model() const { return m_model; }

    // ---- controls ----
    QPushButton* btnTumCari;
    QPushButton* btnSepetCari;
    QPushButton* btnOnlineCari;
    QLineEdit* edtSepetCari;
    QPushButton* btnAraCari;
    QListView* cvPersons;

public Q_SLOTS:
    void btnTumCariClick();
    void btnSepetCariClick();
    void btnOnlineCariClick();
    // Enter in edtSepetCari does the same. With an empty text nothing happens: the list and the
    // mode stay as they were.
    void btnAraCariClick();

Q_SIGNALS:
    // The user chose a customer on the list.
    void cariSecildi(const QString& cariKodu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modAyarla(QPushButton* secili);
    void dugmeleriGoster();
    void kartSec(const QModelIndex& index);

    const TProperties& m_profil;
    const TProgramUser& m_kullanici;
    GridModel* m_model;
    QString m_araMetni;
    QString m_sonSql;
    QVariantMap m_sonParametreler;
};
