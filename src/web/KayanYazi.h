#pragma once
#include <QWidget>

class QTimer;

// The ticker line: one text scrolling from right to left, bold yellow on dark grey. The scroll
// delay comes from the settings; a delay of 0 would spin, so it has a floor.
class KayanYazi : public QWidget {
    Q_OBJECT
public:
    // Milliseconds between two scroll steps: a setting of 0 or less means the usual pace, other
    // values are held between a floor and a ceiling (a stalled ticker helps no one either).
    static constexpr int EnKucukGecikme = 10;
    static constexpr int EnBuyukGecikme = 1000;
    static constexpr int OlaganGecikme = 30;
    explicit KayanYazi(QWidget* parent = nullptr);

    void setGecikme(int ms);
    int gecikme() const;
    void setMetin(const QString& metin);
    QString metin() const { return m_metin; }
    void baslat();
    void durdur();
    bool kayiyor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_metin;
    int m_konum = 0;
    QTimer* m_adim;
};
