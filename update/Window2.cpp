/*
 * Builds the single about window: a logo, the product name and a fixed version text, two
 * underlined link labels for the maker's site and mail address, and a close button. Controls are
 * found again by object name, so the names given at creation are what the accessors rely on. Both
 * link labels route hover, press and release through one eventFilter, which picks the StaticText1_
 * or StaticText2_ handler by which label was hit. The window shares the menu's shortcuts, and a
 * file-level QPointer with the global Window2() keeps it unique.
 */
#include "update/Window2.h"

#include "app/Menu.h"
#include "app/Pictures.h"
#include "platform/UrlOpener.h"
#include "update/LinkLabel.h"
#include "update/MakerAddresses.h"
#include "update/WindowLook.h"
#include "widgets/ControlSettings.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace windows {

namespace {

// The window last made; null once it has been deleted after closing.
QPointer<Window2> &openWindow()
{
    static QPointer<Window2> window;
    return window;
}

template <typename Control> Control *control(const QWidget *window, const char *name)
{
    return window->findChild<Control *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// Names a new label and sets its font and box before calling condenseToFit, so that call sees the
// final font and geometry; the text sits left and vertically centred.
QLabel *newLabel(QWidget *window, const char *name, const QString &text, const QRect &geometry,
                 const QFont &font)
{
    auto *label = new QLabel(text, window);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setGeometry(geometry);
    controlsettings::condenseToFit(*label);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A link label: text size 11, underlined, link colour, and the window as event filter so that
// eventFilter gets its hover and clicks.
QLabel *newLinkLabel(QWidget *window, const char *name, const QString &text, const QRect &geometry)
{
    QFont font = controlsettings::controlFont(11);
    font.setUnderline(true);
    QLabel *label = newLabel(window, name, text, geometry, font);
    update::setTextColour(label, update::linkColour);
    label->installEventFilter(window);
    return label;
}

} // namespace

Window2::Window2()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    Menu().shareShortcuts(*this);
    show();
}

void Window2::Layout()
{
    // The frame of a modal dialog, yet no window waits for it: the window manager's close
    // request for the main window must still end the program.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("PDFQuorvel"));
    // Fixed at 300 by 180; every control below is placed by hand inside that box.
    setFixedSize(300, 180);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(background);
    setAutoFillBackground(true);
    update::centreOnMainScreen(this);
}

void Window2::CreateControls()
{
    CreateControls0();
}

void Window2::CreateControls0()
{
    auto *closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("PushButton1"));
    closeButton->setFont(controlsettings::controlFont(12));
    closeButton->setGeometry(216, 150, 69, 20);
    // With neither flag set, Return presses no button in this window.
    closeButton->setAutoDefault(false);
    closeButton->setDefault(false);

    // StaticText1 shows the site text; its release opens the site URL, which adds the trailing
    // slash.
    newLinkLabel(this, "StaticText1", update::makerSiteText(), QRect(20, 117, 210, 20));

    auto *canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setPixmap(QPixmap::fromImage(pictures::mervane()));
    canvas->setGeometry(65, 9, 170, 65);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas->setFocusPolicy(Qt::NoFocus);

    // StaticText2 shows the mailto text, and its release opens the same address as a URL.
    newLinkLabel(this, "StaticText2", update::makerMailText(), QRect(20, 147, 150, 20));

    QFont bold = controlsettings::controlFont(12);
    bold.setBold(true);
    QLabel *name = newLabel(this, "StaticText3", QStringLiteral("PDFQuorvel OSX"),
                            QRect(20, 80, 94, 25), bold);
    update::setTextColour(name, QColor(0, 127, 8));

    // The version here is fixed text and does not come from the application's version.
    QLabel *version = newLabel(this, "StaticText5", QStringLiteral("Ver.1.32"),
                               QRect(111, 82, 69, 22), controlsettings::controlFont(9));
    update::setTextColour(version, QColor(0, 0, 0));

    connect(closeButton, &QPushButton::clicked, this, &Window2::PushButton1_Action);
}

QPushButton *Window2::PushButton1() const
{
    return control<QPushButton>(this, "PushButton1");
}

QLabel *Window2::StaticText1() const
{
    return control<QLabel>(this, "StaticText1");
}

QLabel *Window2::Canvas1() const
{
    return control<QLabel>(this, "Canvas1");
}

QLabel *Window2::StaticText2() const
{
    return control<QLabel>(this, "StaticText2");
}

QLabel *Window2::StaticText3() const
{
    return control<QLabel>(this, "StaticText3");
}

QLabel *Window2::StaticText5() const
{
    return control<QLabel>(this, "StaticText5");
}

// Closes through the global accessor, which yields this window while it is shown.
void Window2::PushButton1_Action()
{
    ::Window2().close();
}

void Window2::StaticText1_MouseExit(QLabel *label)
{
    update::setTextColour(label, update::linkColour);
}

void Window2::StaticText1_MouseEnter(QLabel *label)
{
    update::setTextColour(label, update::linkHoverColour);
}

// Answering true makes eventFilter swallow the press; the release does the work.
bool Window2::StaticText1_MouseDown(QLabel *, int, int)
{
    return true;
}

void Window2::StaticText1_MouseUp(QLabel *, int, int)
{
    platform::openUrl(update::makerSiteUrl());
}

void Window2::StaticText2_MouseUp(QLabel *, int, int)
{
    platform::openUrl(update::makerMailUrl());
}

void Window2::StaticText2_MouseExit(QLabel *label)
{
    update::setTextColour(label, update::linkColour);
}

void Window2::StaticText2_MouseEnter(QLabel *label)
{
    update::setTextColour(label, update::linkHoverColour);
}

bool Window2::StaticText2_MouseDown(QLabel *, int, int)
{
    return true;
}

bool Window2::eventFilter(QObject *watched, QEvent *event)
{
    // The labels are looked up again for each event; objects other than these two pass to the base
    // filter.
    QLabel *const site = StaticText1();
    QLabel *const mail = StaticText2();
    if (watched != site && watched != mail)
        return QWidget::eventFilter(watched, event);
    const bool isSite = watched == site;
    QLabel *const label = isSite ? site : mail;
    switch (event->type()) {
    case QEvent::Enter:
        isSite ? StaticText1_MouseEnter(label) : StaticText2_MouseEnter(label);
        // Hover events pass on after the colour change, so the label still receives them.
        return false;
    case QEvent::Leave:
        isSite ? StaticText1_MouseExit(label) : StaticText2_MouseExit(label);
        return false;
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        return isSite ? StaticText1_MouseDown(label, at.x(), at.y())
                      : StaticText2_MouseDown(label, at.x(), at.y());
    }
    case QEvent::MouseButtonRelease: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        isSite ? StaticText1_MouseUp(label, at.x(), at.y())
               : StaticText2_MouseUp(label, at.x(), at.y());
        // The release is consumed after opening the site or mail URL, whatever its coordinates.
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace windows

// Answers the shown about window, or makes one, which shows itself in its constructor.
windows::Window2 &Window2()
{
    auto &window = windows::openWindow();
    // A closed window is hidden at once but only deleted later.
    if (window.isNull() || window->isHidden())
        window = new windows::Window2;
    return *window;
}
