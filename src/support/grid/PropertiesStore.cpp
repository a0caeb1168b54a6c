/*
 * Saves and restores chosen properties of named controls between runs, in an INI file under the
 * user's configuration area, inside a folder made from the storage name. Callers build the list of
 * object-name/property pairs with add, or take the fixed main-window list. They then call yukle to
 * apply the stored values and yaz to record the current ones, each time against a root widget
 * under which the controls are looked up by name. Stored text is converted back to the live
 * property's type, and values that do not convert are not applied, nor are widths of zero or less.
 */
#include "support/grid/PropertiesStore.h"

#include <QDir>
#include <QMetaProperty>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

namespace {

// The storage name becomes a folder name: nothing in it may lead out of the configuration area.
QString safeName(const QString& name)
{
    // Every character other than a letter, digit, '-', '_' or space becomes '_', so separators and
    // dots cannot form a path; for example "Firma/A.B" gives "Firma_A_B".
    QString out;
    for (const QChar c : name)
        out += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(' '))
                   ? c
                   : QLatin1Char('_');
    // An empty name, or one that trims to nothing, falls back to the folder "Program", so the file
    // never lands directly in the configuration root.
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("Program") : out;
}

// Stored text to the property's type; an invalid QVariant when it does not fit.
QVariant fromStored(const QVariant& stored, QMetaType type)
{
    if (!stored.isValid())
        return {};
    // Booleans are parsed by hand because a general string conversion would read unknown text as
    // true; here only "true"/"1" and "false"/"0" count, in any letter case, and anything else is
    // rejected.
    if (type.id() == QMetaType::Bool) {
        const QString s = stored.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("1"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("0"))
            return false;
        return {};
    }
    // For other types the conversion must succeed: "abc" for an int property gives an invalid
    // value, and the entry is skipped.
    QVariant v = stored;
    if (!v.convert(type))
        return {};
    return v;
}

} // namespace

PropertiesStore::PropertiesStore(const QString& storageName)
    : m_storageName(storageName)
{
}

PropertiesStore PropertiesStore::forMainWindow(const QString& storageName)
{
    PropertiesStore s(storageName);
    for (const char* n : {"chkKilit", "chkMesaj", "chkSes"})
        s.add(QString::fromLatin1(n), QStringLiteral("Checked"));

    static const char* const arama[] = {
        "grdAramaViewArac", "grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2", "grdAramaViewBirim",
        "grdAramaViewCikis", "grdAramaViewDovizFiat", "grdAramaViewDovizTipi", "grdAramaViewGiris",
        "grdAramaViewIsk1", "grdAramaViewIsk2", "grdAramaViewIsk3", "grdAramaViewIsk4", "grdAramaViewIsk5",
        "grdAramaViewIsk6", "grdAramaViewIsk7", "grdAramaViewKampanya", "grdAramaViewKampanyaAciklama",
        "grdAramaViewKampanyaFiyati", "grdAramaViewKDVDahilMaliyet", "grdAramaViewListeFiyati", "grdAramaViewMarka",
        "grdAramaViewMinSipAdet", "grdAramaViewmuadil", "grdAramaViewNetMaliyet", "grdAramaViewRafKodu",
        "grdAramaViewResim", "grdAramaViewSizinFiat", "grdAramaViewStokAdi", "grdAramaViewStokDurumu",
        "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2", "grdAramaViewstokkodu", "grdAramaViewStokNot",
        "grdAramaViewtamamlayici", "grdAramaViewUreticiKodu"};
    for (const char* n : arama)
        s.add(QString::fromLatin1(n), QStringLiteral("Width"));

    static const char* const onay[] = {
        "grdSiparisOnayViewBakiyeTakip", "grdSiparisOnayViewBelgeNo", "grdSiparisOnayViewCariisim",
        "grdSiparisOnayViewCariKodu", "grdSiparisOnayViewil", "grdSiparisOnayViewilce",
        "grdSiparisOnayViewIslemDurumu", "grdSiparisOnayViewIsNot", "grdSiparisOnayViewKalemAdedi",
        "grdSiparisOnayViewKilit", "grdSiparisOnayViewKosulKodu", "grdSiparisOnayViewMuhasebeOnay",
        "grdSiparisOnayViewPlasiyerKodu", "grdSiparisOnayViewsebep", "grdSiparisOnayViewSevkKargo",
        "grdSiparisOnayViewSiparisTarihi", "grdSiparisOnayViewSube", "grdSiparisOnayViewTutar",
        "grdSiparisOnayViewYetkili"};
    // Approval grid columns store both visibility and width, in that order for each column; the
    // search and catalogue grids store width only.
    for (const char* n : onay) {
        s.add(QString::fromLatin1(n), QStringLiteral("Visible"));
        s.add(QString::fromLatin1(n), QStringLiteral("Width"));
    }
    s.add(QStringLiteral("grdSiparisOnayViewSiparisNot"), QStringLiteral("Width"));
    s.add(QStringLiteral("grdv_katalog_adres"), QStringLiteral("Width"));
    s.add(QStringLiteral("grdv_katalog_Baslik"), QStringLiteral("Width"));
    return s;
}

