#pragma once
#include <QString>
#include <exception>
#include <functional>

class QDialog;
class QWidget;

// Every message and question of the program goes through MesajGoster / OnayAl, and every modal
// dialog through ModalCalistir, so that screen dimming and the test responder see all of them.

// Kinds of MesajGoster; any other value shows the text without an icon.
enum MesajTuru : int { mtOlumlu = 0, mtDikkat = 1, mtUyari = 2 };

// Shows the text in the message window (kind 0 positive, 1 attention, 2 warning) and returns
// when the user has closed it. Works before the main window exists (then centred on the screen).
void MesajGoster(const QString& text, int kind);

// Asks a yes/no question; true exactly when the user answered "Evet". Esc, "Hayır" and the
// window's close button give false.
bool OnayAl(const QString& text);

// Shows a dialog modally and returns its result. With a test responder installed the responder
// plays the user instead. A dialog with Qt::WA_DeleteOnClose may be gone when this returns.
int ModalCalistir(QDialog& dialog);

// How many dialogs shown through ModalCalistir are open now (nested ones counted).
int ModalDerinligi();

// The screen-dimming hook, installed by the main window: called with true before the first of
// (possibly nested) modal dialogs is shown and with false after the last one has closed, also
// when an exception ends the dialog. An empty function removes the hook.
void KarartmaAyarla(std::function<void(bool on)> hook);

// The window dialogs are centred on: the visible main window, or none before it is shown.
QWidget* mainWindowForDialogs();

// Gives a dialog the background colour of the window it belongs to (its parent's window, else
// the main window); nothing without one.
void AnaPencereRenginiAl(QWidget* pencere);

// ---- failed operations ----

// What the user reads about an error: for a database error what happened, in Turkish; for any
// other error its own text.
QString HataMetni(const std::exception& e);

// True when the error means that the company database can no longer be reached.
bool BaglantiKoptuMu(const std::exception& e);

// Tells the user that an operation failed: onEk + HataMetni(e) as an attention message, and the
// technical text goes to the error log. A lost connection does not show that message: it takes
// the one road of a lost server instead (the connection re-check, which says "Ana Makina ile
// bağlantı koptu..." and ends the program). Returns false when the program is ending, so the
// caller should not go on with the operation.
bool HataGoster(const QString& onEk, const std::exception& e);

// Installed by the global error handler: the lost-server road (true when the connection is
// back) and where an error's technical text is recorded. Empty functions remove them.
void HataYoluAyarla(std::function<bool()> baglantiKoptu,
                    std::function<void(const QString& sinif, const QString& teknik)> kaydet);
