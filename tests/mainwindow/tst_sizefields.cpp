/*
 * Checks how the width and height fields of the main window turn typed arithmetic into a number.
 * Each test row gets a freshly opened, active window in init and drops it in cleanup, so no field
 * text carries over from one row to the next. A field commits on Return, on keypad Enter, or when
 * the focus really leaves it. Other keys only edit, and focus lent for a while to a context menu
 * or another window commits nothing. FocusOutReasons watches a field through an event filter, so a
 * test can tell which kind of focus loss happened.
 */
#include "mainwindow/Window1.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/Recorders.h"
#include "widgets/TextField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Notes why a widget lost the keyboard focus, each time it does.
class FocusOutReasons final : public QObject {
public:
    // The recorder watches the widget from the moment it is built, so only focus losses after that
    // point are noted.
    explicit FocusOutReasons(QWidget &widget) { widget.installEventFilter(this); }

    QList<Qt::FocusReason> reasons;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            reasons.append(static_cast<QFocusEvent *>(event)->reason());
        // The base filter lets the event through, so the field still receives its own focus-out
        // and can commit on it.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// QTest runs the private slots in declaration order, each _data slot supplying the rows of the
// slot after it, with init and cleanup around every row.
class TestSizeFields : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commitByKey_data();
    void commitByKey();
    void commitByFocusLoss_data();
    void commitByFocusLoss();
    void otherKeysOnlyType();
    void focusAwayForAWhile_data();
    void focusAwayForAWhile();
    void emptyFieldStaysEmpty_data();
    void emptyFieldStaysEmpty();
    void fieldcalcDelegates();

private:
    windows::TextField &field(const QString &name) const;

    // Points at the window the accessor owns; cleanup resets it to null once that window is
    // released.
    windows::Window1 *window = nullptr;
    std::unique_ptr<MessageRecorder> messages;
};

void TestSizeFields::init()
{
    // Made before the window opens, so messages raised while opening are caught too and then
    // cleared; any left at cleanup come from the test itself.
    messages = std::make_unique<MessageRecorder>();
    // The window is opened by its accessor; its probe of InDesign says it is not running.
    prepareQuietOpeningWork();
    window = &Window1();
    messages->texts.clear();
    // Key clicks and focus changes only behave as they do for a real operator in the active
    // window, hence the wait.
    window->qtWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window->qtWindow()));
}

void TestSizeFields::cleanup()
{
    // No commit ever shows a message.
    QVERIFY(messages->texts.isEmpty());
    // Releasing the shared window makes the accessor build a new one for the next row.
    windows::releaseWindow1();
    window = nullptr;
    messages.reset();
}

windows::TextField &TestSizeFields::field(const QString &name) const
{
    // Any name other than "y" gives the width field.
    return name == QLatin1String("y") ? window->y() : window->x();
}

