#pragma once
#include <QtGlobal>
#include <functional>

// Rules shared by every timer that polls the server.
//
// A poll never opens a modal window over another one: while any modal window is open (a message,
// a question, a notification, a dialog of the user's own work) a poll that would show one leaves
// it for its next tick. Nested modal loops would otherwise stack pop-ups behind the user's dialog
// and close them in the wrong order.
//
// Intervals that come from the company settings may be 0 or negative; a timer started with such
// a value would spin, so they are raised to a floor that fits the poll.
namespace YoklamaKorumasi {

// True while a modal window is open: one shown through ModalCalistir (also when a test responder
// plays it) or any other application-modal widget.
bool modalPencereAcik();

// Runs `goster` (which opens the modal window) unless a modal window is already open.
// Returns whether it ran; when it did not, the caller keeps its data for the next tick.
bool modalGoster(const std::function<void()>& goster);

// A settings-derived interval in milliseconds, never below `tabanMs` (itself at least 1) and
// never beyond what a timer accepts.
int aralik(qint64 ms, int tabanMs);

// Same for a setting given in seconds.
int saniyeAraligi(qint64 saniye, int tabanMs);

} // namespace YoklamaKorumasi
