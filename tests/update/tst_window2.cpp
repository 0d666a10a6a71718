/*
 * Tests the about window: update::infoAction() opens it and returns false, and Window2() returns
 * the window. The tests cover the fixed white frame, each label's font, underline and colour, that
 * every text is drawn whole, creation order, the logo, and rebuilding after close. They also check
 * that Return, Enter and Escape are ignored, that hover colours follow the pointer, that a release
 * anywhere opens the pressed link's address, and that the site text matches its URL. cleanup
 * closes and deletes every visible instance, then calls menus::releaseMenu().
 */
#include "tests/support/ImageInk.h"
#include "tests/support/Recorders.h"

#include "app/Menu.h"
#include "app/Pictures.h"
#include "update/LinkLabel.h"
#include "update/MakerAddresses.h"
#include "update/MenuActions.h"
#include "update/Window2.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// Skips hidden windows, because a closed window can outlive its close until the deferred delete
// runs.
QList<windows::Window2 *> openAboutWindows()
{
    QList<windows::Window2 *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = dynamic_cast<windows::Window2 *>(widget); window && !window->isHidden())
            found.append(window);
    }
    return found;
}

void sendEnter(QWidget *widget)
{
    QEnterEvent enter(QPointF(2, 2), widget->mapTo(widget->window(), QPointF(2, 2)),
                      widget->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

} // namespace

class TestWindow2 : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (windows::Window2 *window : openAboutWindows())
            window->close();
        // Deferred deletes run before menus::releaseMenu(), so no about window still exists when
        // it is called.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        menus::releaseMenu();
    }

    void infoActionShowsTheWindow()
    {
        QVERIFY(openAboutWindows().isEmpty());
        // The first call opens exactly one window. The repeated call further down must not open a
        // second one.
        QCOMPARE(update::infoAction(), false);
        QCOMPARE(openAboutWindows().size(), 1);
        windows::Window2 *const window = openAboutWindows().constFirst();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("PDFQuorvel"));
        QCOMPARE(window->size(), QSize(300, 180));
        QCOMPARE(window->minimumSize(), QSize(300, 180));
        QCOMPARE(window->maximumSize(), QSize(300, 180));
        // The frame of a modal dialog, but no other window waits for it to close.
        QCOMPARE(window->windowType(), Qt::Dialog);
        QCOMPARE(window->windowModality(), Qt::NonModal);
        // Without autoFillBackground, the white window colour in the palette would not be painted.
        QVERIFY(window->autoFillBackground());
        QCOMPARE(window->palette().color(QPalette::Window), QColor(255, 255, 255));

        QCOMPARE(update::infoAction(), false);
        QCOMPARE(openAboutWindows(), QList<windows::Window2 *>{window});
    }

    void createsTheControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QColor>("colour");
        // Only labels have their colour compared, so the invalid QColor in the button row is never
        // used. The pointSize column is checked as a pixel size.
        QTest::newRow("PushButton1") << "PushButton1" << QRect(216, 150, 69, 20) << "Close" << 12
                                     << false << false << QColor();
        QTest::newRow("StaticText1")
            << "StaticText1" << QRect(20, 117, 210, 20) << update::makerSiteText() << 11 << false
            << true << QColor(0, 0, 255);
        QTest::newRow("StaticText2")
            << "StaticText2" << QRect(20, 147, 150, 20) << update::makerMailText() << 11 << false
            << true << QColor(0, 0, 255);
        QTest::newRow("StaticText3") << "StaticText3" << QRect(20, 80, 94, 25) << "PDFQuorvel OSX"
                                     << 12 << true << false << QColor(0, 127, 8);
        QTest::newRow("StaticText5") << "StaticText5" << QRect(111, 82, 69, 22) << "Ver.1.32" << 9
                                     << false << false << QColor(0, 0, 0);
    }
    void createsTheControls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pointSize);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        QFETCH(QColor, colour);
        windows::Window2 &window = Window2();
        auto *control = window.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        QVERIFY(control->isEnabled() && control->isVisible());
        QCOMPARE(control->font().family(), QString("IPAGothic"));
        QCOMPARE(control->font().pixelSize(), pointSize);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().underline(), underline);
        if (auto *label = qobject_cast<QLabel *>(control)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(update::textColour(label), colour);
        } else {
            QCOMPARE(qobject_cast<QPushButton *>(control)->text(), text);
        }
    }

    // A text wider than its label's box is drawn condensed: every label draws its whole text,
    // ending where it ends in a label made far wider.
    void labelsShowTheirWholeText_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"StaticText1", "StaticText2", "StaticText3", "StaticText5"})
            QTest::newRow(name) << name;
    }
    void labelsShowTheirWholeText()
    {
        QFETCH(QString, name);
        windows::Window2 &window = Window2();
        auto *label = window.findChild<QLabel *>(name);
        QVERIFY(label);
        // With the label's own font, the text's natural width must fit its contents box. Then the
        // rightmost drawn column must be the same as when the label is 1000 wide, so nothing is
        // clipped or shifted. end > 0 confirms that something was drawn.
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                label->contentsRect().width());
        const QSize box = label->size();
        const int end = rightmostInk(label->grab().toImage());
        label->resize(1000, box.height());
        const int wideEnd = rightmostInk(label->grab().toImage());
        label->resize(box);
        QVERIFY(end > 0);
        QCOMPARE(end, wideEnd);
    }

    void controlsInCreationOrder()
    {
        windows::Window2 &window = Window2();
        QStringList names;
        for (QObject *child : window.children()) {
            if (child->isWidgetType())
                names.append(child->objectName());
        }
        // The canvas is created third, between the two links. It does not scale its contents, so
        // the logo is shown at its natural size inside the 170x65 box.
        QCOMPARE(names, QStringList({"PushButton1", "StaticText1", "Canvas1", "StaticText2",
                                     "StaticText3", "StaticText5"}));
        QCOMPARE(window.Canvas1()->geometry(), QRect(65, 9, 170, 65));
        QCOMPARE(window.Canvas1()->focusPolicy(), Qt::NoFocus);
        QVERIFY(!window.Canvas1()->hasScaledContents());
    }

    void canvasShowsTheLogo()
    {
        windows::Window2 &window = Window2();
        const QImage logo = pictures::mervane();
        QCOMPARE(window.Canvas1()->pixmap().toImage(),
                 logo.isNull() ? QImage() : QPixmap::fromImage(logo).toImage());
    }

    void closeButtonEndsTheWindow()
    {
        QPointer<windows::Window2> window = &Window2();
        // The site link is forced red before closing. After infoAction rebuilds the window, both
        // links must be blue, which proves the new window starts fresh and keeps nothing from the
        // old one.
        update::setTextColour(window->StaticText1(), QColor(255, 0, 0));
        QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        QVERIFY(openAboutWindows().isEmpty());
        QTRY_VERIFY(window.isNull());

        QCOMPARE(update::infoAction(), false);
        QCOMPARE(openAboutWindows().size(), 1);
        windows::Window2 *const rebuilt = openAboutWindows().constFirst();
        QCOMPARE(update::textColour(rebuilt->StaticText1()), QColor(0, 0, 255));
        QCOMPARE(update::textColour(rebuilt->StaticText2()), QColor(0, 0, 255));
    }

    void returnAndEscapeDoNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void returnAndEscapeDoNothing()
    {
        QFETCH(int, key);
        windows::Window2 &window = Window2();
        // Each key goes first to the window and then to the focused button. Neither may close the
        // window, so the window has no default or cancel action.
        QTest::keyClick(&window, Qt::Key(key));
        window.PushButton1()->setFocus();
        QTest::keyClick(window.PushButton1(), Qt::Key(key));
        QCOMPARE(openAboutWindows(), QList<windows::Window2 *>{&window});
    }

    void linkColoursFollowThePointer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("site") << "StaticText1";
        QTest::newRow("mail") << "StaticText2";
    }
    void linkColoursFollowThePointer()
    {
        QFETCH(QString, name);
        UrlRecorder urls;
        windows::Window2 &window = Window2();
        auto *link = window.findChild<QLabel *>(name);
        auto *other =
            window.findChild<QLabel *>(name == "StaticText1" ? "StaticText2" : "StaticText1");
        // Only the hovered link turns red, and the other stays blue. Leaving while the button is
        // held turns it blue, and the release after leaving keeps it blue, yet one address is
        // still opened.
        sendEnter(link);
        QCOMPARE(update::textColour(link), QColor(255, 0, 0));
        QCOMPARE(update::textColour(other), QColor(0, 0, 255));
        QTest::mousePress(link, Qt::LeftButton);
        QCOMPARE(update::textColour(link), QColor(255, 0, 0));
        sendLeave(link);
        QCOMPARE(update::textColour(link), QColor(0, 0, 255));
        QTest::mouseRelease(link, Qt::LeftButton);
        QCOMPARE(update::textColour(link), QColor(0, 0, 255));
        QCOMPARE(urls.opened.size(), 1);
    }

    void releaseAnywhereOpensTheAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QUrl>("address");
        QTest::newRow("site") << "StaticText1" << update::makerSiteUrl();
        QTest::newRow("mail") << "StaticText2" << update::makerMailUrl();
    }
    void releaseAnywhereOpensTheAddress()
    {
        QFETCH(QString, name);
        QFETCH(QUrl, address);
        UrlRecorder urls;
        windows::Window2 &window = Window2();
        auto *link = window.findChild<QLabel *>(name);
        // Through the window, as the platform delivers them: the release comes after the
        // pointer has left the label for the window's corner.
        QWindow *const handle = window.windowHandle();
        // The press lands 3 px inside the link's top-left corner. The release at (295, 5) is near
        // the top-right of the 300x180 window, outside both links, and it must still open that
        // link's address. A plain click then adds the same address a second time.
        QTest::mousePress(handle, Qt::LeftButton, {}, link->geometry().topLeft() + QPoint(3, 3));
        QVERIFY(urls.opened.isEmpty());
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(295, 5));
        QCOMPARE(urls.opened, QList<QUrl>{address});
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(urls.opened, QList<QUrl>({address, address}));
    }

    void siteAddressFormsMatch()
    {
        // The displayed site text has no trailing slash. The URL's string form is that text plus
        // "/".
        QVERIFY(!update::makerSiteText().endsWith('/'));
        QCOMPARE(update::makerSiteUrl().toString(), update::makerSiteText() + "/");
    }
};

QTEST_MAIN(TestWindow2)
#include "tst_window2.moc"
