#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

// A workbook of one worksheet ("Sayfa1") being written, as the Excel module hands it out.
// Formats and column settings come before the rows (the module may write row by row).
// Deleting it before `kapat` discards the workbook: nothing reaches the disk.
class XlsxKitabi {
public:
    virtual ~XlsxKitabi() = default;
    // The handle of a number format ("#,##0.00", "dd.mm.yyyy"); -1 for none.
    virtual int bicim(const QString& sayiBicimi) = 0;
    // Bold with a thin bottom border, for the header row.
    virtual int baslikBicimi() = 0;
    virtual void sutunGenisligi(int sutun, double genislik) = 0;
    virtual void satirlariDondur(int satir) = 0;
    virtual void metin(int satir, int sutun, const QString& deger, int bicim = -1) = 0;
    virtual void sayi(int satir, int sutun, double deger, int bicim = -1) = 0;
    virtual void tarih(int satir, int sutun, const QDateTime& deger, int bicim = -1) = 0;
    virtual void mantik(int satir, int sutun, bool deger) = 0;
    // Writes the file; false when it could not be written.
    virtual bool kapat() = 0;
};

// The module's entry: a new workbook at `dosya` (encoded file name), or null when it cannot be
// started. `sabitBellek` writes row by row through a temporary file instead of in memory.
extern "C" XlsxKitabi* veltraXlsxAc(const QByteArray& dosya, bool sabitBellek);
