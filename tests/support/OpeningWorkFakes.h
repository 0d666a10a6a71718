#pragma once

#include "tests/support/Recorders.h"
#include "tests/support/ScriptingRecorder.h"

// Everything outside the program that the main window's opening work reaches, replaced while
// this lives: message boxes are noted, scripts and the version query are answered by the
// recorder, and the update check goes to a closed port on this machine, so it fails at once.
// Unless told not to, an application object is registered when there is none, for the
// version numbers.
// Registers an application object when there is none and points the update check at a closed
// port on this machine, so that the opening work of a window made in a test ends at once.
// Until update::setEndpoint(std::nullopt), every update check fails at once.
void prepareQuietOpeningWork();

class OpeningWorkFakes {
public:
    explicit OpeningWorkFakes(bool registerApplication = true);
    ~OpeningWorkFakes();
    OpeningWorkFakes(const OpeningWorkFakes &) = delete;
    OpeningWorkFakes &operator=(const OpeningWorkFakes &) = delete;

    MessageRecorder messages;
    ScriptingRecorder scripting;
};
