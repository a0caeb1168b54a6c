#pragma once
#include <QString>
#include <stdexcept>

// A failed ERP operation. It carries the component's own message text; the caller words it
// for the user ("Netsis Uyari Mesajı: %s", "Numara Alınamadı. Hata mesaji: %s", …).
class ErpError : public std::runtime_error {
public:
    explicit ErpError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    QString message() const { return m_message; }

private:
    QString m_message;
};
