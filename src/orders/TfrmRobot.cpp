/*
 * Edits the search robot's word table. The list at the bottom shows every record, and the two
 * fields above edit one record through the base form's record query. Words are folded by Katla
 * before every lookup and save, so "Doğru Kelime" is matched against stored words, and typing a
 * stored word switches to its record instead of adding a second one. After a save or a delete the
 * list is read again and the form waits for the next word.
 */
#include "TfrmRobot.h"

#include "base/Dialogs.h"
#include "base/Metin.h"
#include "base/Query.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <iterator>

namespace {

// Exact match on the folded word. It finds a record only because every stored word was folded
// before it was saved.
const QString KelimeSql = QStringLiteral("select * from tb_robot where d_kelime=:d_kelime");
const QString KayitSql = QStringLiteral("select * from tb_robot where inckeyno=:inckeyno");

// Typing is upper case by Turkish rules, the cursor staying where it was.
void buyukHarfZorla(QLineEdit* e)
{
    // textEdited fires only on user typing, not on setText, so the replacement below does not
    // trigger this handler again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString b = TurkceBuyukHarf(t);
        // Text that is already upper case is left alone, so the cursor and undo history are not
        // disturbed.
        if (b == t)
            return;
        const int imlec = e->cursorPosition();
        // setText moves the cursor to the end, so the old position is put back.
        e->setText(b);
        e->setCursorPosition(imlec);
    });
}

} // namespace

TfrmRobot::TfrmRobot(QWidget* parent)
    : TBaseForm(QStringLiteral("tb_robot"), QStringLiteral("inckeyno"), {QStringLiteral("d_kelime"), QStringLiteral("y_kelime")}, parent)
{
    setObjectName(QStringLiteral("frmRobot"));
    setWindowTitle(QStringLiteral("Robot Kelime Kayıtları"));
    resize(760, 520);
    edtDogru = new QLineEdit(this);
    edtDogru->setObjectName(QStringLiteral("edtDogru"));
    edtYanlis = new QLineEdit(this);
    edtYanlis->setObjectName(QStringLiteral("edtYanlis"));
    buyukHarfZorla(edtDogru);
    buyukHarfZorla(edtYanlis);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Doğru Kelime"), edtDogru);
    form->addRow(QStringLiteral("Yanlış Kelimeler"), edtYanlis);
    icerik()->addLayout(form);

    grdRobot = new Grid(QStringLiteral("grdRobot"), QStringLiteral("grdRobotView"), this);
    grdRobot->addColumn(QStringLiteral("grdRobotViewinckeyno"), QStringLiteral("inckeyno"), QStringLiteral("Sıra No"), 70,
                        GridColumn::Kind::Number);
    grdRobot->addColumn(QStringLiteral("grdRobotViewd_kelime"), QStringLiteral("d_kelime"), QStringLiteral("Doğru Kelime"), 200);
    grdRobot->addColumn(QStringLiteral("grdRobotViewy_kelime"), QStringLiteral("y_kelime"), QStringLiteral("Yanlış Kelimeler"), 420);
    icerik()->addWidget(grdRobot, 1);

    connect(edtDogru, &QLineEdit::editingFinished, this, &TfrmRobot::edtDogruExit);
    // "Yanlış Kelimeler" is bound to the record: typing edits it.
    connect(edtYanlis, &QLineEdit::textEdited, this, [this] { alanAyarla(QStringLiteral("y_kelime"), edtYanlis->text()); });
    connect(grdRobot->view(), &QAbstractItemView::doubleClicked, this, &TfrmRobot::grdRobotDblClick);
    setTabOrder(edtDogru, edtYanlis);
}

QString TfrmRobot::Katla(const QString& metin)
{
    static const QChar kaynak[] = {QChar(0x0130), QChar(0x011E), QChar(0x015E), QChar(0x0131), QChar(0x00C7), QChar(0x00D6), QChar(0x00DC)};
    static const QChar hedef[] = {QLatin1Char('I'), QLatin1Char('G'), QLatin1Char('S'), QLatin1Char('I'), QLatin1Char('C'),
                                  QLatin1Char('O'), QLatin1Char('U')};
    // For example " çiğ " is trimmed and upper-cased to "ÇİĞ", and the replacements below make it
    // "CIG".
    QString s = TurkceBuyukHarf(metin.trimmed());
    for (size_t i = 0; i < std::size(kaynak); ++i)
        s.replace(kaynak[i], hedef[i]);
    return s;
}

qint64 TfrmRobot::kelimeAnahtari(const QString& katlanmis)
{
    Query q;
    q.sql(KelimeSql).bind(QStringLiteral("d_kelime"), katlanmis);
    q.open();
    // A missing word gives 0, which edtDogruExit and kaydetOncesi treat as "not stored".
    return q.eof() ? 0 : q.bigint(QStringLiteral("inckeyno"));
}

void TfrmRobot::listeyiAc()
{
    auto q = std::make_unique<Query>();
    q->sql(QStringLiteral("select * from tb_robot order by d_kelime"));
    q->open();
    // The grid model takes ownership of the open query.
    grdRobot->model()->setQuery(std::move(q));
}