void TestSizeFields::commitByKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // The data column holds plain ints, so the keys are stored as int and turned back into Qt::Key
    // when clicked.
    const int returnKey = Qt::Key_Return;
    const int enterKey = Qt::Key_Enter;
    QTest::newRow("x return sum") << "x" << returnKey << "210+3+3"
                                  << "216";
    QTest::newRow("x enter sum") << "x" << enterKey << "210+3+3"
                                 << "216";
    QTest::newRow("y return sum") << "y" << returnKey << "297+3+3"
                                  << "303";
    QTest::newRow("y enter sum") << "y" << enterKey << "297+3+3"
                                 << "303";
    // The expected text shows evaluation strictly left to right with no precedence: 2+3*4 gives
    // (2+3)*4 = 20, not 14.
    QTest::newRow("left to right") << "x" << returnKey << "2+3*4"
                                   << "20";
    QTest::newRow("negative middle") << "y" << returnKey << "5-10+20"
                                     << "15";
    QTest::newRow("fraction") << "x" << enterKey << "10/4"
                              << "2.5";
    // A negative final result shows as 0, while a negative step inside is kept: 5-10+20 goes
    // through -5 to 15.
    QTest::newRow("negative result") << "y" << returnKey << "-5"
                                     << "0";
    QTest::newRow("comma drops") << "x" << returnKey << "1,5"
                                 << "1";
    // 2^24 + 1 = 16777217 has no exact single-precision float, so the sum rounds back to 16777216.
    QTest::newRow("single precision") << "x" << returnKey << "16777216+1"
                                      << "16777216";
    // Text with no operator is left exactly as typed, a leading zero included.
    QTest::newRow("no separator") << "y" << enterKey << "0297"
                                  << "0297";
    QTest::newRow("not a number") << "x" << returnKey << "abc"
                                  << "abc";
    // Division by zero gives infinity or NaN, shown as "inf" and "nan"; 0-1/0 goes 0-1 = -1, then
    // -1/0 = negative infinity, which shows as 0 like any negative result.
    QTest::newRow("division by zero") << "x" << returnKey << "10/0"
                                      << "inf";
    QTest::newRow("zero by zero") << "y" << enterKey << "0/0"
                                  << "nan";
    QTest::newRow("negative by zero") << "x" << returnKey << "0-1/0"
                                      << "0";
}

void TestSizeFields::commitByKey()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    windows::TextField &edit = field(name);
    edit.setFocus();
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), typed);
    // The field still handles the key after the commit.
    QSignalSpy returned(&edit, &QLineEdit::returnPressed);
    // A keypad Enter arrives with the keypad modifier, so the click carries it as a real key
    // would.
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    // The spy was made after typing, so only this commit key can raise returnPressed, and exactly
    // one emission is expected.
    QTest::keyClick(&edit, Qt::Key(key), modifiers);
    QCOMPARE(edit.text(), result);
    QCOMPARE(returned.count(), 1);
    // Committing by key leaves the keyboard in the field.
    QVERIFY(edit.hasFocus());
}

void TestSizeFields::commitByFocusLoss_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("x sum") << "x"
                           << "100+20-5"
                           << "115";
    QTest::newRow("y sum") << "y"
                           << "148*2"
                           << "296";
    // The expected texts treat an empty operand as zero: 3* is 3*0 = 0, +5 is 0+5 = 5, and 10*-2
    // goes 10*0 = 0, then 0-2 = -2, shown as 0.
    QTest::newRow("x empty last operand") << "x"
                                          << "3*"
                                          << "0";
    QTest::newRow("y empty first operand") << "y"
                                           << "+5"
                                           << "5";
    QTest::newRow("x empty operand between") << "x"
                                             << "10*-2"
                                             << "0";
    QTest::newRow("y no separator") << "y"
                                    << "297"
                                    << "297";
}

void TestSizeFields::commitByFocusLoss()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    windows::TextField &edit = field(name);
    edit.setFocus();
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), typed);
    // Tab hands the focus to the next widget in the chain, and that loss of focus is what commits.
    QTest::keyClick(&edit, Qt::Key_Tab);
    QVERIFY(!edit.hasFocus());
    QCOMPARE(edit.text(), result);
}

void TestSizeFields::otherKeysOnlyType()
{
    windows::TextField &x = window->x();
    x.setFocus();
    QTest::keyClicks(&x, QStringLiteral("210+3"));
    // Left puts the cursor before the 3, Escape does nothing here, and Backspace then removes the
    // + before the cursor, leaving 2103 uncommitted.
    QTest::keyClick(&x, Qt::Key_Left);
    QTest::keyClick(&x, Qt::Key_Escape);
    QTest::keyClick(&x, Qt::Key_Backspace);
    QCOMPARE(x.text(), QStringLiteral("2103"));
    QVERIFY(x.hasFocus());
}

