#pragma once
#include "orders/erp/ErpDocument.h"

#include <QDateTime>
#include <memory>

class StandinErpSession;
struct StandinErpDocumentState;

// A document of the stand-in ERP: held in memory until save(), then written in one transaction
// (header, lines, extra fields, the delivered quantities of the linked order lines and the
// numbering counter). A document number counts as used once a document carrying it is saved.
class StandinErpDocument : public ErpDocument {
public:
    StandinErpDocument(std::shared_ptr<StandinErpSession> session, ErpDocumentKind kind);
    ~StandinErpDocument() override;

    ErpDocumentKind kind() const override;
    QString nextNumber(QChar series) override;
    void setPricesFromStockCard(bool on) override;
    void setWithoutCondition(bool on) override;
    void prepareCondition() override;
    void applyCondition() override;
    ErpHeader& header() override;
    std::unique_ptr<ErpFatKalem> newLine(const QString& stockCode) override;
    int lineCount() const override;
    ErpLineView lineView(int index) override;
    ErpLineView conditionLineView(int index) override;
    void save() override;
    bool isSaved() const override;

    struct Tables {
        QString header;    // TBLSIPAMAS / TBLFATUIRS
        QString lines;     // TBLSIPATRA / TBLSTHAR
        QString ftirsip;   // '6' / '3'
    };
    static Tables tablesOf(ErpDocumentKind kind);   // throws ErpError for another kind

    // Dates as the stand-in ERP stores them (the form GETDATE() gives).
    static QString dateText(const QDateTime& value);

private:
    ErpLineView view(int index, bool throughCondition);

    std::shared_ptr<StandinErpDocumentState> m_state;
    std::unique_ptr<ErpHeader> m_header;
};
