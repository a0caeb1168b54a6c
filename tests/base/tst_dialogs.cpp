/*
 * Tests the program's dialog helpers in two ways: through DialogResponder, which records messages
 * and answers questions from a script, and through real modal windows. For the real windows, the
 * responder is set to passThrough and ModalDriver plays the user. ModalDriver's timer spots each
 * new active modal dialog inside the blocking call's event loop, runs the next queued action on
 * it, and lets the test read back what the action captured. Other tests cover the dimming hook set
 * with KarartmaAyarla, the calculator, key-help and about windows, window titles and flags, and
 * Turkish standard texts. cleanup uninstalls the responder, clears the hook and deletes main
 * windows after every test.
 */
#include "base/DialogResponder.h"
#include "base/Dialogs.h"
#include "base/TfrmAbout.h"
#include "base/TfrmCalculator.h"
#include "base/TfrmSorgu.h"
#include "base/TfrmTusBilgi.h"
#include "base/TfrmUyari.h"
#include "base/TurkceArayuz.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Plays the user on real modal windows: each queued action runs on the next modal dialog that
// appears, in order. Polling is bounded, and a window an action leaves open is rejected, so a
// broken window cannot hang the test.
class ModalDriver : public QObject {
public:
    using Action = std::function<void(QDialog&)>;

    // The 5 ms timer starts at construction. So the driver must exist before the call that opens
    // the modal window, whose event loop then fires tick. Actions run in list order.
    explicit ModalDriver(QList<Action> actions)
        : m_actions(std::move(actions))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalDriver::tick);
        m_timer.start(5);
    }

    // handled counts actions run; leftOpen lists the object names of dialogs the driver had to
    // reject itself.
    int handled() const { return m_handled; }
    QStringList leftOpen() const { return m_leftOpen; }

private:
    // Runs every 5 ms, also inside the nested loop of a modal call. After 2000 ticks (about 10 s)
    // or once the queue is empty, it stops polling. It then rejects whatever modal widget is still
    // active, recording its name so the test can fail instead of hanging.
    void tick()
    {
        if (++m_ticks > 2000 || m_actions.isEmpty()) {
            m_timer.stop();
            if (auto* w = QApplication::activeModalWidget()) {
                m_leftOpen << w->objectName();
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
            }
            return;
        }
        // Skips ticks with no visible modal dialog or with the one already handled, so one action
        // runs per window even though it stays up across many ticks. m_last is a QPointer, so it
        // reads null once that dialog is deleted.
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || d == m_last)
            return;
        m_last = d;
        const Action action = m_actions.takeFirst();
        ++m_handled;
        action(*d);
        // An action that leaves its dialog up is recorded and the dialog rejected, so the blocked
        // call returns. The null check covers actions whose dialog was deleted on closing.
        if (m_last && m_last->isVisible()) {
            m_leftOpen << m_last->objectName();
            m_last->reject();
        }
    }

    // Held by value, so destroying the driver at the end of a test also stops polling.
    QTimer m_timer;
    QList<Action> m_actions;
    QPointer<QDialog> m_last;
    QStringList m_leftOpen;
    int m_handled = 0;
    // Counts every tick, idle ones included, toward the 2000-tick limit.
    int m_ticks = 0;
};

template <class T>
T* child(QDialog& d, const char* name)
{
    // findChild searches all descendants by type and object name.
    return d.findChild<T*>(QLatin1String(name));
}

QString visibleIcons(QDialog& d)
{
    // Names are checked in a fixed order, and missing or hidden labels are skipped. So kind 0
    // gives "imgOlumlu", and a kind with no icon gives "", matching the "3 none" and "-1 none"
    // rows.
    QStringList shown;
    for (const char* name : {"imgOlumlu", "imgDikkat", "imgUyari"}) {
        if (auto* icon = child<QLabel>(d, name); icon && icon->isVisible())
            shown << QLatin1String(name);
    }
    return shown.join(QLatin1Char(','));
}

int liveWindows(const char* objectName)
{
    int n = 0;
    // topLevelWidgets includes hidden windows, so a count of 0 means the window object no longer
    // exists, not merely that it was closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == QLatin1String(objectName) ? 1 : 0;
    return n;
}

} // namespace

