#pragma once

#include <functional>

// One change at a time.
//
// Some handlers turn the event loop before they return: an intake and a run while they wait for
// the PDF worker or for InDesign, a modal box, the open-file dialog, a drag of rows, the update
// check. A "turn" here is one such pass of the event loop inside a handler. What may arrive
// during a turn, and what becomes of it:
//
// - Keys and clicks: held in the window system's queue, in order, until the handler has
//   returned; then they run as if typed at that moment (yieldToEventLoop, HandlerTurns). A run
//   takes them just before its outcome box, with the list still held, so that list edits are
//   refused there rather than lost behind the box (Window1::takeInputHeldDuringJob). A modal
//   box takes input for itself only.
// - A close request or 終了 (Ctrl+Q closes the main window): input, so held like a click. When
//   it comes while work holds the page list, the window stays until the work and its outcome
//   are over and the program quits then; when a launch's documents wait to be listed, it is
//   refused and the window stays up for them (Window1::eventFilter).
// - A launch's documents: the socket is read during turns; the documents are counted as
//   waiting before the launch hears that they were taken, and are listed once no handler turns
//   the loop, after the input held meanwhile, as one intake (LocalSocketSingleInstance,
//   startup::OpenHandedOverDocuments, queueOutsideHandlers). Once the main window has closed
//   for good no launch is answered, and each opens a window of its own (Window1::Event_Close).
//   Work queued so takes the held input first, at the top of the event loop, where no change
//   is under way.
// - A drop from another program: not input to Qt, so it is handled inside the turn. When list
//   work is under way the page list's guard queues the drop's intake behind it; otherwise the
//   intake runs there, inside the wait (PageListGuard, Window1::ListBox1_DropObject).
// - PDF worker answers: read by whichever call waits, for every busy worker at once, each held
//   to its own time and memory limits (pdfworker::PdfWorker).
// - Timers and paints: run in the turn, so the window stays painted and time limits hold.

namespace platform {

// Turns the event loop once, so windows stay painted during long loops. Calls that come within
// a few milliseconds of the last turn return at once: a loop over thousands of rows then costs
// almost nothing while the window stays usable. The turn takes no user input: keys, clicks and
// close requests wait, in order, until the handler that yields has returned, so none of them
// lands inside its change. Timers, sockets and painting run.
void yieldToEventLoop();

// Marks, while it lives, that the event loop turns inside a handler (a yield, a wait, a modal
// box): work that must not start inside another change waits until none is left.
class HandlerTurns {
public:
    HandlerTurns();
    ~HandlerTurns();
    HandlerTurns(const HandlerTurns &) = delete;
    HandlerTurns &operator=(const HandlerTurns &) = delete;
};

[[nodiscard]] bool turningInsideHandler();

// Has the event loop read the window system's queue at its next turn, held input included.
void wakeEventLoop();

// Runs the work now when no handler turns the event loop and no work waits; otherwise as
// queueOutsideHandlers does.
void runOutsideHandlers(std::function<void()> work);

// Runs the work from the event loop, never at once: once no handler turns it, after the input
// that the turns held back and after work queued earlier.
void queueOutsideHandlers(std::function<void()> work);

} // namespace platform
