/*
 * Checks the progress window that Window3() hands out: its frame hints, the place, text and
 * alignment of its two labels and its bar, and its lifetime. Window3() gives the same window on
 * every call until that window is closed, then a new hidden one with cleared controls, while the
 * closed one goes on the next deferred-delete pass. cleanup runs after each test slot and closes
 * the current window, so every slot starts from a fresh one.
 */
#include "placement/Window3.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

namespace {

// Closing leaves the window waiting for deletion; flushing the deferred deletes here removes it at
// once, so the next call to Window3() makes a new one.
void closeAndForget(windows::Window3 &window)
{
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestWindow3 : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAndForget(Window3()); }

    // What the window manager is asked for: a window that floats above the others, whose
    // frame offers no box to close, minimise or maximise it and whose size is fixed. (That a
    // close asked for by the window system is refused is shown on a real X server.)
    void frameHints()
    {
        const windows::Window3 &window = Window3();
        // Merely asking for the window must not show it.
        QVERIFY(!window.isVisible());
        // Equal minimum and maximum sizes are what keep the size fixed.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint)));
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        // Geometry is in the window's own pixels; the message label holds its fixed text from the
        // start.
        QTest::newRow("message") << "StaticText1" << QRect(98, 34, 172, 20)
                                 << "貼り込み中しばらくお待ち下さい。" << int(Qt::AlignLeft);
        // The page count label starts empty and is right-aligned, so a count such as "3/12" ends
        // at the label's right edge.
        QTest::newRow("count") << "PageNum" << QRect(10, 34, 76, 20) << "" << int(Qt::AlignRight);
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QFETCH(int, alignment);
        const auto *label = Window3().findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->geometry(), rect);
        QCOMPARE(label->text(), text);
        // Only the horizontal bits are compared, so the vertical alignment may be anything.
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(label->font().pixelSize(), 10);
    }

    void progressBar()
    {
        const QProgressBar &bar = Window3().ProgressBar1();
        QCOMPARE(bar.objectName(), QStringLiteral("ProgressBar1"));
        QCOMPARE(bar.geometry(), QRect(10, 10, 260, 12));
        QCOMPARE(bar.value(), 0);
        QCOMPARE(bar.maximum(), 100);
    }

    void oneWindowUntilClosed()
    {
        windows::Window3 *first = &Window3();
        QCOMPARE(&Window3(), first);
        // Showing is not closing, so the same window is still returned.
        first->show();
        QCOMPARE(&Window3(), first);
    }

    void freshWindowAfterClose()
    {
        QPointer<windows::Window3> first = &Window3();
        first->show();
        // Changed values let the checks on the second window show that it starts cleared rather
        // than carrying over the first one's state.
        first->ProgressBar1().setValue(40);
        first->PageNum().setText(QStringLiteral("3/12"));
        first->close();
        // Asked for before the deferred delete has run, while the first window still exists.
        windows::Window3 *second = &Window3();
        QVERIFY(second != first.data());
        QVERIFY(!second->isVisible());
        QCOMPARE(second->ProgressBar1().value(), 0);
        QCOMPARE(second->PageNum().text(), QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The QPointer turns null once the closed window is actually deleted.
        QVERIFY(first.isNull());
        // Deleting the first window does not replace the second.
        QCOMPARE(&Window3(), second);
    }
};

QTEST_MAIN(TestWindow3)
#include "tst_window3.moc"
