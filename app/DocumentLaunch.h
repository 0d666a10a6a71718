#pragma once

#include <QString>
#include <QStringList>

// Documents opened with the application from the desktop: those named on the command line of
// the launch that starts the program, and those that later launches hand over to it. Each one
// becomes an open-document event of the application object, from the event loop, once the
// start-up has finished.
namespace startup {

// The documents named by the arguments (the program's name not included), as absolute paths;
// a file URL, as desktops pass them, becomes its path. Nothing is checked here.
[[nodiscard]] QStringList documentPaths(const QStringList &arguments,
                                        const QString &workingDirectory);

// Opens the documents one after another as open-document events; before the start-up has
// finished they wait for it. A later launch's documents also bring the main window forward.
void OpenDocuments(const QStringList &absolutePaths);
void OpenHandedOverDocuments(const QStringList &absolutePaths);

// The start-up has finished: documents that waited for it are opened from the event loop.
void DocumentsMayOpen();

} // namespace startup
