#include "mainwindow/Window1.h"

#include "app/DocumentLaunch.h"
#include "app/Menu.h"
#include "app/WidgetSlot.h"
#include "mainwindow/PageListBox.h"
#include "platform/EventLoop.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>

namespace windows {

namespace {

WidgetSlot<Window1> &holder()
{
    static WidgetSlot<Window1> window;
    return window;
}

} // namespace

Window1::Window1() : m_window(std::make_unique<QMainWindow>())
{
    m_window->setObjectName(QStringLiteral("Window1"));
    m_window->installEventFilter(this);
    Layout();
    CreateControls();
    AddMenuHandlers();
    connect(m_ListBox1, &PageListBox::listBusyChanged, this, &Window1::listBusyChanged);
}

Window1::~Window1()
{
    // The menu bar is the application's, shared with the window: it outlives the window.
    if (QWidget *bar = m_window->menuWidget(); bar && menus::menuExists() && bar == &Menu())
        bar->setParent(nullptr);
}

void Window1::open()
{
    ListBox1().open();
    Event_Open();
    m_window->show();
}

int Window1::width() const
{
    return m_content->width();
}

int Window1::height() const
{
    return m_content->height();
}

void Window1::setWidth(int width)
{
    resizeContent(qBound(PreviewOffWidth, width, PreviewOnWidth), m_content->height());
}

void Window1::setHeight(int height)
{
    resizeContent(m_content->width(), height);
}

void Window1::resizeContent(int width, int height)
{
    const int menuSpace = m_window->height() - m_content->height();
    // Only the program changes the size: a fixed content size keeps the operator from
    // resizing the window.
    m_content->setFixedSize(width, height);
    m_window->resize(width, height + menuSpace);
}

QString Window1::title() const
{
    return m_window->windowTitle();
}

void Window1::setTitle(const QString &title)
{
    m_window->setWindowTitle(title);
}

bool Window1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window.get() && event->type() == QEvent::Close) {
        // A launch was told that its documents were taken: they are listed in this window,
        // which stays up and comes forward for them. The next close request ends the program.
        startup::TakeWhatLaunchesSent();
        if (startup::HandedOverDocumentsWaiting()) {
            m_quitWhenListFree = false;
            event->ignore();
            return true;
        }
        // Work that holds the list is never left going on without its window: the window
        // stays until the work has ended, its outcome shown, and the program quits then.
        if (ListBox1().guard().busy()) {
            m_quitWhenListFree = true;
            event->ignore();
            return true;
        }
        Event_Close();
    }
    return QObject::eventFilter(watched, event);
}

void Window1::listBusyChanged(bool busy)
{
    if (!busy && m_quitWhenListFree)
        m_window->close();
}

void Window1::Event_Close()
{
    // The window goes: a launch from now on opens its own window. No launch's documents wait
    // to be listed here, or the window would have stayed.
    startup::StopTakingHandOvers();
    platform::runOutsideHandlers([] { QCoreApplication::exit(0); });
}

void releaseWindow1()
{
    holder().reset();
}

bool window1Exists()
{
    return holder().get() != nullptr;
}

} // namespace windows

windows::Window1 &Window1()
{
    auto &window = windows::holder();
    if (!window.get()) {
        window.reset(std::make_unique<windows::Window1>());
        window.get()->open();
    }
    return *window.get();
}
