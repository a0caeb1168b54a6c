#include "base/TfrmTusBilgi.h"
#include "base/AracPenceresi.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Tus {
    const char* keys;
    QStringList meaning;   // more than one line for a long meaning
};

const int musteriGenislik = 235;
const int personelGenislik = 541;

// One entry per key, "keys : meaning", a blank line between entries; continuation lines of a
// meaning are indented under its first line.
QString memoText(const QList<Tus>& keys, const QFontMetrics& fm)
{
    QStringList lines;
    for (const Tus& t : keys) {
        if (!lines.isEmpty())
            lines << QString();
        const QString head = QString::fromUtf8(t.keys) + QStringLiteral(" : ");
        lines << head + t.meaning.first();
        const int space = qMax(1, fm.horizontalAdvance(QLatin1Char(' ')));
        const QString indent(fm.horizontalAdvance(head) / space, QLatin1Char(' '));
        for (qsizetype i = 1; i < t.meaning.size(); ++i)
            lines << indent + t.meaning.at(i);
    }
    return lines.join(QLatin1Char('\n'));
}

QPlainTextEdit* memo(QWidget* parent, const char* name, const QString& text)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setPlainText(text);
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    const QFontMetrics fm(m->font());
    m->setMinimumHeight(fm.lineSpacing() * lines + 2 * int(m->document()->documentMargin())
                        + 2 * m->frameWidth() + 4);
    return m;
}

} // namespace

TfrmTusBilgi::TfrmTusBilgi(bool personel, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfrmTusBilgi"));
    setWindowTitle(QStringLiteral("Tuş Bilgisi"));

    const QList<Tus> musteri = {
        {"Enter", {QStringLiteral("Bul")}},
        {"F3", {QStringLiteral("Temizle")}},
        {"F12", {QStringLiteral("İskonto Ekranı")}},
        {"Ctrl + F", {QStringLiteral("Hızlı Arama")}},
        {"Ctrl + S", {QStringLiteral("Sepet")}},
        {"Ctrl + R", {QStringLiteral("Resim")}},
        {"Ctrl + H", {QStringLiteral("Hesap Makinası")}},
        {"Ctrl + D", {QStringLiteral("Muadil Stoklar")}},
        {"F11", {QStringLiteral("Banner Ekranı")}},
    };
    const QList<Tus> plasiyer = {
        {"Ctrl + M", {QStringLiteral("Plasiyer Açık Sepet Rehberi")}},
        {"Ctrl + N", {QStringLiteral("Tüm Plasiyer Açık Sepet"), QStringLiteral("Rehberi")}},
        {"Ctrl + B", {QStringLiteral("Müşteri Açık Sepet Rehberi")}},
        {"Ctrl + 1", {QStringLiteral("Müşteri Değiştirme Rehberi")}},
        {"Ctrl + X", {QStringLiteral("Müşteri Bilgileri")}},
    };

    // The content is laid out first: its height decides the size of the client area.
    auto* govde = new QWidget(this);
    auto* root = new QVBoxLayout(govde);
    // The drawn border takes its pixels from the margin, so the lists keep their width.
    root->setContentsMargins(8 - AracPenceresi::Kenar, 8, 8 - AracPenceresi::Kenar, 8);

    grpKisaYollar = new QGroupBox(QStringLiteral("Kısa Yollar"), this);
    grpKisaYollar->setObjectName(QStringLiteral("grpKisaYollar"));
    auto* memos = new QHBoxLayout(grpKisaYollar);
    memos->setContentsMargins(6, 6, 6, 6);

    const QFontMetrics fm(font());
    mmMusteri = memo(grpKisaYollar, "mmMusteri", memoText(musteri, fm));
    mmPlasiyer = memo(grpKisaYollar, "mmPlasiyer", memoText(plasiyer, fm));
    // The customer list keeps the width of the narrow window; the staff list takes the rest.
    mmMusteri->setFixedWidth(musteriGenislik - 2 * 8 - 2 * 6 - 4);
    memos->addWidget(mmMusteri);
    memos->addWidget(mmPlasiyer, 1);
    mmPlasiyer->setVisible(personel);
    root->addWidget(grpKisaYollar, 1);

    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    root->addWidget(btnTamam, 0, Qt::AlignRight);

    // The window's own small caption (title and close button only) on every window manager.
    const int width = personel ? personelGenislik : musteriGenislik;
    const QSize istemci(width - 2 * AracPenceresi::Kenar, qMax(govde->sizeHint().height(), govde->minimumSizeHint().height()));
    auto* alan = new QVBoxLayout(AracPenceresiKur(this, istemci));
    alan->setContentsMargins(0, 0, 0, 0);
    alan->addWidget(govde);
    btnTamam->setFocus();
}
