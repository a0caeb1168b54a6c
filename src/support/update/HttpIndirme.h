#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QIODevice;
class QNetworkReply;

// One HTTP(S) GET for the updater, waited for in a local event loop so that windows keep
// painting. Only addresses that GuncellemeAdresiIzinli allows are fetched, redirects included.
// Every transfer is bounded: in total time, in time without data, and in size.
class HttpIndirme : public QObject {
    Q_OBJECT
public:
    struct Sinirlar {
        int toplamMs = 10000;          // whole transfer
        int beklemeMs = 10000;         // without any data arriving
        qint64 enFazlaBayt = 65536;    // body size
    };

    struct Sonuc {
        bool tamam = false;            // a complete 200 answer arrived and was stored
        bool iptal = false;            // stopped through iptal()
        QString hata;                  // why not, for the log (no credentials)
        QByteArray govde;              // the body when no device was given
        qint64 boyut = 0;              // bytes of the body
        QUrl sonAdres;                 // the address after redirects
    };

    HttpIndirme(const QUrl& adres, Sinirlar sinirlar, QObject* parent = nullptr);
    ~HttpIndirme() override;

    // Writes the body to the device instead of keeping it in memory (not owned).
    void hedefAyarla(QIODevice* hedef) { m_hedef = hedef; }

    // Runs the transfer. ExcludeUserInputEvents for waits that must not let the user act in the
    // meantime; AllEvents where a cancel button has to work.
    Sonuc calistir(QEventLoop::ProcessEventsFlags bayraklar = QEventLoop::AllEvents);

public slots:
    void iptal();

signals:
    void ilerleme(qint64 alinan, qint64 toplam);

private:
    QUrl m_adres;
    Sinirlar m_sinirlar;
    QIODevice* m_hedef = nullptr;
    QPointer<QNetworkReply> m_yanit;
    bool m_iptal = false;
};