void PropertiesStore::add(const QString& objectName, const QString& property)
{
    // Pairs are not merged: the same pair added twice is read and written twice.
    m_entries.append({objectName, property});
}

QString PropertiesStore::fileName() const
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // For the storage name "Demo" the file is "<generic config
    // location>/Demo/PropertiesStore.ini".
    return QDir(base).filePath(safeName(m_storageName) + QStringLiteral("/PropertiesStore.ini"));
}

QObject* PropertiesStore::find(QWidget* root, const QString& name)
{
    if (!root || name.isEmpty())
        return nullptr;
    // findChild searches only descendants, so the root itself is compared first; when several
    // children share the name, the first one found is used.
    if (root->objectName() == name)
        return root;
    return root->findChild<QObject*>(name);
}

QByteArray PropertiesStore::qtProperty(const QString& property)
{
    if (property.isEmpty())
        return {};
    QString p = property;
    // Stored names are capitalised while Qt property names start in lower case: "Width" becomes
    // "width" and "Checked" becomes "checked".
    p[0] = p.at(0).toLower();
    return p.toLatin1();
}

void PropertiesStore::yukle(QWidget* root) const
{
    QSettings settings(fileName(), QSettings::IniFormat);
    for (const Entry& e : m_entries) {
        QObject* o = find(root, e.objectName);
        if (!o)
            continue;
        const QVariant stored = settings.value(e.objectName + QLatin1Char('/') + e.property);
        if (!stored.isValid())
            continue;
        const QByteArray prop = qtProperty(e.property);
        auto* w = qobject_cast<QWidget*>(o);
        // A widget is resized with its current height kept, and a stored width of zero or less is
        // ignored; objects that are not widgets, such as grid columns, go on to the meta-property
        // write below.
        if (w && prop == "width") {
            // A widget's width is read-only as a property.
            const QVariant v = fromStored(stored, QMetaType(QMetaType::Int));
            if (v.isValid() && v.toInt() > 0)
                w->resize(v.toInt(), w->height());
            continue;
        }
        // Objects that lack the property, or whose property is read-only, are skipped without
        // notice.
        const int index = o->metaObject()->indexOfProperty(prop.constData());
        if (index < 0)
            continue;
        const QMetaProperty mp = o->metaObject()->property(index);
        if (!mp.isWritable())
            continue;
        const QVariant v = fromStored(stored, mp.metaType());
        if (!v.isValid())
            continue;
        // A width of zero or less is ignored here, just as it is for widgets above.
        if (prop == "width" && v.toInt() <= 0)
            continue;
        mp.write(o, v);
    }
}

void PropertiesStore::yaz(QWidget* root) const
{
    // The key is "<objectName>/<Property>" with the entry's own capitalisation, the same one yukle
    // reads, so the values round-trip.
    QSettings settings(fileName(), QSettings::IniFormat);
    for (const Entry& e : m_entries) {
        QObject* o = find(root, e.objectName);
        if (!o)
            continue;
        const QByteArray prop = qtProperty(e.property);
        QVariant v;
        auto* w = qobject_cast<QWidget*>(o);
        if (w && prop == "visible")
            v = !w->isHidden();   // the widget's own choice, not its parents'
        else
            v = o->property(prop.constData());
        // A missing property gives an invalid value and nothing is written, so the value stored
        // earlier stays in the file.
        if (!v.isValid())
            continue;
        settings.setValue(e.objectName + QLatin1Char('/') + e.property, v);
    }
    // sync writes to disk now instead of only when the settings object is destroyed.
    settings.sync();
}