// QtTest runs the private slots in declaration order, after initTestCase and each followed by
// cleanup.
class tst_Dialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    // The test responder
    void responderRecordsMessagesAndAnswersQuestions();
    void questionWithoutScriptedAnswerIsRefusedAndReported();
    void otherDialogsGoToTheirHandlerOrAreRejected();

    // The real windows
    void onayAlRealWindow_data();
    void onayAlRealWindow();
    void mesajGosterShowsTheIconOfTheKind_data();
    void mesajGosterShowsTheIconOfTheKind();
    void longMessageScrollsAndCopiesWhole();
    void messageWindowKeepsTheFocusOnTamam();
    void twoMessagesShowOneAfterTheOther();
    void windowsCentreOnTheMainWindowOrTheScreen_data();
    void windowsCentreOnTheMainWindowOrTheScreen();

    // Dimming and window lifetime
    void dimmingSurroundsTheRealWindow();
    void nestedDialogsDimOnce();
    void failingDialogLiftsDimmingAndFreesTheWindow();

    // Fixed dialogs
    void keyHelpByUserKind_data();
    void keyHelpByUserKind();
    void calculator_data();
    void calculator();
    void calculatorClosesWithEscAndFreesItself();
    void aboutPicture();

    // Titles and kinds of the program's own windows, and Qt's standard texts in Turkish
    void titlesAndWindowKinds_data();
    void titlesAndWindowKinds();
    void standardTextsInTurkish();
};

// Kept global so the capture-less lambda below, which must convert to a plain QtMessageHandler
// pointer, can forward to it.
QtMessageHandler previousHandler = nullptr;

void tst_Dialogs::initTestCase()
{
    // The offscreen platform cannot raise stay-on-top windows and says so for every one of them.
    previousHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // Only the offscreen raise() warning is dropped. Every other message goes on to the
        // previous handler, which keeps QtTest's own handling, including the ignoreMessage
        // expectations used below.
        if (!text.contains(QLatin1String("does not support raise()")))
            previousHandler(type, context, text);
    });
}

void tst_Dialogs::cleanup()
{
    // Each test installs a responder on its stack, so it must not stay current past that test.
    DialogResponder::uninstall();
    // An empty function removes the dimming hook whose lambda captured a finished test's locals.
    KarartmaAyarla({});
    // The centring test allocates a main window and leaves it alive. Deleting it here keeps it
    // from becoming the parent of later dialogs.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w))
            delete w;
    }
}

void tst_Dialogs::responderRecordsMessagesAndAnswersQuestions()
{
    DialogResponder r;
    DialogResponder::install(&r);
    QCOMPARE(DialogResponder::current(), &r);

    // Answers queue in order: the first OnayAl gets true, the second false. MesajGoster records
    // text and kind even for 7, a kind with no icon.
    r.answer(true);
    r.answer(false);
    MesajGoster(QStringLiteral("birinci"), 1);
    const bool first = OnayAl(QStringLiteral("soru 1"));
    MesajGoster(QStringLiteral("ikinci"), 0);
    const bool second = OnayAl(QStringLiteral("soru 2"));
    MesajGoster(QStringLiteral("üçüncü"), 7);

    QVERIFY(first);
    QVERIFY(!second);
    QCOMPARE(r.messageTexts(), (QStringList{"birinci", "ikinci", "üçüncü"}));
    QCOMPARE(r.messages().at(0).kind, 1);
    QCOMPARE(r.messages().at(1).kind, 0);
    QCOMPARE(r.messages().at(2).kind, 7);
    QCOMPARE(r.questions(), (QStringList{"soru 1", "soru 2"}));
    QVERIFY2(r.problems().isEmpty(), qPrintable(r.problems()));
    // No window survives its call.
    QCOMPARE(liveWindows("TfrmUyari") + liveWindows("TfrmSorgu"), 0);

    // A leftover answer is a scripting fault too.
    r.answer(true);
    // Queueing an answer after every question was asked is reported through problems(), searched
    // here as text.
    QVERIFY(r.problems().contains(QLatin1String("not asked")));

    // clear drops both the recorded messages and any unused answers.
    r.clear();
    QVERIFY(r.messages().isEmpty());
    QCOMPARE(r.pendingAnswers(), 0);

    // After uninstall no responder is current, so later dialog calls no longer reach r.
    DialogResponder::uninstall();
    QCOMPARE(DialogResponder::current(), nullptr);
}