bool TfrmRobot::FormShow()
{
    try {
        listeyiAc();
        // Key 0 opens the record query with no record.
        kayitAc(KayitSql, {{QStringLiteral("inckeyno"), 0}});
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
        return false;
    }
    // The form starts on a new record, ready for the first word.
    ekle();
    return true;
}

void TfrmRobot::edtDogruExit()
{
    const QString kelime = Katla(edtDogru->text());
    // A word that is empty after folding, or a closed record query, leaves the record as it is.
    if (kelime.isEmpty() || durum() == Durum::Kapali)
        return;
    try {
        // The word as it is stored: a record of it is edited, never doubled.
        if (const qint64 anahtar = kelimeAnahtari(kelime)) {
            // The word belongs to the record already being edited, so nothing is reloaded.
            if (anahtar == alan(QStringLiteral("inckeyno")).toLongLong() && durum() == Durum::Duzenle)
                return;
            kayitAc(KayitSql, {{QStringLiteral("inckeyno"), anahtar}});
            // The field shows the stored spelling, e.g. "ŞAFT" typed becomes "SAFT".
            edtDogru->setText(alan(QStringLiteral("d_kelime")).toString());
            return;
        }
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
        return;
    }
    // A record already being added keeps its typed "Yanlış Kelimeler" and only gets the new word.
    if (durum() != Durum::Ekle)
        ekle();
    alanAyarla(QStringLiteral("d_kelime"), kelime);
}

void TfrmRobot::grdRobotDblClick()
{
    const int satir = grdRobot->view()->currentRowIndex();
    // Without rows or without a current row there is nothing to load.
    if (grdRobot->model()->rowCount() == 0 || satir < 0)
        return;
    try {
        kayitAc(KayitSql, {{QStringLiteral("inckeyno"), grdRobot->model()->value(satir, QStringLiteral("inckeyno"))}});
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
        return;
    }
    edtDogru->setText(alan(QStringLiteral("d_kelime")).toString());
}

bool TfrmRobot::kaydetOncesi()
{
    const QString dogru = Katla(edtDogru->text());
    const QString yanlis = Katla(edtYanlis->text());
    // Both words are required after folding. Blank input fails the save without a message.
    if (dogru.isEmpty() || yanlis.isEmpty())
        return false;
    try {
        // Another record may hold the word (typed differently, or saved meanwhile by someone else).
        const qint64 anahtar = kelimeAnahtari(dogru);
        const bool yeni = durum() == Durum::Ekle;
        // Example: record 7 holds "SAFT". Adding "şaft" fails with Sıra No 7, while saving record
        // 7 itself passes.
        if (anahtar != 0 && (yeni || anahtar != alan(QStringLiteral("inckeyno")).toLongLong())) {
            MesajGoster(QStringLiteral("\"%1\" kelimesi zaten kayıtlı (Sıra No %2).").arg(dogru).arg(anahtar), mtDikkat);
            return false;
        }
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
        return false;
    }
    // The folded forms are what is stored, whatever spelling was typed.
    alanAyarla(QStringLiteral("y_kelime"), yanlis);
    alanAyarla(QStringLiteral("d_kelime"), dogru);
    return true;
}

// After a save or a delete the form waits for the next word.
void TfrmRobot::bostaBirak()
{
    edtDogru->setFocus(Qt::OtherFocusReason);
    edtDogru->clear();
    try {
        listeyiAc();
        // Unlike FormShow, no new record is started here; edtDogruExit starts one once a word is
        // typed.
        kayitAc(KayitSql, {{QStringLiteral("inckeyno"), 0}});
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
}

void TfrmRobot::kaydetSonrasi()
{
    bostaBirak();
}

void TfrmRobot::silSonrasi()
{
    bostaBirak();
}

void TfrmRobot::vazgecSonrasi()
{
    edtDogru->setFocus(Qt::OtherFocusReason);
    // After a cancel, the field shows the word of the record as it is stored again.
    edtDogru->setText(alan(QStringLiteral("d_kelime")).toString());
}

bool TfrmRobot::silOncesi()
{
    return OnayAl(QStringLiteral("Kayıt Silinecek eminmisiniz"));
}

void TfrmRobot::kayitDegisti()
{
    // "Yanlış Kelimeler" shows the record's field unless the user is typing into it.
    const QString y = alan(QStringLiteral("y_kelime")).toString();
    // setText does not emit textEdited, so this update is not written back to the record.
    if (edtYanlis->text() != y)
        edtYanlis->setText(y);
}

void TfrmRobot::showEvent(QShowEvent* event)
{
    AnaPencereRenginiAl(this);
    TBaseForm::showEvent(event);
    // Focus is set after the base show handling, so typing starts in "Doğru Kelime".
    edtDogru->setFocus(Qt::OtherFocusReason);
}

void TfrmRobot::Ac(QWidget* parent)
{
    // The dialog lives on the stack, so it is freed when Ac returns. If FormShow fails, the dialog
    // is not shown.
    TfrmRobot d(parent ? parent : mainWindowForDialogs());
    if (d.FormShow())
        ModalCalistir(d);
}
