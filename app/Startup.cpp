#include "app/Startup.h"

#include "app/Class1.h"
#include "app/DocumentLaunch.h"
#include "app/FileTypes.h"
#include "app/Menu.h"
#include "mainwindow/Window1.h"
#include "platform/DescriptorLimit.h"
#include "platform/SingleInstance.h"

#include "BuildConfig.h"

#include <QApplication>
#include <QDir>

namespace startup {

int Main(int &argc, char **argv)
{
    QApplication application(argc, argv);
    raiseDescriptorLimit();
    QApplication::setApplicationName(QStringLiteral("PDFQuorvel"));
    QApplication::setApplicationVersion(QString::fromLatin1(buildconfig::longVersion));
    QApplication::setDesktopFileName(QStringLiteral("pdfquorvel"));
    // Closing the main window quits through its own close handler, and only that window
    // ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // A launch while the program already runs for this user hands its documents over and ends.
    const QStringList documents =
        documentPaths(QCoreApplication::arguments().mid(1), QDir::currentPath());
    const std::unique_ptr<platform::SingleInstance> instance = platform::makeSingleInstance();
    if (instance->handOver(documents))
        return 0;
    // Two launches at the same moment: the one that did not get to listen hands over after all.
    if (!instance->becomeRunningInstance(&OpenHandedOverDocuments)) {
        if (instance->handOver(documents))
            return 0;
    } else {
        TakeHandOversFrom(*instance);
    }

    Startup();
    OpenDocuments(documents);
    DocumentsMayOpen();
    const int status = QApplication::exec();
    StopTakingHandOvers();
    End();
    return status;
}

void Startup()
{
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
    MakeDefaultView();
}

void InitFileTypes()
{
    FileTypes::Initialize();
}

void NewAppInstance()
{
    auto application = std::make_unique<Class1>();
    application->setMenuBar(&Menu());
    registerApp(std::move(application));
}

void ApplicationAddMenuHandlers() {}

void MakeDefaultView()
{
    static_cast<void>(Window1());
}

void End()
{
    windows::releaseWindow1();
    FileTypes::Release();
    if (appExists())
        App().setMenuBar(nullptr);
    menus::releaseMenu();
}

} // namespace startup
