#pragma once
#include <QDialog>
#include <functional>

class Grid;

// The complementary groups a product belongs to; a double-click searches the members of the
// chosen group.
class TfrmTamamlayiciUrun : public QDialog {
    Q_OBJECT
public:
    // `ara` runs the search with the member list as the complementary criterion.
    TfrmTamamlayiciUrun(const QString& stokKodu, std::function<void(const QString&)> ara, QWidget* parent = nullptr);

    void yukle();
    // Double-click on the focused group.
    void view_kataloglarDblClick();

    // The member list of a group as the search takes it: " ('A','B')", each code mapped to the
    // ERP's letters and written as an SQL string literal (a quote inside a code doubled); empty
    // for a group without members.
    static QString uyeListesi(int tamamlayiciId);
    static QString uyeListesi(const QStringList& kodlar);

    Grid* grdTamamlayici;

private:
    QString m_stokKodu;
    std::function<void(const QString&)> m_ara;
};
