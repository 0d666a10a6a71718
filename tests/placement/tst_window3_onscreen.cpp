// The progress window on a real X server: on screen before InDesign makes the document, and
// closed only by the run, not by the window system's close request.

#include "tests/placement/RunFixture.h"
#include "tests/support/CloseRequest.h"
#include "tests/support/Recorders.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include <sys/socket.h>

using namespace runfixture;

namespace {

// Answers every script with success and, at the document call, takes what the screen shows
// of the progress window and what the window draws of itself.
class ScreenAtDocumentCall final : public platform::ScriptingComponent {
public:
    // What the X server holds for the window's area at the document call, read back from the
    // screen.
    QImage onScreen;
    // What the window paints of itself at the same moment; equal to onScreen only if the window
    // was already mapped and painted.
    QImage drawn;

    QString runScript(const platform::ScriptRequest &request) override
    {
        if (request.resourceName == u"makedocuTan") {
            windows::Window3 &progress = Window3();
            // Both images are turned into RGB32 so that the comparison in the test sees pixels,
            // not a difference of image formats.
            onScreen = progress.screen()
                           ->grabWindow(progress.winId())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
            drawn = progress.grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
        // The version check gets "7.0" and every other script "true", so the run goes on to its
        // end.
        return request.resourceName == u"versioncheck" ? QStringLiteral("7.0")
                                                       : QStringLiteral("true");
    }
    std::optional<QString> sendAppleEvent(const platform::AppleEvent &) override
    {
        return QStringLiteral("7.0");
    }
};

// Plays a desktop's window manager, which puts a window on screen a moment after the program
// asks, once it has framed it.
class SlowWindowManager {
public:
    explicit SlowWindowManager(std::chrono::milliseconds delay)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        // No display name is given, so the connection goes to the display named in DISPLAY.
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        // Asking for substructure redirect on the root makes this connection the window manager:
        // the server turns other clients' map calls into MapRequest events for it instead of
        // mapping their windows.
        std::free(xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, screen->root,
                                                               XCB_CW_EVENT_MASK, &mask)));
        m_thread = std::thread([this, delay] {
            // xcb_wait_for_event returns null once the connection fails, which ends the thread.
            while (xcb_generic_event_t *event = xcb_wait_for_event(m_connection)) {
                // The top bit marks events sent by a client; masking it lets those count as well.
                if ((event->response_type & 0x7f) == XCB_MAP_REQUEST) {
                    // Waits before mapping, so the window reaches the screen only some time after
                    // the program asked for it.
                    std::this_thread::sleep_for(delay);
                    xcb_map_window(m_connection,
                                   reinterpret_cast<xcb_map_request_event_t *>(event)->window);
                    xcb_flush(m_connection);
                }
                std::free(event);
            }
        });
    }
    ~SlowWindowManager()
    {
        // Ends the wait for the next event.
        ::shutdown(xcb_get_file_descriptor(m_connection), SHUT_RDWR);
        // Joined before the disconnect, since the thread uses the connection until its wait
        // returns.
        m_thread.join();
        xcb_disconnect(m_connection);
    }
    SlowWindowManager(const SlowWindowManager &) = delete;
    SlowWindowManager &operator=(const SlowWindowManager &) = delete;

private:
    xcb_connection_t *m_connection;
    std::thread m_thread;
};

// Counts the Close events that reach the watched window.
class CloseCounter final : public QObject {
public:
    int closes = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        // The base filter does not consume the event, so the window itself still decides whether
        // to close.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestWindow3OnScreen : public QObject {
    Q_OBJECT

private slots:
    // Deletes windows closed during the test, so the next slot gets a new progress window.
    void cleanup() { flushClosedWindows(); }

    void paintedBeforeTheDocumentIsMade()
    {
        // A 60 ms gap between map request and map: the images match only if the run waited for the
        // window to be on screen, not just for show() to return.
        const SlowWindowManager manager(std::chrono::milliseconds(60));
        const MessageRecorder messages;
        auto component = std::make_unique<ScreenAtDocumentCall>();
        // Kept as a reference after ownership passes to the platform; it stays valid until the
        // component is replaced at the end.
        const ScreenAtDocumentCall &seen = *component;
        platform::setScriptingComponent(std::move(component));
        const auto window = makeWindow();
        addBlank(*window);
        pressStart(*window);
        // Exactly one message, the completion one, so no other message came up during the run.
        QCOMPARE(messages.texts, QStringList{QStringLiteral("貼込みが終わりました。")});
        // A null image would mean the document call never happened.
        QVERIFY(!seen.drawn.isNull());
        QCOMPARE(seen.onScreen, seen.drawn);
        // Drops the component, so later tests do not reach this object.
        platform::setScriptingComponent(nullptr);
    }

    void refusesTheWindowSystemsClose()
    {
        QPointer<windows::Window3> window = &Window3();
        CloseCounter counter;
        window->installEventFilter(&counter);
        window->show();
        // The window must be exposed before it can receive the window system's close request.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        sendCloseRequest(window->winId());
        // Waits until the request has arrived as a Close event.
        QTRY_COMPARE(counter.closes, 1);
        // The close was refused: the window still exists and is shown, and Window3() still returns
        // it.
        QVERIFY(window && window->isVisible());
        QCOMPARE(&Window3(), window.data());

        // A close from the program itself is not refused.
        window->close();
        QVERIFY(!window->isVisible());
        flushClosedWindows();
        // Closing put the window up for deletion; after the flush it is gone.
        QVERIFY(window.isNull());
    }
};

QTEST_MAIN(TestWindow3OnScreen)
#include "tst_window3_onscreen.moc"
