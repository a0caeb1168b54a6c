#pragma once
#include <QObject>
#include <QPoint>

class QWidget;

// Moves a window without a title bar when the user drags one of its widgets (its background).
class PencereSurukleyici : public QObject {
public:
    // The dragger lives as long as the handle.
    static void kur(QWidget* tutamak, QWidget* pencere);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PencereSurukleyici(QWidget* tutamak, QWidget* pencere);

    QWidget* m_pencere;
    bool m_surukleniyor = false;
    QPoint m_fark;
};
