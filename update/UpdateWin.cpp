/*
 * Builds the single new-version window and routes its clicks, hover and keys. The constructor lays
 * out the frame, makes five named child controls, then sets the title, in that order. Accessors
 * find the controls again by object name, so the names given in CreateControls0 are what they
 * depend on. The site label emits no click signal, so the window filters its events and turns
 * enter, leave, press and release into the Label2_ handlers. A file-level QPointer and the global
 * UpdateWin() keep one shown window at a time.
 */
#include "update/UpdateWin.h"

#include "app/Pictures.h"
#include "platform/UrlOpener.h"
#include "update/LinkLabel.h"
#include "update/MakerAddresses.h"
#include "update/VersionText.h"
#include "update/WindowLook.h"
#include "widgets/ControlSettings.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace windows {

namespace {

// Holds the window last made; QPointer turns null once that window, deleted on close, is gone.
QPointer<UpdateWin> &openWindow()
{
    static QPointer<UpdateWin> window;
    return window;
}

// Looks a control up by object name among the window's direct children only; gives null when no
// child has that name and type.
template <typename Control> Control *control(const QWidget *window, const char *name)
{
    return window->findChild<Control *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

} // namespace

UpdateWin::UpdateWin()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    Event_Open();
    show();
}

void UpdateWin::Layout()
{
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // Event_Open runs after Layout and replaces this title with the one that is shown.
    setWindowTitle(QStringLiteral("InDesign CS Version Check"));
    resize(337, 115);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    update::centreOnMainScreen(this);
}

void UpdateWin::CreateControls()
{
    CreateControls0();
}

void UpdateWin::CreateControls0()
{
    auto *label1 = new QLabel(QStringLiteral("新しいバージョンが公開されています。"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(87, 14, 230, 20);

    auto *closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton->setObjectName(QStringLiteral("PushButton1"));
    closeButton->setFont(controlsettings::controlFont(12));
    closeButton->setGeometry(251, 75, 66, 20);

    auto *downloadButton = new QPushButton(QStringLiteral("最新版をダウンロード"), this);
    downloadButton->setObjectName(QStringLiteral("PushButton2"));
    downloadButton->setFont(controlsettings::controlFont(12));
    downloadButton->setGeometry(87, 75, 152, 20);
    // The default button is the one keyPressEvent clicks on Return or Enter.
    downloadButton->setDefault(true);

    auto *siteLink =
        new QLabel(QStringLiteral("サイトを見に行く ") + update::makerSiteText(), this);
    siteLink->setObjectName(QStringLiteral("Label2"));
    siteLink->setFont(controlsettings::controlFont(12));
    siteLink->setGeometry(97, 42, 210, 20);
    siteLink->setAlignment(Qt::AlignCenter);
    update::setTextColour(siteLink, update::linkColour);

    auto *canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setPixmap(QPixmap::fromImage(pictures::icon()));
    canvas->setGeometry(20, 14, 48, 48);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas->setFocusPolicy(Qt::NoFocus);

    connect(closeButton, &QPushButton::clicked, this, &UpdateWin::PushButton1_Action);
    connect(downloadButton, &QPushButton::clicked, this, &UpdateWin::PushButton2_Action);
    // The site label gets its hover and clicks through eventFilter below, since a QLabel has no
    // click signal.
    siteLink->installEventFilter(this);
}

QLabel *UpdateWin::Label1() const
{
    return control<QLabel>(this, "Label1");
}

QPushButton *UpdateWin::PushButton1() const
{
    return control<QPushButton>(this, "PushButton1");
}

QPushButton *UpdateWin::PushButton2() const
{
    return control<QPushButton>(this, "PushButton2");
}

QLabel *UpdateWin::Label2() const
{
    return control<QLabel>(this, "Label2");
}

QLabel *UpdateWin::Canvas1() const
{
    return control<QLabel>(this, "Canvas1");
}

// Closes through the global accessor, which yields this window while it is shown; the close hides
// it at once and deletes it later.
void UpdateWin::PushButton1_Action()
{
    ::UpdateWin().close();
}

void UpdateWin::PushButton2_Action()
{
    platform::openUrl(update::downloadPageUrl());
    ::UpdateWin().close();
}

void UpdateWin::Label2_MouseUp(int, int)
{
    platform::openUrl(update::makerSiteUrl());
}

// Answering true makes eventFilter swallow the press; the release does the work.
bool UpdateWin::Label2_MouseDown(int, int)
{
    return true;
}

void UpdateWin::Label2_MouseEnter()
{
    update::setTextColour(Label2(), update::linkHoverColour);
}

void UpdateWin::Label2_MouseExit()
{
    update::setTextColour(Label2(), update::linkColour);
}

void UpdateWin::Event_Open()
{
    setWindowTitle(QStringLiteral("PDFQuorvel Ver.") + update::applicationLongVersion());
}

bool UpdateWin::eventFilter(QObject *watched, QEvent *event)
{
    // Events of any other watched object go to the base filter unchanged.
    if (watched != Label2())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        Label2_MouseEnter();
        return false;
    case QEvent::Leave:
        Label2_MouseExit();
        return false;
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        return Label2_MouseDown(at.x(), at.y());
    }
    case QEvent::MouseButtonRelease: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        Label2_MouseUp(at.x(), at.y());
        // Consumed here: the site opens on every release the label receives, and the coordinates
        // go unused.
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// Return and Enter press the default button wherever the focus is, as on the original platform.
void UpdateWin::keyPressEvent(QKeyEvent *event)
{
    // Both keys click the download button, which opens the page and then closes the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushButton2()->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace windows

// Answers the shown window or makes, and so shows, a new one; callers may still show and raise it
// again.
windows::UpdateWin &UpdateWin()
{
    auto &window = windows::openWindow();
    // A closed window is hidden at once but only deleted later.
    if (window.isNull() || window->isHidden())
        window = new windows::UpdateWin;
    return *window;
}