void tst_Dialogs::questionWithoutScriptedAnswerIsRefusedAndReported()
{
    DialogResponder r;
    DialogResponder::install(&r);
    r.answer(true);
    QVERIFY(OnayAl(QStringLiteral("beklenen")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("beklenmeyen")));
    QVERIFY(!OnayAl(QStringLiteral("beklenmeyen")));
    QCOMPARE(r.unexpectedQuestions(), QStringList{QStringLiteral("beklenmeyen")});
    QCOMPARE(r.questions(), (QStringList{"beklenen", "beklenmeyen"}));
    QVERIFY(r.problems().contains(QLatin1String("beklenmeyen")));
}

void tst_Dialogs::otherDialogsGoToTheirHandlerOrAreRejected()
{
    DialogResponder r;
    DialogResponder::install(&r);

    // By object name: the handler works on the real widget.
    QDialog named;
    named.setObjectName(QStringLiteral("TfrmDeneme"));
    auto* edit = new QLineEdit(&named);
    edit->setObjectName(QStringLiteral("edtAd"));
    r.onDialog(QStringLiteral("TfrmDeneme"), [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("edtAd"))->setText(QStringLiteral("dolu"));
        return int(QDialog::Accepted);
    });
    QCOMPARE(ModalCalistir(named), int(QDialog::Accepted));
    QCOMPARE(edit->text(), QStringLiteral("dolu"));

    // By class name, also for a subclass.
    TfrmTusBilgi help(false);
    // Clearing the object name leaves only the class name to match. Returning 5 shows any handler
    // value passes through, not just Accepted or Rejected.
    help.setObjectName(QString());
    int seen = 0;
    r.onDialog(QStringLiteral("TfrmTusBilgi"), [&seen](QDialog&) { ++seen; return 5; });
    QCOMPARE(ModalCalistir(help), 5);
    QCOMPARE(seen, 1);

    // No handler: recorded and rejected, never shown.
    QDialog unknown;
    unknown.setObjectName(QStringLiteral("TfrmBilinmeyen"));
    // A dialog with no handler must produce a warning naming it, be rejected and never become
    // visible.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("TfrmBilinmeyen")));
    QCOMPARE(ModalCalistir(unknown), int(QDialog::Rejected));
    QVERIFY(!unknown.isVisible());
    QCOMPARE(r.unhandledDialogs(), QStringList{QStringLiteral("TfrmBilinmeyen")});
}

void tst_Dialogs::onayAlRealWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Evet clicked") << "evet" << true;
    QTest::newRow("Enter takes the default Evet") << "enter" << true;
    QTest::newRow("Hayır clicked") << "hayir" << false;
    QTest::newRow("Esc") << "esc" << false;
    QTest::newRow("close button") << "close" << false;
}

void tst_Dialogs::onayAlRealWindow()
{
    QFETCH(QString, how);
    QFETCH(bool, expected);
    DialogResponder r;
    // passThrough makes the responder show the real TfrmSorgu while still recording the question.
    r.passThrough();
    DialogResponder::install(&r);

    QString caption, shownText;
    bool iconShown = false;
    ModalDriver driver({[&](QDialog& d) {
        // The title, text and icon are read inside the action, because the window is gone once
        // OnayAl returns.
        caption = d.windowTitle();
        shownText = child<QLabel>(d, "lblMesaj")->text();
        iconShown = child<QLabel>(d, "imgSorgu")->isVisible();
        // Keys go to the focused widget, or to the dialog if none has focus, so Enter and Esc
        // reach the dialog's default-button and reject handling.
        QWidget* focus = d.focusWidget() ? d.focusWidget() : &d;
        if (how == QLatin1String("evet"))
            QTest::mouseClick(child<QPushButton>(d, "btnEvet"), Qt::LeftButton);
        else if (how == QLatin1String("hayir"))
            QTest::mouseClick(child<QPushButton>(d, "btnHayir"), Qt::LeftButton);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(focus, Qt::Key_Return);
        else if (how == QLatin1String("esc"))
            QTest::keyClick(focus, Qt::Key_Escape);
        else
            d.close();
    }});

    const bool result = OnayAl(QStringLiteral("Sepet silinecektir,Eminmisiniz?"));
    QCOMPARE(driver.handled(), 1);
    QCOMPARE(driver.leftOpen(), QStringList());
    QCOMPARE(result, expected);
    QCOMPARE(caption, QStringLiteral("Onay"));
    QCOMPARE(shownText, QStringLiteral("Sepet silinecektir,Eminmisiniz?"));
    QVERIFY(iconShown);
    QCOMPARE(r.questions(), QStringList{QStringLiteral("Sepet silinecektir,Eminmisiniz?")});
    // No TfrmSorgu survives the call: the window is destroyed, not just hidden.
    QCOMPARE(liveWindows("TfrmSorgu"), 0);
}

