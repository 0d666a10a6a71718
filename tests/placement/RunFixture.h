#pragma once

// Helpers for tests that run a whole job through the main window.

#include "mainwindow/PageListBox.h"
#include "widgets/TextField.h"
#include "mainwindow/Window1.h"
#include "placement/Window3.h"
#include "platform/LocalSocketScripting.h"
#include "platform/ScriptingComponent.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>

#include <functional>
#include <memory>

namespace runfixture {

// A main window built without its opening work, so that nothing but the job talks to InDesign.
inline std::unique_ptr<windows::Window1> makeWindow()
{
    auto window = std::make_unique<windows::Window1>();
    // The crop list as the window fills it for InDesign 7.0 and later.
    QComboBox &crop = window->PDFCropSelect();
    for (int i = 0; i < 7; ++i)
        crop.addItem(QStringLiteral("crop %1").arg(i));
    crop.setCurrentIndex(0);
    window->x().setText(QStringLiteral("210"));
    window->y().setText(QStringLiteral("297"));
    return window;
}

inline void addRow(windows::Window1 &window, const QString &fileName, const QString &filePath,
                   int pageInFile, int filePageCount)
{
    windows::PageListBox &list = window.ListBox1();
    const int row = list.listCount();
    list.addRow(QString::asprintf("%04d", row + 1));
    list.setCell(row, 1, fileName);
    list.setCell(row, 2, filePath);
    list.setCell(row, 3, QString::number(pageInFile));
    list.setCell(row, 4, QString::number(filePageCount));
}

inline void addBlank(windows::Window1 &window)
{
    windows::PageListBox &list = window.ListBox1();
    const int row = list.listCount();
    list.addRow(QString::asprintf("%04d", row + 1));
    list.setCell(row, 1, QStringLiteral("白ページ"));
}

// Chooses an arrangement the way the operator does, so that its handler sets the other
// controls.
inline void choose(QRadioButton &button)
{
    button.click();
}

inline void setCrop(windows::Window1 &window, int index)
{
    window.PDFCropSelect().setCurrentIndex(index);
}

// A text that the field's own checks would refuse, put there as if it had slipped through.
inline void setTextQuietly(windows::TextField &field, const QString &text)
{
    const QSignalBlocker blocker(field);
    field.setText(text);
}

inline void pressStart(windows::Window1 &window)
{
    window.PushButton4().click();
}

// Hands every call on to the real local-socket layer, after letting the test act first.
class ForwardingScripting final : public platform::ScriptingComponent {
public:
    std::function<void(const platform::ScriptRequest &)> beforeScript;
    int scriptCalls = 0;

    QString runScript(const platform::ScriptRequest &request) override
    {
        ++scriptCalls;
        if (beforeScript)
            beforeScript(request);
        return m_real.runScript(request);
    }
    std::optional<QString> sendAppleEvent(const platform::AppleEvent &event) override
    {
        return m_real.sendAppleEvent(event);
    }

private:
    platform::LocalSocketScripting m_real;
};

// Installs a ForwardingScripting while it lives.
class ForwardingScope {
public:
    ForwardingScope()
    {
        auto component = std::make_unique<ForwardingScripting>();
        m_component = component.get();
        platform::setScriptingComponent(std::move(component));
    }
    ~ForwardingScope() { platform::setScriptingComponent(nullptr); }
    ForwardingScope(const ForwardingScope &) = delete;
    ForwardingScope &operator=(const ForwardingScope &) = delete;

    ForwardingScripting &operator*() const { return *m_component; }
    ForwardingScripting *operator->() const { return m_component; }

private:
    ForwardingScripting *m_component = nullptr;
};

// Deletes the progress windows that the run closed.
inline void flushClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace runfixture
