// The main window's opening work.
#include "mainwindow/Window1.h"

#include "app/Class1.h"
#include "indesign/CompiledScripts.h"
#include "indesign/InVerChk.h"
#include "mainwindow/CropChoices.h"
#include "platform/EventLoop.h"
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
        platform::yieldToEventLoop();
    }
    crop.setCurrentIndex(choices.selected);
    PDFCrop = QString::number(choices.selected);

    const Class1 &application = App();
    const QString ver = update::versionText(application.majorVersion(), application.minorVersion(),
                                            application.bugVersion());
    setTitle(QStringLiteral("PDFQuorvel Ver") + QString::number(application.majorVersion()) +
             QStringLiteral(".") + QString::number(application.minorVersion()) +
             QString::number(application.bugVersion()));
    // Only the menu item reports what the check found; at start-up its answer is dropped.
    [[maybe_unused]] const QString reply =
        UpdateCheck(QStringLiteral("2"), ver, QStringLiteral("Unregistered"));
}

} // namespace windows
