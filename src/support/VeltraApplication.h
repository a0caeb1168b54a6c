#pragma once
#include <QApplication>

// The program's application object. No exception may cross Qt's event loop: whatever an event
// handler, slot or timer lets through is caught here and handed to the global error handler,
// with the receiver of the event as the object that raised it.
class VeltraApplication : public QApplication {
    Q_OBJECT
public:
    VeltraApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
