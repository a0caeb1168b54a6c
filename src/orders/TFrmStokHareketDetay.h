#pragma once
#include <QDialog>
#include <QHash>

class GridModel;
class QLineEdit;
class QPushButton;

// "Stok Hareket Detay": the fields of one movement of the calling dialog's list, read-only.
class TFrmStokHareketDetay : public QDialog {
    Q_OBJECT
public:
    TFrmStokHareketDetay(const GridModel& liste, int satir, QWidget* parent = nullptr);

    // The field showing a movement column ("STHAR_NF"), or null.
    QLineEdit* alan(const QString& kolon) const { return m_alanlar.value(kolon); }
    QPushButton* btnTamam;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QHash<QString, QLineEdit*> m_alanlar;
};
