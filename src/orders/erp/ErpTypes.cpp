#include "ErpTypes.h"

// A waybill uses all six date fields, up to RecordDate; any other kind uses five.
int erpDateFieldCount(ErpDocumentKind kind)
{
    return kind == ErpDocumentKind::SalesWaybill ? 6 : 5;
}