void tst_Dialogs::mesajGosterShowsTheIconOfTheKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("icons");
    QTest::newRow("0 positive") << 0 << "imgOlumlu";
    QTest::newRow("1 attention") << 1 << "imgDikkat";
    QTest::newRow("2 warning") << 2 << "imgUyari";
    QTest::newRow("3 none") << 3 << "";
    QTest::newRow("-1 none") << -1 << "";
}

void tst_Dialogs::mesajGosterShowsTheIconOfTheKind()
{
    QFETCH(int, kind);
    QFETCH(QString, icons);
    DialogResponder r;
    r.passThrough();
    DialogResponder::install(&r);

    QString shown, text;
    bool stayOnTop = false;
    QSize size;
    ModalDriver driver({[&](QDialog& d) {
        shown = visibleIcons(d);
        text = child<QLabel>(d, "lblMesaj")->text();
        // Besides the icon, every kind must be stay-on-top and keep the client panel at 360×257.
        stayOnTop = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        size = child<QWidget>(d, "pnlIstemci")->size();
        QTest::mouseClick(child<QPushButton>(d, "btnTamam"), Qt::LeftButton);
    }});
    MesajGoster(QStringLiteral("Hata başarıyla gönderildi"), kind);

    QCOMPARE(driver.handled(), 1);
    QCOMPARE(driver.leftOpen(), QStringList());
    QCOMPARE(shown, icons);
    QCOMPARE(text, QStringLiteral("Hata başarıyla gönderildi"));
    QVERIFY(stayOnTop);
    QCOMPARE(size, QSize(360, 257));
    QCOMPARE(r.messages().size(), 1);
    QCOMPARE(r.messages().first().kind, kind);
}

void tst_Dialogs::longMessageScrollsAndCopiesWhole()
{
    DialogResponder r;
    r.passThrough();
    DialogResponder::install(&r);

    QString text;
    // Sixty numbered sentences ending in "SON" make a text too tall for the window; the last word
    // shows the copy kept the whole text.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("Satır %1 uzun bir hata açıklaması ").arg(i);
    text += QStringLiteral("SON");
    // The clipboard is preset, so a copy button that did nothing would leave "önceki" and fail the
    // last check.
    QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));

    int labelHeight = 0, neededHeight = 0, scrollRange = 0;
    ModalDriver driver({[&](QDialog& d) {
        auto* label = child<QLabel>(d, "lblMesaj");
        // If the label's grandparent is not a scroll area, the cast gives null and scrollRange
        // stays 0, failing the check below.
        auto* area = qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget());
        labelHeight = label->height();
        // heightForWidth at the label's current width gives the height its wrapped text needs.
        neededHeight = label->heightForWidth(label->width());
        scrollRange = area ? area->verticalScrollBar()->maximum() : 0;
        QTest::mouseClick(child<QToolButton>(d, "btnCopy"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "btnTamam"), Qt::LeftButton);
    }});
    MesajGoster(text, 1);

    QCOMPARE(driver.leftOpen(), QStringList());
    // The label is as tall as its wrapped text and the area can scroll to its end.
    QVERIFY2(labelHeight >= neededHeight, qPrintable(QStringLiteral("%1 < %2").arg(labelHeight).arg(neededHeight)));
    QVERIFY(scrollRange > 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

// No widget inside the top panel pnlUst may take focus, so focus stays on btnTamam and Enter
// closes the window.
void tst_Dialogs::messageWindowKeepsTheFocusOnTamam()
{
    DialogResponder r;
    r.passThrough();
    DialogResponder::install(&r);

    QStringList focusTakers;
    QString focused;
    ModalDriver driver({[&](QDialog& d) {
        auto* top = d.findChild<QWidget*>(QStringLiteral("pnlUst"));
        const auto inside = top->findChildren<QWidget*>();
        for (QWidget* w : inside) {
            if (w->focusPolicy() != Qt::NoFocus)
                focusTakers << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName();
        }
        focused = d.focusWidget() ? d.focusWidget()->objectName() : QString();
        // Enter closes the window through the default button.
        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Enter);
    }});
    MesajGoster(QStringLiteral("metin"), 0);

    QCOMPARE(driver.leftOpen(), QStringList());
    QCOMPARE(focusTakers, QStringList());
    QCOMPARE(focused, QStringLiteral("btnTamam"));
}

