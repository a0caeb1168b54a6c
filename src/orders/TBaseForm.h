#pragma once
#include <QDialog>
#include <QVariantMap>

class QGroupBox;
class QPushButton;
class QVBoxLayout;

// The base editing form: one record of one company table, edited through the record buttons
// "Kayıt Ekle", "Kayıt Sil", "Kaydet" and "Vazgeç" of the panel "İşlemler", whose states follow
// the record's: closed, all disabled; while a record is being edited or inserted only "Kaydet"
// and "Vazgeç"; otherwise only "Kayıt Ekle" and "Kayıt Sil". Enter moves to the next control.
// A descendant names the table, its key and its fields, places its controls in icerik() and
// hooks into the saves, cancels and deletes.
class TBaseForm : public QDialog {
    Q_OBJECT
public:
    enum class Durum { Kapali, Gozat, Duzenle, Ekle };

    ~TBaseForm() override;

    Durum durum() const { return m_durum; }
    bool kayitVar() const { return !m_kayit.isEmpty(); }
    // A field of the record being shown or edited.
    QVariant alan(const QString& ad) const { return m_kayit.value(ad.toLower()); }
    // Changes a field; a shown record goes into editing, an empty form into a new record.
    void alanAyarla(const QString& ad, const QVariant& deger);

    // Opens the record query: the first row of the statement becomes the record (none: empty).
    void kayitAc(const QString& sql, const QVariantMap& degerler);
    // "Kayıt Ekle": a new, empty record.
    void ekle();
    // "Kaydet": writes the record (insert or update) once the descendant agrees; false when it
    // refused or writing failed (the user was told of a failure).
    bool kaydet();
    // "Vazgeç": drops the changes.
    void vazgec();
    // "Kayıt Sil": deletes the shown record once the descendant agrees; false when there was
    // none, it was refused or deleting failed.
    bool sil();

    QGroupBox* pnlIslemler;
    QPushButton* btnEkle;
    QPushButton* btnSIL;
    QPushButton* btnKAYDET;
    QPushButton* btnVAZGEC;

protected:
    TBaseForm(const QString& tablo, const QString& anahtar, const QStringList& alanlar, QWidget* parent);
    // Where the descendant lays out its controls, above the record buttons.
    QVBoxLayout* icerik() const { return m_icerik; }

    virtual bool kaydetOncesi() { return true; }
    virtual void kaydetSonrasi() {}
    virtual void vazgecSonrasi() {}
    virtual bool silOncesi() { return true; }
    virtual void silSonrasi() {}
    // The record or its state changed: bound controls show it again.
    virtual void kayitDegisti() {}

    void keyPressEvent(QKeyEvent* event) override;

private:
    void durumAyarla(Durum d);

    QString m_tablo, m_anahtar;
    QStringList m_alanlar;
    Durum m_durum = Durum::Kapali;
    QVariantMap m_kayit;     // lower-case field → value; empty: no record
    QVariantMap m_onceki;    // the record before editing
    QVBoxLayout* m_icerik;
};
