/*
 * Maintains complementary product groups: the upper grid lists tb_tamamlayici_urun by name, and
 * the lower one lists the member stock codes of the current group with their names. Moving the
 * current group row copies its name into edtGrupAdi and reloads the members. Handlers that change
 * groups reload through yukle and then refocus with grubaGit. The static writers enforce the rules
 * and report a refusal as 0 or false, and the handlers reload only on success. Throughout, a group
 * id of 0 from seciliGrup means no group is current.
 */
#include "TfrmTamamlayici.h"

#include "base/Dialogs.h"
#include "base/Metin.h"
#include "base/Query.h"
#include "base/Transaction.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/rehber/TRehber.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Opens the query and copies every row, with the result's column names, into the grid model. The
// model gets its own row list and does not keep the query.
void satirlariYukle(Grid* g, Query& q)
{
    q.open();
    const QStringList alanlar = q.columns();
    QVector<QVariantList> satirlar;
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    g->model()->setRows(alanlar, std::move(satirlar));
}

// A button whose object name is the given Latin-1 name.
QPushButton* dugme(const char* ad, const QString& metin, QWidget* parent)
{
    auto* b = new QPushButton(metin, parent);
    b->setObjectName(QString::fromLatin1(ad));
    return b;
}

} // namespace

TfrmTamamlayici::TfrmTamamlayici(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTamamlayici"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    resize(760, 620);

    auto* grupKutusu = new QGroupBox(QStringLiteral("Tamamlayıcı Ürün Grupları"), this);
    grdGrup = new Grid(QStringLiteral("grdGrup"), QStringLiteral("grdGrupView"), grupKutusu);
    grdGrup->view()->addColumn(QStringLiteral("grdGrupViewaciklama"), QStringLiteral("aciklama"), QStringLiteral("Tamamlayıcı Ürün Grubu"), 520);
    edtGrupAdi = new QLineEdit(grupKutusu);
    edtGrupAdi->setObjectName(QStringLiteral("edtGrupAdi"));
    edtGrupAdi->setPlaceholderText(QStringLiteral("Grup adı"));
    // Limits the name to 100 characters as it is typed.
    edtGrupAdi->setMaxLength(100);
    btnGrupEkle = dugme("btnGrupEkle", QStringLiteral("Grup Ekle"), grupKutusu);
    btnGrupDegistir = dugme("btnGrupDegistir", QStringLiteral("Adını Değiştir"), grupKutusu);
    btnGrupSil = dugme("btnGrupSil", QStringLiteral("Grup Sil"), grupKutusu);
    btnGrupBul = dugme("btnGrupBul", QStringLiteral("Grup Bul..."), grupKutusu);
    auto* gs = new QHBoxLayout;
    gs->addWidget(edtGrupAdi, 1);
    for (QPushButton* b : {btnGrupEkle, btnGrupDegistir, btnGrupSil, btnGrupBul})
        gs->addWidget(b);
    auto* gl = new QVBoxLayout(grupKutusu);
    gl->addWidget(grdGrup, 1);
    gl->addLayout(gs);

    auto* uyeKutusu = new QGroupBox(QStringLiteral("Gruptaki Stoklar"), this);
    grdUye = new Grid(QStringLiteral("grdUye"), QStringLiteral("grdUyeView"), uyeKutusu);
    grdUye->view()->addColumn(QStringLiteral("grdUyeViewstok_kodu"), QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 160);
    grdUye->view()->addColumn(QStringLiteral("grdUyeViewStok_adi"), QStringLiteral("Stok_adi"), QStringLiteral("Stok Adi"), 420);
    edtStokKodu = new QLineEdit(uyeKutusu);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu->setPlaceholderText(QStringLiteral("Stok kodu"));
    btnStokBul = dugme("btnStokBul", QStringLiteral("..."), uyeKutusu);
    btnUyeEkle = dugme("btnUyeEkle", QStringLiteral("Stok Ekle"), uyeKutusu);
    btnUyeSil = dugme("btnUyeSil", QStringLiteral("Stok Sil"), uyeKutusu);
    auto* us = new QHBoxLayout;
    us->addWidget(new QLabel(QStringLiteral("Stok Kodu"), uyeKutusu));
    us->addWidget(edtStokKodu, 1);
    for (QPushButton* b : {btnStokBul, btnUyeEkle, btnUyeSil})
        us->addWidget(b);
    auto* ul = new QVBoxLayout(uyeKutusu);
    ul->addWidget(grdUye, 1);
    ul->addLayout(us);

    auto* kapat = dugme("btnKapat", QStringLiteral("Kapat"), this);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(kapat);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupKutusu, 1);
    l->addWidget(uyeKutusu, 1);
    l->addLayout(alt);

    // With no current row (index below 0) the name field is emptied. The members are always
    // reloaded, which for no group means group id 0.
    connect(grdGrup->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        const int r = grdGrup->view()->currentRowIndex();
        edtGrupAdi->setText(r >= 0 ? grdGrup->model()->value(r, QStringLiteral("aciklama")).toString() : QString());
        uyeleriYukle();
    });
    connect(btnGrupEkle, &QPushButton::clicked, this, [this] {
        // grupEkle returns 0 for a blank name, and then nothing is reloaded. Otherwise the list is
        // reloaded and the new group is made current.
        const int yeni = grupEkle(edtGrupAdi->text());
        if (yeni > 0) {
            yukle();
            grubaGit(yeni);
        }
    });
    connect(btnGrupDegistir, &QPushButton::clicked, this, [this] {
        const int g = seciliGrup();
        // Renames only when a group is current and the update hit exactly one row, then keeps that
        // group current after the reload.
        if (g > 0 && grupAdiDegistir(g, edtGrupAdi->text())) {
            yukle();
            grubaGit(g);
        }
    });
    connect(btnGrupSil, &QPushButton::clicked, this, [this] {
        const int g = seciliGrup();
        if (g <= 0 || !OnayAl(QStringLiteral("Kayıt silinecek eminmisiniz....")))
            return;
        // After the delete, yukle moves the focus to the first remaining group.
        grupSil(g);
        yukle();
    });
    connect(btnGrupBul, &QPushButton::clicked, this, [this] {
        // The lookup returns the id as text; a non-numeric value converts to 0. grubaGit leaves
        // the focus as it is when no row carries that id.
        const QString kod = TRehber::RehberCreate(rbTamamlayici, false, {}, this);
        if (!kod.isEmpty())
            grubaGit(kod.toInt());
    });
    connect(btnStokBul, &QPushButton::clicked, this, [this] {
        const QString kod = TRehber::RehberCreate(rbStok, false, {}, this);
        if (!kod.isEmpty())
            edtStokKodu->setText(kod);
    });
    connect(btnUyeEkle, &QPushButton::clicked, this, [this] {
        const int g = seciliGrup();
        if (g <= 0) {
            MesajGoster(QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız..."), mtDikkat);
            return;
        }
        // The code is trimmed before the checks. A refusal gives no message and leaves the text in
        // the field for correction; a success clears it and reloads the members.
        if (uyeEkle(g, edtStokKodu->text().trimmed())) {
            edtStokKodu->clear();
            uyeleriYukle();
        }
    });
    connect(btnUyeSil, &QPushButton::clicked, this, [this] {
        const int g = seciliGrup();
        const int r = grdUye->view()->currentRowIndex();
        // Needs a current group, a focused member row and a non-empty member list.
        if (g <= 0 || r < 0 || grdUye->model()->rowCount() == 0)
            return;
        if (!OnayAl(QStringLiteral("Kayıt silinecek eminmisiniz....")))
            return;
        uyeSil(g, grdUye->model()->value(r, QStringLiteral("stok_kodu")).toString());
        uyeleriYukle();
    });
}

