#pragma once

#include "support/update/GuncellemeAciklamasi.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The update wizard "Program Güncelleme": shows the running and the new version and the notes;
// "Güncelle" runs the update step (download, verification, replacement) with a progress bar,
// "İptal" closes the window or, while the download runs, stops it. The step itself is given by
// the updater, so the window knows nothing of the network or the files.
class GuncellemeSihirbazi : public QDialog {
    Q_OBJECT
public:
    enum class Durum { Basarili, Iptal, Hata };
    struct Sonuc {
        Durum durum = Durum::Hata;
        QString mesaj;   // shown on Hata
    };
    using Islem = std::function<Sonuc(GuncellemeSihirbazi&)>;

    GuncellemeSihirbazi(const QString& mevcutVersiyon, const GuncellemeAciklamasi& aciklama,
                        Islem islem, QWidget* parent = nullptr);

    bool calisiyor() const { return m_calisiyor; }
    bool iptalIstendi() const { return m_iptal; }
    // True once the update step has replaced the program.
    bool programDegisti() const { return m_degisti; }

    // For the update step.
    void durumGoster(const QString& metin);
    void ilerlemeGoster(qint64 alinan, qint64 toplam);

    QLabel* lblBilgi;
    QLabel* lblMevcutVersiyon;
    QLabel* lblYeniVersiyon;
    QPlainTextEdit* memNotlar;
    QLabel* lblDurum;
    QProgressBar* prbIlerleme;
    QPushButton* btnGuncelle;
    QPushButton* btnIptal;

public slots:
    // Runs the update step and closes the window with its outcome (a failure is reported with
    // a message first). Returns programDegisti().
    bool guncelle();
    // While the step runs: asks it to stop instead of closing the window.
    void reject() override;

signals:
    void iptalEdildi();

private:
    Islem m_islem;
    bool m_calisiyor = false;
    bool m_iptal = false;
    bool m_bitti = false;
    bool m_degisti = false;
};
