/*
 * Implements the workbook interface on libxlsxwriter with a single worksheet. veltraXlsxAc creates
 * the workbook and sheet and returns the wrapper. Callers register formats, which come back as
 * small integer handles, set column widths and frozen rows, write cells, and then call kapat to
 * write the file. Deleting the wrapper without kapat frees the library's workbook without writing
 * it.
 */
#include "support/grid/xlsx/XlsxKitabi.h"

#include <QList>

#include <xlsxwriter.h>

namespace {

class LxwKitabi final : public XlsxKitabi {
public:
    LxwKitabi(lxw_workbook* wb, lxw_worksheet* ws)
        : m_wb(wb)
        , m_ws(ws)
    {
    }
    ~LxwKitabi() override
    {
        if (m_wb)
            lxw_workbook_free(m_wb);
    }
    // An empty format creates nothing and returns -1. Otherwise the handle is a position in
    // m_bicimler, shared with baslikBicimi, so a header format made first is 0 and the next number
    // format is 1.
    int bicim(const QString& sayiBicimi) override
    {
        if (sayiBicimi.isEmpty())
            return -1;
        lxw_format* f = workbook_add_format(m_wb);
        format_set_num_format(f, sayiBicimi.toUtf8().constData());
        m_bicimler << f;
        return int(m_bicimler.size() - 1);
    }
    int baslikBicimi() override
    {
        lxw_format* f = workbook_add_format(m_wb);
        format_set_bold(f);
        format_set_bottom(f, LXW_BORDER_THIN);
        m_bicimler << f;
        return int(m_bicimler.size() - 1);
    }
    void sutunGenisligi(int sutun, double genislik) override
    {
        worksheet_set_column(m_ws, lxw_col_t(sutun), lxw_col_t(sutun), genislik, nullptr);
    }
    // Freezes the rows above `satir`; no columns are frozen.
    void satirlariDondur(int satir) override { worksheet_freeze_panes(m_ws, lxw_row_t(satir), 0); }
    void metin(int satir, int sutun, const QString& deger, int b) override
    {
        worksheet_write_string(m_ws, lxw_row_t(satir), lxw_col_t(sutun), deger.toUtf8().constData(), format(b));
    }
    void sayi(int satir, int sutun, double deger, int b) override
    {
        worksheet_write_number(m_ws, lxw_row_t(satir), lxw_col_t(sutun), deger, format(b));
    }
    void tarih(int satir, int sutun, const QDateTime& dt, int b) override
    {
        lxw_datetime x{};
        x.year = dt.date().year();
        x.month = dt.date().month();
        x.day = dt.date().day();
        x.hour = dt.time().hour();
        x.min = dt.time().minute();
        // Milliseconds go into the seconds field as a fraction: 12 s and 250 ms are written as
        // 12.25.
        x.sec = dt.time().second() + dt.time().msec() / 1000.0;
        worksheet_write_datetime(m_ws, lxw_row_t(satir), lxw_col_t(sutun), &x, format(b));
    }
    void mantik(int satir, int sutun, bool deger) override
    {
        worksheet_write_boolean(m_ws, lxw_row_t(satir), lxw_col_t(sutun), deger, nullptr);
    }
    bool kapat() override
    {
        const lxw_error e = workbook_close(m_wb);   // frees the workbook whatever the outcome
        // Clearing the pointer keeps the destructor from freeing the workbook a second time after
        // close.
        m_wb = nullptr;
        return e == LXW_NO_ERROR;
    }

private:
    // -1, or any handle that was never issued, maps to no format, which means the library's
    // default.
    lxw_format* format(int b) const { return b >= 0 && b < m_bicimler.size() ? m_bicimler.at(b) : nullptr; }

    lxw_workbook* m_wb;
    lxw_worksheet* m_ws;
    QList<lxw_format*> m_bicimler;
};

} // namespace

extern "C" Q_DECL_EXPORT XlsxKitabi* veltraXlsxAc(const QByteArray& dosya, bool sabitBellek)
{
    lxw_workbook_options secenekler{};
    secenekler.constant_memory = sabitBellek ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(dosya.constData(), &secenekler);
    if (!wb)
        return nullptr;
    // If the sheet cannot be added, the half-built workbook is freed and the caller gets null, as
    // when the workbook itself cannot be created.
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Sayfa1");
    if (!ws) {
        lxw_workbook_free(wb);
        return nullptr;
    }
    return new LxwKitabi(wb, ws);
}
