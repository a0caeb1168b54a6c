#pragma once
#include "TBaseForm.h"

class Grid;
class QLineEdit;

// "Robot Kelime Kayıtları": the search robot's keywords, a correct word with the wrong forms
// users type for it. Words are kept in upper case with the Turkish letters folded, and a word is
// found however it was typed ("ŞAFT" finds "SAFT"), so no word is stored twice.
class TfrmRobot : public TBaseForm {
    Q_OBJECT
public:
    explicit TfrmRobot(QWidget* parent = nullptr);

    // Opens the editor modally and frees it afterwards.
    static void Ac(QWidget* parent);

    // The stored form of a typed word: Turkish upper case, then "İ", "Ğ", "Ş", "ı", "Ç", "Ö",
    // "Ü" replaced by "I", "G", "S", "I", "C", "O", "U"; surrounding blanks dropped.
    static QString Katla(const QString& metin);

    // The show handler: the list, the record query without a record, a new record.
    bool FormShow();
    // Leaving "Doğru Kelime": the stored record of the word becomes the edited one, or a new
    // record takes the word.
    void edtDogruExit();
    // Double click on the list: the clicked record is loaded.
    void grdRobotDblClick();

    QLineEdit* edtDogru;
    QLineEdit* edtYanlis;
    Grid* grdRobot;

protected:
    bool kaydetOncesi() override;
    void kaydetSonrasi() override;
    void vazgecSonrasi() override;
    bool silOncesi() override;
    void silSonrasi() override;
    void kayitDegisti() override;
    void showEvent(QShowEvent* event) override;

private:
    void listeyiAc();
    void bostaBirak();
    // The stored key of the word, 0 when none.
    static qint64 kelimeAnahtari(const QString& katlanmis);
};
