#pragma once
#include <QHash>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

// Plays the user in tests. While one is installed, every dialog shown through ModalCalistir
// reaches respond() instead of exec():
// - messages (MesajGoster) are recorded with their kind and count as closed;
// - questions (OnayAl) are recorded and answered from the queue filled by answer(); a question
//   that finds the queue empty is a test fault: it is recorded in unexpectedQuestions(),
//   reported with a warning and answered "Hayır";
// - any other dialog goes to the handler registered for its objectName() or class name; the
//   handler works on the real widget and returns the dialog result. A dialog without handler is
//   recorded in unhandledDialogs() and rejected.
// In pass-through mode the real windows are shown (messages and questions are still recorded);
// a registered handler still wins over showing the window.
class DialogResponder {
public:
    struct Message {
        QString text;
        int kind = 0;
    };
    using Handler = std::function<int(QDialog&)>;

    DialogResponder() = default;
    virtual ~DialogResponder();   // uninstalls itself when still current
    DialogResponder(const DialogResponder&) = delete;
    DialogResponder& operator=(const DialogResponder&) = delete;

    // Not owned: the responder must outlive its installation.
    static void install(DialogResponder* responder);
    static void uninstall();
    static DialogResponder* current();

    // The script.
    void answer(bool yes);
    void onDialog(const QString& objectNameOrClass, Handler handler);
    void passThrough(bool on = true);
    bool isPassThrough() const { return m_passThrough; }

    // What happened, in order.
    const QList<Message>& messages() const { return m_messages; }
    QStringList messageTexts() const;
    const QStringList& questions() const { return m_questions; }
    const QStringList& unexpectedQuestions() const { return m_unexpected; }
    const QStringList& unhandledDialogs() const { return m_unhandled; }
    int pendingAnswers() const { return int(m_answers.size()); }

    // Empty when everything went by the script: no unexpected question, no unhandled dialog and
    // no answer left over; otherwise a readable list of what went wrong, for a test to assert.
    QString problems() const;

    // Forgets the records, the answers and the handlers.
    void clear();

    // Called by ModalCalistir for each dialog; returns the dialog result.
    virtual int respond(QDialog& dialog);

private:
    const Handler* handlerFor(const QDialog& dialog) const;

    QList<Message> m_messages;
    QStringList m_questions;
    QStringList m_unexpected;
    QStringList m_unhandled;
    QQueue<bool> m_answers;
    QHash<QString, Handler> m_handlers;
    bool m_passThrough = false;
};