void tst_Dialogs::twoMessagesShowOneAfterTheOther()
{
    DialogResponder r;
    r.passThrough();
    DialogResponder::install(&r);

    QStringList seen;
    QList<int> windowsOpen;
    auto look = [&](QDialog& d) {
        seen << child<QLabel>(d, "lblMesaj")->text();
        windowsOpen << liveWindows("TfrmUyari");
        QTest::mouseClick(child<QPushButton>(d, "btnTamam"), Qt::LeftButton);
    };
    // Two actions for two calls in a row; each saw exactly one TfrmUyari alive, so the first
    // window was gone before the second opened.
    ModalDriver driver({look, look});
    MesajGoster(QStringLiteral("birinci"), 1);
    // The first call only returns once its window is closed.
    QCOMPARE(seen, QStringList{QStringLiteral("birinci")});
    MesajGoster(QStringLiteral("ikinci"), 1);

    QCOMPARE(driver.leftOpen(), QStringList());
    QCOMPARE(seen, (QStringList{"birinci", "ikinci"}));
    QCOMPARE(windowsOpen, (QList<int>{1, 1}));
    QCOMPARE(liveWindows("TfrmUyari"), 0);
}

void tst_Dialogs::windowsCentreOnTheMainWindowOrTheScreen_data()
{
    QTest::addColumn<bool>("withMainWindow");
    QTest::newRow("before the main window") << false;
    QTest::newRow("over the main window") << true;
}

void tst_Dialogs::windowsCentreOnTheMainWindowOrTheScreen()
{
    QFETCH(bool, withMainWindow);
    DialogResponder r;
    r.passThrough();
    DialogResponder::install(&r);

    // Without a main window the question must centre on the screen's available area; with one, on
    // its frame.
    QRect expected = QGuiApplication::primaryScreen()->availableGeometry();
    QMainWindow* main = nullptr;
    if (withMainWindow) {
        main = new QMainWindow;
        main->setGeometry(40, 60, 700, 500);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        expected = main->frameGeometry();
    }

    QWidget* parent = reinterpret_cast<QWidget*>(1);
    QPoint centre;
    ModalDriver driver({[&](QDialog& d) {
        parent = d.parentWidget();
        centre = d.frameGeometry().center();
        d.reject();
    }});
    OnayAl(QStringLiteral("soru"));

    QCOMPARE(driver.leftOpen(), QStringList());
    // The dialog's parent must be the main window when one exists, and nullptr otherwise.
    QCOMPARE(parent, main);
    // The centres may differ by at most 8 px in x plus y, allowing for frame rounding.
    QVERIFY2((centre - expected.center()).manhattanLength() <= 8,
             qPrintable(QStringLiteral("dialog centre %1,%2 vs %3,%4").arg(centre.x()).arg(centre.y())
                            .arg(expected.center().x()).arg(expected.center().y())));
}

