#pragma once
#include <QString>

// An open company session of the ERP. Destroying it closes the session without reporting.
class ErpCompany {
public:
    virtual ~ErpCompany() = default;

    virtual QString name() const = 0;
    virtual int branch() const = 0;
    virtual bool isOpen() const = 0;
    // Ends the session; throws ErpError when the ERP reports a failure (the session ends anyway).
    virtual void close() = 0;
};