void TestSizeFields::focusAwayForAWhile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("popup"); // else another window comes to the front
    QTest::newRow("x, context menu") << "x" << true;
    QTest::newRow("y, context menu") << "y" << true;
    QTest::newRow("x, other window") << "x" << false;
    QTest::newRow("y, other window") << "y" << false;
}

// The field's own context menu, or another window coming to the front (of this program or of
// another one), takes the keyboard for a while; the focus then comes back to the field, so
// nothing is committed until the operator really leaves it.
void TestSizeFields::focusAwayForAWhile()
{
    QFETCH(QString, name);
    QFETCH(bool, popup);
    windows::TextField &edit = field(name);
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("148*2"));
    // Made after typing, so only focus losses caused by the popup or the other window are
    // recorded; exactly one is expected in each case.
    const FocusOutReasons focusOut(edit);

    if (popup) {
        // Through the window, as a real click comes, so that it asks for the context menu; on
        // the field's right end, clear of the label over its left edge.
        const QPoint inField(edit.width() - 4, edit.height() / 2);
        QTest::mouseClick(window->qtWindow().windowHandle(), Qt::RightButton, {},
                          edit.mapTo(&window->qtWindow(), inField));
        // The menu is found as the active popup, and its presence shows that the click reached the
        // field and not the label.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(focusOut.reasons, QList{Qt::PopupFocusReason});
        QCOMPARE(edit.text(), QStringLiteral("148*2"));
        menu->close();
    } else {
        // A separate top-level line edit, shown and activated, takes the keyboard as another
        // window would; it is destroyed at the end of this branch.
        QLineEdit other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(focusOut.reasons, QList{Qt::ActiveWindowFocusReason});
        // The main window still remembers the field as its focus widget, which is how the focus
        // returns there once the window is active again.
        QCOMPARE(window->qtWindow().focusWidget(), &edit);
        QCOMPARE(edit.text(), QStringLiteral("148*2"));
        window->qtWindow().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window->qtWindow()));
    }
    QVERIFY(edit.hasFocus());
    QCOMPARE(edit.text(), QStringLiteral("148*2"));

    // Only this real departure commits: 148*2 becomes 296.
    QTest::keyClick(&edit, Qt::Key_Tab);
    QCOMPARE(edit.text(), QStringLiteral("296"));
}

void TestSizeFields::emptyFieldStaysEmpty_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("way"); // a key, or 0 for the focus moving away
    QTest::newRow("x return") << "x" << int(Qt::Key_Return);
    QTest::newRow("x enter") << "x" << int(Qt::Key_Enter);
    QTest::newRow("x focus") << "x" << 0;
    QTest::newRow("y return") << "y" << int(Qt::Key_Return);
    QTest::newRow("y enter") << "y" << int(Qt::Key_Enter);
    QTest::newRow("y focus") << "y" << 0;
}

void TestSizeFields::emptyFieldStaysEmpty()
{
    QFETCH(QString, name);
    QFETCH(int, way);
    windows::TextField &edit = field(name);
    edit.setFocus();
    // For the focus way, the focus moves to the bleed field; a key way sends the key to the field
    // itself.
    if (way == 0)
        window->nuri().setFocus();
    else
        QTest::keyClick(&edit, Qt::Key(way));
    // Neither way turns an empty field into 0; it stays empty.
    QCOMPARE(edit.text(), QString());
}

void TestSizeFields::fieldcalcDelegates()
{
    // fieldcalc returns the evaluated text without touching any field; a text with no operator
    // comes back as given, its leading space included.
    QCOMPARE(window->fieldcalc(QStringLiteral("210+3+3")), QStringLiteral("216"));
    QCOMPARE(window->fieldcalc(QStringLiteral(" 12")), QStringLiteral(" 12"));
    // Evaluating changes no field.
    QCOMPARE(window->x().text(), QString());
    QCOMPARE(window->y().text(), QString());
}

QTEST_MAIN(TestSizeFields)
#include "tst_sizefields.moc"
