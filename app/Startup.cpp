#include "app/Startup.h"

#include "app/Class1.h"
#include "app/FileTypes.h"
#include "app/Menu.h"
#include "mainwindow/Window1.h"

#include "BuildConfig.h"

#include <QApplication>

namespace startup {

int Main(int &argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PDFQuorvel"));
    QApplication::setApplicationVersion(QString::fromLatin1(buildconfig::longVersion));
    QApplication::setDesktopFileName(QStringLiteral("pdfquorvel"));
    // Closing the main window quits through its own close handler, and only that window
    // ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    Startup();
    const int status = QApplication::exec();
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
