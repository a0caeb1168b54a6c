#pragma once
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPropertyAnimation;
class QTimer;

// A desktop notice: a small frameless window at the bottom right of the screen that fades in,
// stays a moment, fades out and frees itself. It never takes the focus from what the user is
// typing. A click on it calls back (e.g. to bring the main window to the notice's page) and
// closes it.
class MasaustuBildirim : public QWidget {
    Q_OBJECT
public:
    // Durations in milliseconds; tests may shorten them.
    static inline int BelirmeSuresi = 250;   // 10 steps of 25 ms
    static inline int KalmaSuresi = 3000;
    static inline int SonmeSuresi = 500;     // 10 steps of 50 ms

    // Shows a notice with the heading, the text and an optional picture; `tiklaninca` runs when
    // the user clicks it. The window frees itself; the returned pointer turns null then.
    static QPointer<MasaustuBildirim> goster(const QString& baslik, const QString& metin,
                                             std::function<void()> tiklaninca = {},
                                             const QPixmap& resim = {});

    // "Uyari (3)": the heading of the alerts that count something.
    static QString sayiliBaslik(const QString& sayi);

    // The place of a notice of this size on a screen area: bottom right, inside a small margin.
    static QPoint konum(const QRect& ekran, const QSize& boyut);

    QLabel* lblBaslik;
    QLabel* lblMetin;
    QLabel* imgResim;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    MasaustuBildirim(const QString& baslik, const QString& metin, std::function<void()> tiklaninca,
                     const QPixmap& resim);
    void baslat();
    void son();
    void tiklandi();

    std::function<void()> m_tiklaninca;
    QPropertyAnimation* m_animasyon = nullptr;
    QTimer* m_kalma = nullptr;
    bool m_bitiyor = false;
};
