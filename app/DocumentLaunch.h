#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class SingleInstance;
}

// Documents opened with the application from the desktop: those named on the command line of
// the launch that starts the program, and those that later launches hand over to it. Each one
// becomes an open-document event of the application object, from the event loop, once the
// start-up has finished.
namespace startup {

// The documents named by the arguments (the program's name not included), as absolute paths;
// a file URL, as desktops pass them, becomes its path. Nothing is checked here.
[[nodiscard]] QStringList documentPaths(const QStringList &arguments,
                                        const QString &workingDirectory);

// Opens the documents one after another as open-document events, as one intake of the page
// list, from the event loop: before the start-up has finished, and while a handler turns the
// event loop, they wait. A later launch's documents also bring the main window forward; they
// are only queued here, before the launch is answered.
void OpenDocuments(const QStringList &absolutePaths);
void OpenHandedOverDocuments(const QStringList &absolutePaths);

// A launch was told that its documents were taken and they are not listed yet: the main window
// must stay up for them.
[[nodiscard]] bool HandedOverDocumentsWaiting();
// Queues, now, the documents that launches have sent and that were not yet read: a launch that
// waited in vain for its answer counts them as taken.
void TakeWhatLaunchesSent();

// The running instance through which later launches hand documents over, and the end of
// that: a program that is going away takes no more documents, so that none is lost.
void TakeHandOversFrom(platform::SingleInstance &instance);
void StopTakingHandOvers();

// The start-up has finished: documents that waited for it are opened from the event loop.
void DocumentsMayOpen();

} // namespace startup
