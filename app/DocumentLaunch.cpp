#include "app/DocumentLaunch.h"

#include "app/Class1.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "platform/EventLoop.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <utility>
#include <vector>

namespace startup {

namespace {

struct Gate {
    bool open = false;
    std::vector<std::function<void()>> waiting;
    platform::SingleInstance *instance = nullptr;
    // Launches told that their documents were taken, whose documents are not listed yet.
    int handOversUnlisted = 0;
};

Gate &gate()
{
    static Gate documents;
    return documents;
}

// One launch's documents are one intake. Each open-document event queues behind the list's
// work, and this work holds the list while it hands them all over, so another launch's
// documents cannot come between them; listed runs once the last of them has been taken in.
void openNow(const QStringList &absolutePaths, std::function<void()> listed = {})
{
    PDFAnalyze::PageListGuard &guard = ::Window1().ListBox1().guard();
    guard.run(
        [absolutePaths, listed = std::move(listed), &guard] {
            for (const QString &path : absolutePaths)
                App().Event_OpenDocument(QFileInfo(path));
            if (listed)
                guard.run(listed, PDFAnalyze::PageListGuard::WhenBusy::Queue);
        },
        PDFAnalyze::PageListGuard::WhenBusy::Queue);
}

void bringWindowForward()
{
    QMainWindow &window = ::Window1().qtWindow();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

// Documents are opened from the event loop once the start-up has finished and no handler
// turns the loop: one that arrives during a wait or a modal box would otherwise start its
// intake inside it.
void whenStarted(std::function<void()> work)
{
    if (gate().open)
        platform::queueOutsideHandlers(std::move(work));
    else
        gate().waiting.push_back(std::move(work));
}

} // namespace

QStringList documentPaths(const QStringList &arguments, const QString &workingDirectory)
{
    QStringList paths;
    const QDir base(workingDirectory);
    for (const QString &argument : arguments) {
        if (argument.isEmpty())
            continue;
        QString path = argument;
        if (argument.startsWith(QStringLiteral("file:"))) {
            if (const QUrl url(argument); url.isLocalFile())
                path = url.toLocalFile();
        }
        // Not cleaned or resolved: a link keeps its own path, as the desktop gave it.
        paths.append(QDir::isAbsolutePath(path) ? path : base.filePath(path));
    }
    return paths;
}

void OpenDocuments(const QStringList &absolutePaths)
{
    whenStarted([absolutePaths] { openNow(absolutePaths); });
}

void OpenHandedOverDocuments(const QStringList &absolutePaths)
{
    // Counted before the launch hears that they were taken: from then on no close request ends
    // the program before they are listed.
    ++gate().handOversUnlisted;
    whenStarted([absolutePaths] {
        bringWindowForward();
        openNow(absolutePaths, [] { --gate().handOversUnlisted; });
    });
}

bool HandedOverDocumentsWaiting()
{
    return gate().handOversUnlisted > 0;
}

void TakeWhatLaunchesSent()
{
    if (platform::SingleInstance *instance = gate().instance)
        instance->takeWhatWasSent();
}

void TakeHandOversFrom(platform::SingleInstance &instance)
{
    gate().instance = &instance;
}

void StopTakingHandOvers()
{
    if (platform::SingleInstance *instance = std::exchange(gate().instance, nullptr))
        instance->stopTakingHandOvers();
}

void DocumentsMayOpen()
{
    std::vector<std::function<void()>> waiting = std::move(gate().waiting);
    gate().waiting.clear();
    gate().open = true;
    for (std::function<void()> &work : waiting)
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work),
                                  Qt::QueuedConnection);
}

} // namespace startup
