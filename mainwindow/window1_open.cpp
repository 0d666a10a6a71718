// The main window's opening work.
#include "mainwindow/Window1.h"

#include "app/Class1.h"
#include "indesign/CompiledScripts.h"
#include "indesign/InVerChk.h"
#include "mainwindow/CropChoices.h"
#include "mainwindow/WindowTitle.h"
#include "platform/EventLoop.h"
#include "update/UpdateCheck.h"
#include "update/VersionText.h"

#include <QComboBox>

namespace windows {

void Window1::Event_Open()
{
    // The preview panel starts outside the window, as the switch starts at "OFF".
    setWidth(PreviewOffWidth);
    setHeight(WindowHeight);
    harikomisettei = 0;

    PDFAnalyze::InVerChk();
    IDver = indesign::versioncheck({});

    QComboBox &crop = PDFCropSelect();
    crop.clear();
    const cropchoices::CropList choices = cropchoices::forVersion(IDver);
    for (const QString &entry : choices.entries) {
        crop.addItem(entry);
        // Before the window is shown: only paints and timers run, documents wait for start-up.
        platform::yieldToEventLoop();
    }
    crop.setCurrentIndex(choices.selected);
    PDFCrop = QString::number(choices.selected);

    const Class1 &application = App();
    setTitle(windowtitle::forVersion(application.majorVersion(), application.minorVersion(),
                                     application.bugVersion()));
    // Only the menu item reports what the check found; at start-up its answer is dropped.
    [[maybe_unused]] const QString reply = UpdateCheck(
        update::applicationId(), update::applicationVersionText(), QStringLiteral("Unregistered"));
}

} // namespace windows
