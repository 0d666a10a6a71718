/*
 * Tests the update-notice window that UpdateWin() returns: its frame and flags, its five child
 * controls, single-instance behaviour, what the buttons and the site link do, and resizing. Every
 * test reaches the window only through UpdateWin(), which the tests expect to return the open
 * instance or build a fresh one. cleanup closes each visible instance and runs pending deferred
 * deletes, so the next test starts with none open. A UrlRecorder lives for one test and collects
 * every address the window asks to open, so tests can count and compare them.
 */
#include "app/Class1.h"
#include "tests/support/Recorders.h"

#include "app/Pictures.h"
#include "update/LinkLabel.h"
#include "update/MakerAddresses.h"
#include "update/UpdateWin.h"
#include "update/VersionText.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// Scans the top-level widgets instead of keeping pointers, so it also finds windows built inside
// UpdateWin(). Hidden ones are skipped, because a closed window can still exist until its deferred
// delete runs.
QList<windows::UpdateWin *> openUpdateWindows()
{
    QList<windows::UpdateWin *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = dynamic_cast<windows::UpdateWin *>(widget);
            window && !window->isHidden())
            found.append(window);
    }
    return found;
}

void sendEnter(QWidget *widget)
{
    // Local, window and global positions all come from the same point (2, 2) inside the widget.
    // Sending the event directly lets the caller check the hover colour on the very next line.
    QEnterEvent enter(QPointF(2, 2), widget->mapTo(widget->window(), QPointF(2, 2)),
                      widget->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget *widget)
{
    // A plain Leave event carries no position, and sendEvent delivers it before returning.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

} // namespace

class TestUpdateWin : public QObject {
    Q_OBJECT

private slots:
    // The version numbers come from the application object.
    void initTestCase() { registerApp(std::make_unique<Class1>()); }

    // Closing only hides a window. Flushing DeferredDelete runs the pending deleteLater calls, so
    // windows that delete themselves on close are destroyed before the next test.
    void cleanup()
    {
        for (windows::UpdateWin *window : openUpdateWindows())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void opensWithItsSettings()
    {
        // Close and minimise buttons are required and maximise is forbidden. The download button
        // (PushButton2), not the close button, must be the default, because the Return-key test
        // relies on it.
        windows::UpdateWin &window = UpdateWin();
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), "PDFQuorvel Ver." + update::applicationLongVersion());
        QCOMPARE(window.size(), QSize(337, 115));
        QCOMPARE(window.minimumSize(), QSize(64, 64));
        QCOMPARE(window.maximumSize(), QSize(32000, 32000));
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window.PushButton2()->isDefault());
        QVERIFY(!window.PushButton1()->isDefault());
    }

    void createsTheFiveControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointSize"); // text size in Mac points (pixels); 0: the default size
        QTest::newRow("Label1") << "Label1" << QRect(87, 14, 230, 20)
                                << QStringLiteral("新しいバージョンが公開されています。") << 0;
        QTest::newRow("PushButton1")
            << "PushButton1" << QRect(251, 75, 66, 20) << QStringLiteral("閉じる") << 12;
        QTest::newRow("PushButton2") << "PushButton2" << QRect(87, 75, 152, 20)
                                     << QStringLiteral("最新版をダウンロード") << 12;
        // The expected link text is a fixed prefix plus update::makerSiteText(), so changing the
        // site text changes this row too.
        QTest::newRow("Label2") << "Label2" << QRect(97, 42, 210, 20)
                                << QStringLiteral("サイトを見に行く ") + update::makerSiteText()
                                << 12;
        QTest::newRow("Canvas1") << "Canvas1" << QRect(20, 14, 48, 48) << QString() << 0;
    }
    void createsTheFiveControls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pointSize);
        windows::UpdateWin &window = UpdateWin();
        auto *control = window.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        QVERIFY(control->isEnabled() && control->isVisible());
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), text);
        if (auto *button = qobject_cast<QPushButton *>(control))
            QCOMPARE(button->text(), text);
        // A font set in pixels reports a point size of -1, so point sizes can only be compared for
        // controls left at the application font. Every other control is checked by pixel size.
        if (pointSize == 0)
            QCOMPARE(control->font().pointSize(), QApplication::font().pointSize());
        else
            QCOMPARE(control->font().pixelSize(), pointSize);
    }

    void controlsInCreationOrder()
    {
        windows::UpdateWin &window = UpdateWin();
        QStringList names;
        // children() keeps insertion order, so the widget names come out in creation order;
        // non-widget children are skipped. The focus chain running from PushButton1 to PushButton2
        // follows from that same order.
        for (QObject *child : window.children()) {
            if (child->isWidgetType())
                names.append(child->objectName());
        }
        QCOMPARE(names, QStringList({"Label1", "PushButton1", "PushButton2", "Label2", "Canvas1"}));
        QCOMPARE(window.PushButton1()->nextInFocusChain(), window.PushButton2());
        QCOMPARE(window.Canvas1()->focusPolicy(), Qt::NoFocus);
    }

    void canvasShowsTheIcon()
    {
        windows::UpdateWin &window = UpdateWin();
        // If the icon image is null, the canvas must hold an empty pixmap. Otherwise the expected
        // image goes through the same QPixmap conversion the canvas uses, so format changes don't
        // cause a mismatch.
        const QImage icon = pictures::icon();
        QCOMPARE(window.Canvas1()->pixmap().toImage(),
                 icon.isNull() ? QImage() : QPixmap::fromImage(icon).toImage());
    }

    void oneInstanceAtATime()
    {
        // The second call must return the same object with the changed title intact, so it neither
        // rebuilds nor resets an open window.
        windows::UpdateWin &first = UpdateWin();
        first.setWindowTitle("changed");
        QCOMPARE(&UpdateWin(), &first);
        QCOMPARE(first.windowTitle(), QString("changed"));
        QCOMPARE(openUpdateWindows().size(), 1);
    }

    void closeButtonClosesTheWindow()
    {
        UrlRecorder urls;
        // QPointer turns null once the window is deleted. The window leaves the visible list right
        // after the click, but its deletion is deferred, so QTRY_VERIFY polls while processing
        // events. Calling UpdateWin() afterwards must build exactly one new visible window.
        QPointer<windows::UpdateWin> window = &UpdateWin();
        QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        QVERIFY(openUpdateWindows().isEmpty());
        QTRY_VERIFY(window.isNull());
        QVERIFY(urls.opened.isEmpty());
        const windows::UpdateWin &reopened = UpdateWin();
        QVERIFY(reopened.isVisible());
        QCOMPARE(openUpdateWindows(), QList<windows::UpdateWin *>{&UpdateWin()});
    }

    void downloadButtonOpensThePageAndCloses()
    {
        UrlRecorder urls;
        QPointer<windows::UpdateWin> window = &UpdateWin();
        QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
        QCOMPARE(urls.opened, QList<QUrl>{update::downloadPageUrl()});
        // Pins the path and query separately, so a change to downloadPageUrl() that moves the page
        // fails here even though the comparison above still passes.
        QCOMPARE(urls.opened.constFirst().path(), QString("/download/download.php"));
        QCOMPARE(urls.opened.constFirst().query(), QString("id=2"));
        QVERIFY(openUpdateWindows().isEmpty());
        QTRY_VERIFY(window.isNull());
    }

    void returnPressesTheDefaultButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void returnPressesTheDefaultButton()
    {
        QFETCH(int, key);
        UrlRecorder urls;
        windows::UpdateWin &window = UpdateWin();
        // Focus sits on the close button, yet Return and Enter must still open the download page
        // and close the window through the default button.
        window.PushButton1()->setFocus();
        QTest::keyClick(window.PushButton1(), Qt::Key(key));
        QCOMPARE(urls.opened, QList<QUrl>{update::downloadPageUrl()});
        QVERIFY(openUpdateWindows().isEmpty());
    }

    void linkColourFollowsThePointer()
    {
        UrlRecorder urls;
        windows::UpdateWin &window = UpdateWin();
        QLabel *const link = window.Label2();
        // Blue at rest, red on enter, still red while pressed, blue again after leaving. The press
        // and release inside the label together open exactly one address.
        QCOMPARE(update::textColour(link), QColor(0, 0, 255));
        sendEnter(link);
        QCOMPARE(update::textColour(link), QColor(255, 0, 0));
        QTest::mousePress(link, Qt::LeftButton);
        QCOMPARE(update::textColour(link), QColor(255, 0, 0));
        QTest::mouseRelease(link, Qt::LeftButton);
        sendLeave(link);
        QCOMPARE(update::textColour(link), QColor(0, 0, 255));
        QCOMPARE(urls.opened.size(), 1);
    }

    void releaseAnywhereOpensTheSite()
    {
        UrlRecorder urls;
        windows::UpdateWin &window = UpdateWin();
        QLabel *const link = window.Label2();
        // Through the window, as the platform delivers them: the release comes after the
        // pointer has left the label for the window's corner.
        QWindow *const handle = window.windowHandle();
        // Both events go through the window handle in window coordinates. The release at (330,
        // 110) lies inside the 337x115 window but outside the label, and it must still open the
        // site. A second plain click opens it again, and unlike the download button the link
        // leaves the window open.
        QTest::mousePress(handle, Qt::LeftButton, {}, link->geometry().center());
        QVERIFY(urls.opened.isEmpty());
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(330, 110));
        QCOMPARE(urls.opened, QList<QUrl>{update::makerSiteUrl()});
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(urls.opened.size(), 2);
        QVERIFY(window.isVisible());
    }

    void resizingMovesNoControl_data()
    {
        QTest::addColumn<QSize>("size");
        // The smallest row equals the minimum size. Afterwards resize(10, 10) must clamp to 64x64,
        // and no control moves at any size.
        QTest::newRow("smallest") << QSize(64, 64);
        QTest::newRow("large") << QSize(1200, 900);
    }
    void resizingMovesNoControl()
    {
        QFETCH(QSize, size);
        windows::UpdateWin &window = UpdateWin();
        const QRect before = window.PushButton1()->geometry();
        window.resize(size);
        QCOMPARE(window.size(), size);
        QCOMPARE(window.PushButton1()->geometry(), before);
        QCOMPARE(window.Label1()->geometry(), QRect(87, 14, 230, 20));
        window.resize(10, 10);
        QCOMPARE(window.size(), QSize(64, 64));
    }
};

QTEST_MAIN(TestUpdateWin)
#include "tst_updatewin.moc"
