#pragma once
#include <QString>
#include <QStringList>

class QWidget;
class TBaseRehberForm;

// The lookup kinds, in this order.
enum TRehberListType {
    rbCari,
    rbStok,
    rbPlsAcikSepet,
    rbTumAcikSepet,
    rbMusteriAcikSepet,
    rbBekleyenSip,
    rbMusteriSiparis,
    rbMuadil,
    rbTamamlayici,
    rbMusteri,
    rbMarka,
};

// A text as an SQL string literal: in single quotes, each apostrophe doubled. For the
// restriction lines that code builds around a value it holds (never for typed search text,
// which is always bound).
QString SqlMetni(const QString& text);

// Opens the lookup window of one kind.
class TRehber {
public:
    // Shows the lookup of the kind modally and returns the chosen key, empty when the user
    // cancels. `bZorunlu` is the caller's own business (what an empty answer means); every line
    // of `sListKisit` is appended, in order and as it stands, to each search.
    static QString RehberCreate(TRehberListType xRehber, bool bZorunlu, const QStringList& sListKisit = {},
                                QWidget* parent = nullptr);

    // Configures a window for the kind: caption, source, key, fields, order, focused box,
    // width and the restriction lines.
    static void Ayarla(TBaseRehberForm& form, TRehberListType xRehber, const QStringList& sListKisit = {});

    // The restriction line of the customer lookup among sibling accounts: the same AYNICARI group.
    static QString AyniCariKisit(const QString& aynicari);
};
