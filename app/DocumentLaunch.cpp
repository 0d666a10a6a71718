#include "app/DocumentLaunch.h"

#include "app/Class1.h"
#include "mainwindow/Window1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <vector>

namespace startup {

namespace {

struct Gate {
    bool open = false;
    std::vector<std::function<void()>> waiting;
};

Gate &gate()
{
    static Gate documents;
    return documents;
}

void openNow(const QStringList &absolutePaths)
{
    for (const QString &path : absolutePaths)
        App().Event_OpenDocument(QFileInfo(path));
}

void bringWindowForward()
{
    QMainWindow &window = ::Window1().qtWindow();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void whenStarted(std::function<void()> work)
{
    if (gate().open)
        work();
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
    whenStarted([absolutePaths] {
        bringWindowForward();
        openNow(absolutePaths);
    });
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
