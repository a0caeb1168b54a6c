/*
 * Builds a frameless, always-on-top notice window holding a picture label and a bordered text
 * panel, and hazirla shows one or the other from the public fields. A click on the window or any
 * of its parts accepts it. done sends every close through onayla, which records, once per window
 * and only for place P, that this user saw the notice on this terminal.
 */
#include "TfrmBildirim.h"

#include "base/AnaPencereYardimcilari.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"

#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

TfrmBildirim::TfrmBildirim(const TProperties& profil, const TProgramUser& kullanici, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("frmBildirim"));
    resize(400, 250);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    imgResim = new QLabel(this);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setScaledContents(true);
    imgResim->hide();
    l->addWidget(imgResim);
    pnlMesaj = new QWidget(this);
    pnlMesaj->setObjectName(QStringLiteral("pnlMesaj"));
    pnlMesaj->setStyleSheet(QStringLiteral("QWidget#pnlMesaj { background: #ffffff; border: 2px solid #004080; }"));
    auto* pl = new QVBoxLayout(pnlMesaj);
    lblCompany = new QLabel(pnlMesaj);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    lblCompany->setStyleSheet(QStringLiteral("color:#004080; font-weight:bold; font-size:14pt;"));
    lblCompany->setAlignment(Qt::AlignCenter);
    lblMesaj = new QLabel(pnlMesaj);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setWordWrap(true);
    lblMesaj->setAlignment(Qt::AlignCenter);
    lblMesaj->setTextFormat(Qt::PlainText);
    lblMesaj->hide();
    pl->addWidget(lblCompany);
    pl->addWidget(lblMesaj, 1);
    l->addWidget(pnlMesaj);
    // Presses on these children are caught here so that a click anywhere closes the window.
    for (QWidget* w : {static_cast<QWidget*>(imgResim), pnlMesaj, static_cast<QWidget*>(lblCompany), static_cast<QWidget*>(lblMesaj)})
        w->installEventFilter(this);
}

void TfrmBildirim::resimAyarla(const QByteArray& png)
{
    m_resim = PNGLoadImage(png);
}

void TfrmBildirim::hazirla()
{
    setWindowTitle(m_profil.Company);
    // Type R shows only the picture; any other type, not just M, shows the heading and the text.
    if (fTip == QLatin1String("R")) {
        pnlMesaj->hide();
        imgResim->show();
        if (!m_resim.isNull()) {
            imgResim->setPixmap(QPixmap::fromImage(m_resim));
            resize(m_resim.size());
        } else {
            // An unreadable or unset picture leaves an empty label at a fixed 408 by 371 size.
            resize(408, 371);
        }
    } else {
        imgResim->hide();
        pnlMesaj->show();
        lblCompany->setText(m_profil.MesajBaslik);
        lblMesaj->setText(fMesaj);
        lblMesaj->show();
    }
    // Centring uses the size set above, so it must come after the resize.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TfrmBildirim::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    accept();
}

bool TfrmBildirim::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::MouseButtonPress) {
        accept();
        // Returning true consumes the press so the child does not also handle it.
        return true;
    }
    return QDialog::eventFilter(nesne, olay);
}

void TfrmBildirim::done(int r)
{
    // Acknowledging here rather than on the click covers reject and Escape as well.
    onayla();
    QDialog::done(r);
}

void TfrmBildirim::onayla()
{
    // m_onaylandi stops a second close from writing a second record.
    if (m_onaylandi || fYeri != QLatin1String("P"))
        return;
    m_onaylandi = true;
    // When personel() is true the salesperson code is recorded, otherwise the customer code.
    const QString musteri = m_kullanici.personel() ? m_kullanici.PlasiyerKodu : m_kullanici.CariKodu;
    Query q;
    // Any fIslem other than exactly INSERT takes the UPDATE branch.
    if (fIslem == QLatin1String("INSERT"))
        q.add(QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)"))
            .add(QStringLiteral("values(:reklam_id,:terminal_no,:musteri_id)"));
    else
        q.sql(QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE REKLAM_ID=:REKLAM_ID AND "
                             "TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID"));
    q.bind(QStringLiteral("reklam_id"), finckeyno);
    q.bind(QStringLiteral("terminal_no"), m_kullanici.TerninalNo);
    q.bind(QStringLiteral("musteri_id"), musteri);
    // Pop-up notices come from polls, which never bother the user with a failed check; the
    // failed acknowledgement is only written to the log.
    try {
        q.exec();
    } catch (const std::exception& e) {
        qWarning().noquote() << "notice acknowledgement:" << e.what();
    }
}