void tst_Dialogs::dimmingSurroundsTheRealWindow()
{
    DialogResponder r;
    r.passThrough();
    DialogResponder::install(&r);

    QList<bool> calls;
    // The hook records each call; true should come before the window shows and false after it
    // closes.
    KarartmaAyarla([&calls](bool on) { calls << on; });
    QList<bool> whileShown;
    ModalDriver driver({[&](QDialog& d) {
        // This snapshot, taken while the window is up, shows dimming was switched on before and
        // not yet off.
        whileShown = calls;
        d.accept();
    }});
    MesajGoster(QStringLiteral("karartma"), 0);

    QCOMPARE(driver.handled(), 1);
    QCOMPARE(whileShown, QList<bool>{true});
    QCOMPARE(calls, (QList<bool>{true, false}));

    // Without a hook nothing is called.
    KarartmaAyarla({});
    ModalDriver again({[](QDialog& d) { d.accept(); }});
    MesajGoster(QStringLiteral("karartmasız"), 0);
    // With the hook cleared, the second message leaves the recorded calls unchanged.
    QCOMPARE(calls, (QList<bool>{true, false}));
}

void tst_Dialogs::nestedDialogsDimOnce()
{
    DialogResponder r;
    // No passThrough here: the responder handles the outer dialog by name and records the inner
    // message without windows.
    DialogResponder::install(&r);
    QList<bool> calls;
    KarartmaAyarla([&calls](bool on) { calls << on; });

    // A message shown from inside an open dialog must not lift the dimming of the outer one.
    QList<bool> afterInner;
    r.onDialog(QStringLiteral("TfrmDis"), [&](QDialog&) {
        MesajGoster(QStringLiteral("içteki"), 1);
        afterInner = calls;
        return int(QDialog::Accepted);
    });
    QDialog outer;
    outer.setObjectName(QStringLiteral("TfrmDis"));
    QCOMPARE(ModalCalistir(outer), int(QDialog::Accepted));

    // Inside the outer dialog, the inner message added no calls. Only the outermost dialog dims
    // and lifts, giving true then false once.
    QCOMPARE(afterInner, QList<bool>{true});
    QCOMPARE(calls, (QList<bool>{true, false}));
    QCOMPARE(r.messageTexts(), QStringList{QStringLiteral("içteki")});
}

void tst_Dialogs::failingDialogLiftsDimmingAndFreesTheWindow()
{
    DialogResponder r;
    DialogResponder::install(&r);
    QList<bool> calls;
    KarartmaAyarla([&calls](bool on) { calls << on; });

    QPointer<QDialog> window;
    bool reached = false;
    // The handler throws while the window exists, and the exception leaves MesajGoster unchanged.
    r.onDialog(QStringLiteral("TfrmUyari"), [&](QDialog& d) -> int {
        window = &d;
        reached = true;
        throw std::runtime_error("gösterilemedi");
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, MesajGoster(QStringLiteral("metin"), 1));
    QVERIFY(reached);
    // Even so, the window was deleted (the QPointer is null) and dimming was lifted with false.
    QVERIFY(window.isNull());
    QCOMPARE(calls, (QList<bool>{true, false}));

    // The next dialog dims again: the nesting count was not left behind.
    calls.clear();
    r.onDialog(QStringLiteral("TfrmUyari"), {});
    // A second message dims and lifts exactly once more, which it would not if the failed call had
    // left the nesting depth above zero.
    MesajGoster(QStringLiteral("sonraki"), 0);
    QCOMPARE(calls, (QList<bool>{true, false}));
}

void tst_Dialogs::keyHelpByUserKind_data()
{
    QTest::addColumn<bool>("personel");
    QTest::addColumn<int>("width");
    QTest::newRow("customer") << false << 235;
    QTest::newRow("staff") << true << 541;
}

void tst_Dialogs::keyHelpByUserKind()
{
    QFETCH(bool, personel);
    QFETCH(int, width);
    TfrmTusBilgi help(personel);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));

    QCOMPARE(help.windowTitle(), QStringLiteral("Tuş Bilgisi"));
    QCOMPARE(help.width(), width);
    QVERIFY(help.mmMusteri->isVisible());
    QCOMPARE(help.mmPlasiyer->isVisible(), personel);

    // Every line of both lists can be read without scrolling sideways or down.
    for (QPlainTextEdit* memo : {help.mmMusteri, help.mmPlasiyer}) {
        if (!memo->isVisible())
            continue;
        QVERIFY2(memo->horizontalScrollBar()->maximum() == 0, qPrintable(memo->objectName()));
        QVERIFY2(memo->verticalScrollBar()->maximum() == 0, qPrintable(memo->objectName()));
        QVERIFY(memo->isReadOnly());
        // Entries are separated by blank lines.
        const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
        // At least nine lines, the second one empty as a separator, and no trailing empty line at
        // the end.
        QVERIFY(lines.size() >= 9);
        QVERIFY(lines.at(1).isEmpty());
        QVERIFY(!lines.last().isEmpty());
    }
    QVERIFY(help.mmPlasiyer->toPlainText().contains(QStringLiteral("Tüm Plasiyer Açık Sepet\n")));
}

