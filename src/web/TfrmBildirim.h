#pragma once
#include <QDialog>
#include <QImage>

class QLabel;
class QWidget;
class TProgramUser;
class TProperties;

// A notification pop-up: a text under the distributor's heading, or a picture. A click anywhere
// closes it; closing acknowledges it when it was shown as a pop-up (place "P").
class TfrmBildirim : public QDialog {
    Q_OBJECT
public:
    TfrmBildirim(const TProperties& profil, const TProgramUser& kullanici, QWidget* parent = nullptr);

    QString fTip;        // "M" text, "R" picture
    QString fMesaj;
    QString fIslem;      // "INSERT" or "UPDATE"
    QString fYeri;       // "A" at login, "P" as pop-up
    int finckeyno = 0;

    // The PNG picture of a picture notification; a picture that cannot be read stays empty.
    void resimAyarla(const QByteArray& png);
    // Fills the window from the fields (the opener calls it before showing).
    void hazirla();

    QLabel* imgResim;
    QWidget* pnlMesaj;
    QLabel* lblCompany;
    QLabel* lblMesaj;

public slots:
    void done(int r) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void onayla();
    const TProperties& m_profil;
    const TProgramUser& m_kullanici;
    QImage m_resim;
    bool m_onaylandi = false;
};
