#include "base/DialogResponder.h"

#include "base/TfrmSorgu.h"
#include "base/TfrmUyari.h"

#include <QDebug>
#include <QDialog>

namespace {
// The one installed responder; it is not owned, and install() simply replaces it.
DialogResponder* installed = nullptr;
}

DialogResponder::~DialogResponder()
{
    // A responder that is not the current one leaves the installed pointer alone.
    if (installed == this)
        installed = nullptr;
}

void DialogResponder::install(DialogResponder* responder)
{
    installed = responder;
}

void DialogResponder::uninstall()
{
    installed = nullptr;
}

DialogResponder* DialogResponder::current()
{
    return installed;
}

void DialogResponder::answer(bool yes)
{
    m_answers.enqueue(yes);
}

void DialogResponder::onDialog(const QString& objectNameOrClass, Handler handler)
{
    // Passing an empty handler removes the registration for that name.
    if (handler)
        m_handlers.insert(objectNameOrClass, std::move(handler));
    else
        m_handlers.remove(objectNameOrClass);
}

void DialogResponder::passThrough(bool on)
{
    m_passThrough = on;
}

QStringList DialogResponder::messageTexts() const
{
    QStringList texts;
    for (const Message& m : m_messages)
        texts << m.text;
    return texts;
}

QString DialogResponder::problems() const
{
    QStringList lines;
    for (const QString& q : m_unexpected)
        lines << QStringLiteral("unexpected question: %1").arg(q);
    for (const QString& d : m_unhandled)
        lines << QStringLiteral("dialog without handler: %1").arg(d);
    if (!m_answers.isEmpty())
        lines << QStringLiteral("%1 answer(s) not asked for").arg(m_answers.size());
    return lines.join(QLatin1Char('\n'));
}

void DialogResponder::clear()
{
    m_messages.clear();
    m_questions.clear();
    m_unexpected.clear();
    m_unhandled.clear();
    m_answers.clear();
    // Pass-through mode is left as it is.
    m_handlers.clear();
}

const DialogResponder::Handler* DialogResponder::handlerFor(const QDialog& dialog) const
{
    // The objectName is tried first, then the class names from the most derived class up to
    // QDialog: a TfrmSorgu without a name tries "TfrmSorgu", then each base class through
    // "QDialog", and never QWidget.
    const QString name = dialog.objectName();
    if (!name.isEmpty()) {
        auto it = m_handlers.constFind(name);
        if (it != m_handlers.constEnd())
            return &it.value();
    }
    for (const QMetaObject* mo = dialog.metaObject(); mo; mo = mo->superClass()) {
        auto it = m_handlers.constFind(QString::fromLatin1(mo->className()));
        if (it != m_handlers.constEnd())
            return &it.value();
        if (mo == &QDialog::staticMetaObject)
            break;
    }
    return nullptr;
}

int DialogResponder::respond(QDialog& dialog)
{
    // Recording happens before the handler is chosen, so messages and questions are also recorded
    // when a handler or the real window answers them.
    auto* message = qobject_cast<TfrmUyari*>(&dialog);
    auto* question = qobject_cast<TfrmSorgu*>(&dialog);
    if (message)
        m_messages.append({message->mesaj(), message->tur()});
    if (question)
        m_questions.append(question->mesaj());

    if (const Handler* handler = handlerFor(dialog)) {
        // A copy: the handler may register or remove handlers while it runs.
        const Handler run = *handler;
        return run(dialog);
    }
    if (m_passThrough)
        return dialog.exec();

    // A message needs no choice from the user and counts as closed with Accepted.
    if (message) {
        dialog.setResult(QDialog::Accepted);
        return QDialog::Accepted;
    }
    if (question) {
        if (m_answers.isEmpty()) {
            m_unexpected.append(question->mesaj());
            qWarning().noquote() << "DialogResponder: question without scripted answer:" << question->mesaj();
            dialog.setResult(QDialog::Rejected);
            return QDialog::Rejected;
        }
        // Answers are used in the order answer() queued them: true accepts and false rejects.
        const int result = m_answers.dequeue() ? QDialog::Accepted : QDialog::Rejected;
        dialog.setResult(result);
        return result;
    }
    // The objectName is reported when there is one, otherwise the class name.
    const QString name = dialog.objectName().isEmpty()
        ? QString::fromLatin1(dialog.metaObject()->className())
        : dialog.objectName();
    m_unhandled.append(name);
    qWarning().noquote() << "DialogResponder: no handler for dialog" << name;
    dialog.setResult(QDialog::Rejected);
    return QDialog::Rejected;
}