void tst_Dialogs::calculator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("display");
    // '*' and '/' stand for × and ÷; typed on the keyboard and clicked on the buttons alike.
    QTest::newRow("decimal comma") << "12,5*2=" << "25";
    QTest::newRow("left to right") << "1+2*3=" << "9";
    QTest::newRow("negative result") << "5-8=" << "-3";
    QTest::newRow("fraction shown with comma") << "7/2=" << "3,5";
    QTest::newRow("binary rounding hidden") << "0,1+0,2=" << "0,3";
    QTest::newRow("operator replaced") << "6+*3=" << "18";
    QTest::newRow("trailing comma") << "4,+1=" << "5";
    QTest::newRow("clear") << "9+9C2+3=" << "5";
    QTest::newRow("division by zero") << "7/0=" << "Sıfıra bölünemez";
    QTest::newRow("fresh start after error") << "7/0=4+1=" << "5";
}

void tst_Dialogs::calculator()
{
    QFETCH(QString, input);
    QFETCH(QString, display);
    const QHash<QChar, const char*> buttons = {
        {'+', "plus"}, {'-', "minus"}, {'*', "times"}, {'/', "divide"},
        {'=', "equals"}, {',', "comma"}, {'C', "clear"}};

    // Each input runs twice, on a fresh calculator: first by clicking buttons, then by typing,
    // with '=' sent as Return.
    for (bool keyboard : {false, true}) {
        QPointer<TfrmCalculator> calc = new TfrmCalculator;
        calc->show();
        QVERIFY(QTest::qWaitForWindowExposed(calc));
        QCOMPARE(calc->windowTitle(), QStringLiteral("Hesap Makinası"));
        QCOMPARE(calc->findChild<QWidget*>(QStringLiteral("pnlIstemci"))->size(), QSize(316, 317));
        for (QChar c : input) {
            if (keyboard) {
                if (c == QLatin1Char('='))
                    QTest::keyClick(calc, Qt::Key_Return);
                else
                    QTest::keyClicks(calc, QString(c));
            } else {
                // Digit buttons are named "digit" plus the digit, e.g. '7' becomes "digit7". Other
                // characters go through the buttons table.
                const QByteArray name = c.isDigit() ? "digit" + QByteArray(1, char(c.unicode()))
                                                    : QByteArray(buttons.value(c));
                auto* b = calc->findChild<QPushButton*>(QLatin1String(name));
                QVERIFY2(b, name.constData());
                QTest::mouseClick(b, Qt::LeftButton);
            }
        }
        QVERIFY2(calc->displayText() == display,
                 qPrintable(QStringLiteral("%1 via %2: %3").arg(input, keyboard ? "keys" : "buttons",
                                                                calc->displayText())));
        // The public displayText and the display line edit must both show the result.
        QCOMPARE(calc->findChild<QLineEdit*>(QStringLiteral("display"))->text(), display);
        // Nothing else owns this calculator, so it is freed before the next pass.
        delete calc;
    }
}

// Run modally, the calculator must be stay-on-top and close on Esc, even mid-calculation. It must
// also free itself on closing.
void tst_Dialogs::calculatorClosesWithEscAndFreesItself()
{
    DialogResponder r;
    r.passThrough();
    DialogResponder::install(&r);

    QPointer<TfrmCalculator> calc = new TfrmCalculator;
    bool onTop = false;
    ModalDriver driver({[&](QDialog& d) {
        onTop = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::keyClicks(&d, QStringLiteral("3+4"));
        QTest::keyClick(&d, Qt::Key_Escape);
    }});
    ModalCalistir(*calc);

    QCOMPARE(driver.leftOpen(), QStringList());
    QVERIFY(onTop);
    // Deferred deletes only run from the event loop, so they are flushed here before the QPointer
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(calc.isNull());
}

