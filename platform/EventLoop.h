#pragma once

namespace platform {

// Hands control to the event loop once, so windows stay painted during long loops.
// Calls that come within a few milliseconds of the last hand-over return at once:
// a loop over thousands of rows then costs almost nothing while the window stays usable.
void yieldToEventLoop();

} // namespace platform