void TfrmTamamlayici::yukle()
{
    Query q;
    q.sql(QStringLiteral("SELECT * FROM tb_tamamlayici_urun ORDER BY aciklama"));
    satirlariYukle(grdGrup, q);
    // Focuses the first row and then reloads the members for whichever group is now current.
    grdGrup->ilkSatiraOdaklan();
    uyeleriYukle();
}

int TfrmTamamlayici::seciliGrup() const
{
    const int r = grdGrup->view()->currentRowIndex();
    // 0 when no row is current or the grid is empty.
    if (r < 0 || grdGrup->model()->rowCount() == 0)
        return 0;
    return grdGrup->model()->value(r, QStringLiteral("tamamlayici_id")).toInt();
}

// Scans the rows in order and focuses the first one with the id. With no match, the focus stays
// where it was.
void TfrmTamamlayici::grubaGit(int grup)
{
    GridModel* m = grdGrup->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->value(r, QStringLiteral("tamamlayici_id")).toInt() == grup) {
            grdGrup->view()->setCurrentIndex(m->index(r, 0));
            return;
        }
    }
}

void TfrmTamamlayici::uyeleriYukle()
{
    Query q;
    // The LEFT JOIN still lists a member whose code is missing from tb_stoksabit, with an empty
    // name. Members are sorted by code.
    q.sql(QStringLiteral("SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM tb_tamamlayici_urundetay LEFT JOIN"
                         " tb_stoksabit ON tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu where tamamlayici_id=:tamamlayici_id"
                         " ORDER BY tb_tamamlayici_urundetay.stok_kodu"))
        .bind(QStringLiteral("tamamlayici_id"), seciliGrup());
    satirlariYukle(grdUye, q);
}

