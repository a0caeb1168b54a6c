#pragma once

namespace Standin {
// Registers the procedures of every screen; each group lives in its own file.
void prosedurleriKaydet();
void oturumProsedurleriniKaydet();   // login and logout
void yetkiProsedurleriniKaydet();    // permissions
void hataProsedurleriniKaydet();     // error reporting and order transfer errors
void anaPencereProsedurleriniKaydet(); // main window: messages, overdue debt
void katalogProsedurleriniKaydet();  // catalogue search and its lists
void sepetProsedurleriniKaydet();    // basket, order submission, payment request
void finansProsedurleriniKaydet();   // account statement, e-documents
void mesajProsedurleriniKaydet();    // notices, ticker, payment alerts
void siparisProsedurleriniKaydet();  // order lists, order balances, reorder
void tahsilatProsedurleriniKaydet(); // collections, visits, ageing, cheques, BA/BS, banks, points
void onayProsedurleriniKaydet();     // order approval, order detail, pending waybills
void muadilProsedurleriniKaydet();   // equivalents, the equivalents editor, the tracking list
void raporProsedurleriniKaydet();    // report pages of the stock, salesperson and support sections
void birlestirmeProsedurleriniKaydet(); // order balance requests, shipping lists
void stokHareketProsedurleriniKaydet(); // stock movements per year, customers' open orders of a product
} // namespace Standin
