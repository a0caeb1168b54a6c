#pragma once
#include <QList>
#include <QString>

class QObject;
class QWidget;

// Control properties that survive between runs on this computer: "Width" and "Visible" of
// named grid columns, "Checked" of named check boxes. They live in the user's configuration
// area under the storage name (the firm profile name), one group per control.
class PropertiesStore {
public:
    struct Entry {
        QString objectName;
        QString property;   // "Width", "Visible" or "Checked"
    };

    explicit PropertiesStore(const QString& storageName);

    // The main window's fixed list (search grid widths, order-approval grid columns, catalogue
    // grid widths, the option check boxes of the order approval).
    static PropertiesStore forMainWindow(const QString& storageName);

    void add(const QString& objectName, const QString& property);
    const QList<Entry>& entries() const { return m_entries; }

    // Restores the stored values onto the controls found under root; controls that are missing
    // and values that do not fit the property are skipped.
    void yukle(QWidget* root) const;
    // Writes the current values of the controls found under root.
    void yaz(QWidget* root) const;

    QString storageName() const { return m_storageName; }
    // The settings file in the user's configuration area.
    QString fileName() const;

private:
    static QObject* find(QWidget* root, const QString& name);
    static QByteArray qtProperty(const QString& property);

    QString m_storageName;
    QList<Entry> m_entries;
};
