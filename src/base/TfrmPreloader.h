#pragma once
#include <QDialog>

class QLabel;

// The please-wait window: borderless, always on top, centred on the main window.
class TfrmPreloader : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPreloader(QWidget* parent = nullptr);
    ~TfrmPreloader() override;

    // Shows it and paints it at once (the work that follows blocks the event loop).
    void goster();
    void gizle();

    // The one instance created at start; nullptr before that and after the end.
    static TfrmPreloader* instance();

private:
    QLabel* m_label;
};