void tst_Dialogs::aboutPicture()
{
    // The picture must be 572×485. Sampling every 7th pixel in both directions must find more than
    // ten distinct colours.
    TfrmAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Zavro Yazılım"));
    const QPixmap picture = about.imgResim->pixmap();
    QCOMPARE(picture.size(), QSize(572, 485));
    // Drawn, not an empty canvas: the picture has more than a couple of colours.
    const QImage image = picture.toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() > 10);
    QCOMPARE(about.btnTamam->text(), QStringLiteral("Tamam"));
}

void tst_Dialogs::titlesAndWindowKinds_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");

    QTest::newRow("olumlu mesaj") << "uyari0" << "Bilgi";
    QTest::newRow("dikkat mesajı") << "uyari1" << "Dikkat";
    QTest::newRow("uyarı mesajı") << "uyari2" << "Uyarı";
    QTest::newRow("ikonsuz mesaj") << "uyari7" << "Mesaj";
    QTest::newRow("soru") << "sorgu" << "Onay";
    QTest::newRow("hesap makinası") << "calc" << "Hesap Makinası";
    QTest::newRow("tuş bilgisi") << "tus" << "Tuş Bilgisi";
    QTest::newRow("hakkında") << "about" << "Zavro Yazılım";
}

// Each window names itself (an untitled one shows the program file's name in the window
// manager's bar) and is a tool window with only a close button: no minimise, no maximise.
void tst_Dialogs::titlesAndWindowKinds()
{
    QFETCH(QString, window);
    QFETCH(QString, title);

    std::unique_ptr<QDialog> d;
    if (window.startsWith(QLatin1String("uyari"))) {
        auto* u = new TfrmUyari;
        u->setMesaj(QStringLiteral("metin"), window.right(1).toInt());
        d.reset(u);
    } else if (window == QLatin1String("sorgu")) {
        d.reset(new TfrmSorgu);
    } else if (window == QLatin1String("calc")) {
        d.reset(new TfrmCalculator);
        // The unique_ptr owns the calculator. Its delete-on-close is switched off so the
        // close-button click below does not delete it a second time.
        d->setAttribute(Qt::WA_DeleteOnClose, false);
    } else if (window == QLatin1String("tus")) {
        d.reset(new TfrmTusBilgi(true));
    } else {
        d.reset(new TfrmAbout);
    }
    QCOMPARE(d->windowTitle(), title);
    const Qt::WindowFlags f = d->windowFlags();
    // WindowType_Mask keeps only the window-type bits, which must be exactly Tool.
    QCOMPARE(f & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
    // Each draws its own caption: the title and a close button, nothing a window manager could
    // add to.
    QVERIFY(f.testFlag(Qt::FramelessWindowHint));
    QVERIFY(f.testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(d->findChild<QLabel*>(QStringLiteral("lblBaslik"))->text(), title);
    auto* kapat = d->findChild<QToolButton*>(QStringLiteral("btnKapat"));
    QVERIFY(kapat);
    // The window's own close button must hide it and leave the result Rejected.
    d->show();
    kapat->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
}

// The file dialogs, standard buttons and edit menus speak Turkish once the program has set up
// its translations (Qt's own catalogue, installed with the program's packages).
void tst_Dialogs::standardTextsInTurkish()
{
    // Before setup, translate returns the English source text unchanged. After TurkceArayuzKur
    // succeeds, Qt's catalogue gives the Turkish texts and the default locale is Turkish.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QVERIFY(TurkceArayuzKur(*QCoreApplication::instance()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("İptal"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Kaydet"));
    const QString bak = QCoreApplication::translate("QFileDialog", "Look in:");
    QVERIFY2(bak != QLatin1String("Look in:"), qPrintable(bak));
    QCOMPARE(QLocale().language(), QLocale::Turkish);
}

QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
