/*
 * Shows every message, question and modal dialog of the program, and reports failed operations to
 * the user. ModalCalistir wraps each dialog in a DimmingScope, which counts nested dialogs in
 * modalDepth and calls the installed dimming hook only when the outermost one opens and closes. If
 * a test responder is current, it answers in place of exec(). MesajGoster and OnayAl build a form
 * parented to the visible main window; without a widget application they only log the text.
 * HataGoster works on copies of the installed hooks: it records the technical text, lets a lost
 * connection take the lost-server road, and otherwise shows an attention message.
 */
#include "base/Dialogs.h"

#include "base/DbError.h"
#include "base/DialogResponder.h"
#include "base/TfrmSorgu.h"
#include "base/TfrmUyari.h"

#include <QApplication>
#include <QDebug>
#include <QMainWindow>
#include <QPointer>
#include <QScopeGuard>

namespace {

// A function-local static is built on first use, so it exists whatever the static initialisation
// order. KarartmaAyarla replaces it and DimmingScope::notify reads it.
std::function<void(bool)>& dimmingHook()
{
    static std::function<void(bool)> hook;
    return hook;
}

// Counts the DimmingScope objects alive now; ModalDerinligi reports it.
int modalDepth = 0;

struct HataYolu {
    std::function<bool()> baglantiKoptu;
    std::function<void(const QString&, const QString&)> kaydet;
};
HataYolu& hataYolu()
{
    static HataYolu yol;
    return yol;
}

// Dims the screen for the outermost modal dialog only: a message opened from inside a dialog
// must not lift the dimming while the outer dialog is still open.
class DimmingScope {
public:
    DimmingScope()
    {
        // The post-increment compares the old value, so only the step from 0 to 1 dims. If the
        // hook throws, the count is put back, because a constructor that throws never runs its
        // destructor.
        if (modalDepth++ == 0) {
            try {
                notify(true);
            } catch (...) {
                --modalDepth;
                throw;
            }
        }
    }
    ~DimmingScope()
    {
        // A destructor must not throw, so hook failures here are only logged.
        if (--modalDepth == 0) {
            try {
                notify(false);
            } catch (const std::exception& e) {
                qWarning() << "screen dimming could not be removed:" << e.what();
            } catch (...) {
                qWarning() << "screen dimming could not be removed";
            }
        }
    }
    DimmingScope(const DimmingScope&) = delete;
    DimmingScope& operator=(const DimmingScope&) = delete;

private:
    static void notify(bool on)
    {
        // A copy, so that a hook replacing itself while running stays alive.
        const auto hook = dimmingHook();
        if (hook)
            hook(on);
    }
};

bool haveWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

QWidget* mainWindowForDialogs()
{
    if (!haveWidgets())
        return nullptr;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        // The first visible QMainWindow in topLevelWidgets() order wins. A hidden one gives null,
        // so a dialog then opens without a parent.
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    }
    return nullptr;
}

void AnaPencereRenginiAl(QWidget* pencere)
{
    // For a dialog parented to a child widget, the colour comes from that widget's top-level
    // window.
    QWidget* ana = pencere->parentWidget() ? pencere->parentWidget()->window() : mainWindowForDialogs();
    // ana equals pencere when pencere has no parent and is itself the visible main window.
    if (!ana || ana == pencere)
        return;
    QPalette p = pencere->palette();
    p.setColor(QPalette::Window, ana->palette().color(QPalette::Window));
    pencere->setPalette(p);
    pencere->setAutoFillBackground(true);
}

void KarartmaAyarla(std::function<void(bool on)> hook)
{
    dimmingHook() = std::move(hook);
}

int ModalCalistir(QDialog& dialog)
{
    // The scope is built before the responder check, so responder-played dialogs also dim and
    // count in the depth. It is released on return and on exceptions.
    DimmingScope dim;
    if (DialogResponder* responder = DialogResponder::current())
        return responder->respond(dialog);
    return dialog.exec();
}

int ModalDerinligi()
{
    return modalDepth;
}

void MesajGoster(const QString& text, int kind)
{
    if (!haveWidgets()) {
        // Nothing can be shown without a widget application; at least keep the text.
        qWarning().noquote() << text;
        return;
    }
    // A QPointer, because the window dies with its parent should the main window go first.
    QPointer<TfrmUyari> form = new TfrmUyari(mainWindowForDialogs());
    // The guard deletes the form on every exit, exceptions included. If the parent already deleted
    // it, the QPointer is null and the delete does nothing.
    const auto release = qScopeGuard([&form] { delete form.data(); });
    form->setMesaj(text, kind);
    ModalCalistir(*form);
}

bool OnayAl(const QString& text)
{
    if (!haveWidgets()) {
        qWarning().noquote() << text;
        return false;
    }
    QPointer<TfrmSorgu> form = new TfrmSorgu(mainWindowForDialogs());
    const auto release = qScopeGuard([&form] { delete form.data(); });
    form->setMesaj(text);
    // Only Accepted counts as yes; every other result gives false.
    return ModalCalistir(*form) == QDialog::Accepted;
}

QString HataMetni(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->userText();
    return QString::fromUtf8(e.what());
}

bool BaglantiKoptuMu(const std::exception& e)
{
    // Any one of the three signs is enough: the flag, the cause, or the wording of the message.
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->connectionLost() || db->cause() == DbError::Cause::Lost || DbError::saysConnectionLost(db->message());
    return DbError::saysConnectionLost(QString::fromUtf8(e.what()));
}

void HataYoluAyarla(std::function<bool()> baglantiKoptu, std::function<void(const QString&, const QString&)> kaydet)
{
    hataYolu() = {std::move(baglantiKoptu), std::move(kaydet)};
}

bool HataGoster(const QString& onEk, const std::exception& e)
{
    // Copies: the road may end the program and replace the hooks while it runs.
    const HataYolu yol = hataYolu();
    const auto* db = dynamic_cast<const DbError*>(&e);
    // The technical text is recorded before the outcome is decided, under the class name "DbError"
    // or "Hata".
    if (yol.kaydet)
        yol.kaydet(db ? QStringLiteral("DbError") : QStringLiteral("Hata"), db ? db->message() : QString::fromUtf8(e.what()));
    // The road is only asked when the connection is lost. Without an installed road, a lost
    // connection still shows the normal message.
    if (BaglantiKoptuMu(e) && yol.baglantiKoptu && !yol.baglantiKoptu())
        return false;
    MesajGoster(onEk + HataMetni(e), mtDikkat);
    return true;
}