int TfrmTamamlayici::grupEkle(const QString& aciklama)
{
    const QString ad = aciklama.trimmed();
    if (ad.isEmpty())
        return 0;
    // Insert and read-back share one transaction. The new id is taken as the highest id with that
    // exact name: with groups "FREN" 4 and 9 already present, a new "FREN" returns the id above 9
    // that was just inserted. If no row is read back, the result is 0.
    Transaction tx;
    Query q;
    q.sql(QStringLiteral("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES (:aciklama)")).bind(QStringLiteral("aciklama"), ad);
    q.exec();
    Query id;
    id.sql(QStringLiteral("SELECT MAX(tamamlayici_id) AS ID FROM tb_tamamlayici_urun WHERE aciklama=:aciklama"))
        .bind(QStringLiteral("aciklama"), ad);
    id.open();
    const int yeni = id.eof() ? 0 : id.integer(QStringLiteral("ID"));
    tx.commit();
    return yeni;
}

bool TfrmTamamlayici::grupAdiDegistir(int grup, const QString& aciklama)
{
    const QString ad = aciklama.trimmed();
    if (ad.isEmpty() || grup <= 0)
        return false;
    Query q;
    q.sql(QStringLiteral("UPDATE tb_tamamlayici_urun SET aciklama=:aciklama WHERE tamamlayici_id=:id"))
        .bind(QStringLiteral("aciklama"), ad)
        .bind(QStringLiteral("id"), grup);
    // false for an unknown id, because no row is updated.
    return q.exec() == 1;
}

bool TfrmTamamlayici::uyeEkle(int grup, const QString& stokKodu)
{
    // A group id of 0 or below, or an empty code, is refused before any query runs.
    if (grup <= 0 || stokKodu.isEmpty())
        return false;
    {
        // The code must exist in the product table.
        Query q;
        q.sql(QStringLiteral("select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu")).bind(QStringLiteral("stok_kodu"), stokKodu);
        q.open();
        if (q.eof())
            return false;
    }
    {
        // A code already in this group is refused, so no duplicate member row is written.
        Query q;
        q.sql(QStringLiteral("select stok_kodu from tb_tamamlayici_urundetay where tamamlayici_id=:id and stok_kodu=:stok_kodu"))
            .bind(QStringLiteral("id"), grup)
            .bind(QStringLiteral("stok_kodu"), stokKodu);
        q.open();
        if (!q.eof())
            return false;
    }
    Query q;
    q.sql(QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id,stok_kodu) VALUES (:id,:stok_kodu)"))
        .bind(QStringLiteral("id"), grup)
        .bind(QStringLiteral("stok_kodu"), stokKodu);
    q.exec();
    return true;
}

void TfrmTamamlayici::uyeSil(int grup, const QString& stokKodu)
{
    // Deletes the member row if it exists; the result is not checked.
    Query q;
    q.sql(QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE tamamlayici_id=:id AND stok_kodu=:stok_kodu"))
        .bind(QStringLiteral("id"), grup)
        .bind(QStringLiteral("stok_kodu"), stokKodu);
    q.exec();
}

void TfrmTamamlayici::grupSil(int grup)
{
    // Members without their group would still mark their products as complementary.
    Transaction tx;
    // Members go first, then the group row, both within one transaction.
    Query uyeler;
    uyeler.sql(QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE tamamlayici_id=:id")).bind(QStringLiteral("id"), grup);
    uyeler.exec();
    Query q;
    q.sql(QStringLiteral("DELETE FROM tb_tamamlayici_urun WHERE tamamlayici_id=:id")).bind(QStringLiteral("id"), grup);
    q.exec();
    tx.commit();
}
