#include "support/VeltraApplication.h"

#include "support/HataYakalayici.h"

#include <QDebug>
#include <exception>

VeltraApplication::VeltraApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool VeltraApplication::notify(QObject* receiver, QEvent* event)
{
    // The class name is taken before delivery: the receiver may be gone once the error is out.
    const char* sinif = receiver ? receiver->metaObject()->className() : nullptr;
    std::exception_ptr hata;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        hata = std::current_exception();
    }
    // Handled outside the catch block: the handler may run a modal window of its own.
    try {
        HataYakalayici::instance().HataYakala(
            HataYakalayici::hataBilgisi(sinif ? QString::fromLatin1(sinif) : QString(), hata));
    } catch (...) {
        qWarning() << "error handler failed";
    }
    return false;
}
