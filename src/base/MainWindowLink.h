#pragma once
#include <QString>
#include <QStringList>

// Calls that run upward to the main window (which knows every page). Libraries below the
// application talk to it only through this interface; the main window implements it.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // The current customer changed: name bar text and the status-bar panels 0 to 4.
    virtual void showCustomer(const QString& nameBar, const QStringList& statusPanels) = 0;
    // Refresh what depends on the customer: the basket when its page is shown, else the search.
    virtual void customerChanged() = 0;
    // Rows of the whole basket of the current customer (the close question); 0 when unknown.
    virtual int basketRowCount() = 0;
};
