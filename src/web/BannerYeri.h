#pragma once
#include "BannerYukleyici.h"

#include <QLabel>
#include <functional>

class QTimer;

// One place of advertisements (left or right banner, or the footer): shows one picture at a
// time, steps on each tick of its timer, reloads its list on a loader thread with a connection
// of its own after a number of steps, and acts on a double-click (a catalogue search or a web
// page). The window never waits for a load; a place freed during a load is simply not told.
class BannerYeri : public QLabel {
    Q_OBJECT
public:
    // Steps until the next reload after a load that brought nothing (or failed): soon, so a
    // short outage does not leave the place dark for hours.
    static inline int BosTekrar = 6;
    // After a load of fewer than five pictures.
    static constexpr int AzTekrar = 1000;

    BannerYeri(const QString& konum, QWidget* parent = nullptr);

    // The timer whose ticks step the place; `tekrar` is the configured reload period in steps.
    void baglan(QTimer* zamanlayici, int tekrar);
    void setArama(std::function<void(const QString& metin, const QString& marka)> arama) { m_arama = std::move(arama); }

    // One step (a tick of the timer).
    void adim();
    // Starts a reload now.
    void yenidenYukle();
    // Footer buttons "İleri" and "Geri"; nothing while loading or before the first load.
    void ileri();
    void geri();
    // The double-click action on the current picture.
    void tikla();

    bool yukleniyor() const { return m_yukleniyor; }
    int satirSayisi() const { return int(m_satirlar.size()); }
    int sira() const { return m_sira; }
    int tekrar() const { return m_tekrarSimdi; }
    int sayac() const { return m_sayac; }

signals:
    void yuklendi();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void bitti(const BannerYuklemesi& sonuc);
    void goster();

    QString m_konum;
    QTimer* m_zamanlayici = nullptr;
    int m_tekrarAyar = 100;
    int m_tekrarSimdi = 100;
    QVector<BannerSatiri> m_satirlar;
    int m_sira = -1;          // -1: nothing loaded yet
    bool m_sonunda = false;
    int m_sayac = 0;
    bool m_yukleniyor = false;
    std::function<void(const QString&, const QString&)> m_arama;
};
