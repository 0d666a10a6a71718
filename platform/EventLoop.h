#pragma once

#include <functional>

namespace platform {

// Hands control to the event loop once, so windows stay painted during long loops.
// Calls that come within a few milliseconds of the last hand-over return at once:
// a loop over thousands of rows then costs almost nothing while the window stays usable.
// The turn takes no user input: keys, clicks and close requests wait, in order, until the
// handler that hands over has returned, so none of them lands inside its change. Timers,
// sockets and painting run.
void yieldToEventLoop();

// Marks, while it lives, that the event loop turns inside a handler (a hand-over, a wait, a
// modal box): work that must not start inside another change waits until none is left.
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

// Runs the work now when no handler turns the event loop; otherwise once the last of them has
// returned to the main event loop, after work queued earlier.
void runOutsideHandlers(std::function<void()> work);

} // namespace platform
