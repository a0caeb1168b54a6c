#pragma once
#include <QList>
#include <QString>

// The stand-in ERP database: the Netsis tables the program and the stand-in kernel use.
//
// Conventions the kernel and every writer of these tables keep:
// - sales orders live in TBLSIPAMAS/TBLSIPATRA with FTIRSIP '6', sales waybills in
//   TBLFATUIRS/TBLSTHAR with FTIRSIP '3' (STHAR_BGTIP 'I'); TBLFATUEK holds a document's
//   ACIK fields under FKOD = FTIRSIP;
// - the first line discount is kept in STHAR_SATISK divided by erpFirstDiscountScale (readers
//   multiply it back); the other five as percentages;
// - a waybill line names the order line it delivers in STHAR_SIPNUM and STRA_SIPKONT, and the
//   delivered quantity is added to that order line's FIRMA_DOVTUT;
// - TBLCAHAR holds the account movements (HAREKET_TURU 'C' sales invoice, 'B' returned goods,
//   'A' collection, 'D' opening balance), one BORC or ALACAK amount each;
// - dates are text "yyyy-MM-dd HH:mm:ss.zzz", as GETDATE() gives them.
constexpr double erpFirstDiscountScale = 100000.0;

// Creates every table, view and trigger that is missing (idempotent).
void createErpSchema(const QString& connectionName);

// An ERP user; the password is kept as a salted SHA-256 digest only.
void addErpUser(const QString& connectionName, const QString& user, const QString& password);
// A company with its branches (each branch also gets its sales-document parameter row).
void addErpCompany(const QString& connectionName, const QString& company, const QList<int>& branches);

struct ErpCustomerCard {
    QString code;
    QString name;
    QString salespersonCode;
    QString conditionCode;     // empty: no customer condition
    int dueDays = 0;
    double priceMultiplier = 1;
    QString address;
    QString province;
    QString district;
    QString phone;
};
void addErpCustomer(const QString& connectionName, const ErpCustomerCard& card);

struct ErpStockCard {
    QString code;
    QString name;
    QString makerCode;
    QString groupCode;
    QString shelfCode;
    double salePrice = 0;
    int currencyType = 0;
    double vatRate = 20;
};
void addErpStock(const QString& connectionName, const ErpStockCard& card);

// Faults on demand: the stand-in kernel fails at the named step with the message. An empty
// condition applies to every call of the step; otherwise only where the step's subject matches
// (stock code, series, document number, user, or a piece of the SQL text).
void setErpFault(const QString& connectionName, const QString& step, const QString& message,
                 const QString& condition = {});
void clearErpFaults(const QString& connectionName);

// Checks a password against the stored digest of a user (false for an unknown or inactive user).
bool verifyErpUser(const QString& connectionName, const QString& user, const QString& password);
