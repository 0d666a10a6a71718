/*
 * Checks the main window as it is built: each control's kind, place, text, font size, state,
 * enabled and visible flags and colour. It then checks the tab order, the list's settings, the
 * radio groups, the size before and after opening, the single instance from the accessor, file
 * drops on the list and quitting. Small helpers find a control by object name, with a member index
 * for RadioButton1. Other helpers reduce a widget to the kind, text and state strings that the
 * data rows compare against. OpeningWorkFakes lives as long as the test object, and cleanup
 * releases the shared window and menu so each test starts fresh.
 */
#include "app/Menu.h"
#include "app/Pictures.h"
#include "mainwindow/Canvas.h"
#include "mainwindow/CropChoices.h"
#include "mainwindow/MoviePlayer.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "mainwindow/Window1RadioButton1.h"
#include "tests/support/ImageInk.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/Window1TestAccess.h"
#include "widgets/TextField.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using windows::Window1TestAccess;

// With a negative member, the name must match exactly one widget or the result is null; otherwise
// only Window1RadioButton1 widgets are searched, and the one whose index equals member is
// returned.
QWidget *control(const windows::Window1 &window, const QString &name, int member)
{
    const auto found = window.qtWindow().findChildren<QWidget *>(name);
    if (member < 0)
        return found.size() == 1 ? found.first() : nullptr;
    for (QWidget *widget : found) {
        const auto *indexed = qobject_cast<windows::Window1RadioButton1 *>(widget);
        if (indexed && indexed->index() == member)
            return widget;
    }
    return nullptr;
}

QString kindOf(const QWidget &widget)
{
    // Returns the first kind that matches; a checkable push button counts as a toggle button, and
    // any widget not listed gives "unknown", which the count of controls skips.
    if (qobject_cast<const QGroupBox *>(&widget))
        return QStringLiteral("group box");
    if (qobject_cast<const QLabel *>(&widget))
        return QStringLiteral("label");
    if (qobject_cast<const windows::TextField *>(&widget))
        return QStringLiteral("text field");
    if (qobject_cast<const QComboBox *>(&widget))
        return QStringLiteral("popup menu");
    if (const auto *button = qobject_cast<const QPushButton *>(&widget))
        return button->isCheckable() ? QStringLiteral("toggle button")
                                     : QStringLiteral("push button");
    if (qobject_cast<const QRadioButton *>(&widget))
        return QStringLiteral("radio button");
    if (qobject_cast<const QCheckBox *>(&widget))
        return QStringLiteral("check box");
    if (qobject_cast<const windows::PageListBox *>(&widget))
        return QStringLiteral("list box");
    if (qobject_cast<const windows::Canvas *>(&widget))
        return QStringLiteral("canvas");
    if (qobject_cast<const windows::MoviePlayer *>(&widget))
        return QStringLiteral("movie player");
    return QStringLiteral("unknown");
}

// The text, caption or entries ("|" between entries) of a control.
QString textOf(const QWidget &widget)
{
    // Group boxes give their title and line edits their text; any widget not handled below gives
    // an empty string.
    if (const auto *box = qobject_cast<const QGroupBox *>(&widget))
        return box->title();
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return label->text();
    if (const auto *field = qobject_cast<const QLineEdit *>(&widget))
        return field->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        return button->text();
    if (const auto *menu = qobject_cast<const QComboBox *>(&widget)) {
        QStringList entries;
        for (int i = 0; i < menu->count(); ++i)
            entries << menu->itemText(i);
        return entries.join(u'|');
    }
    // For the list, the entries are its column headings, so an empty heading shows as two
    // separators in a row.
    if (const auto *list = qobject_cast<const windows::PageListBox *>(&widget)) {
        QStringList headings;
        for (int i = 0; i < list->columnCount(); ++i)
            headings << list->model()->headerData(i, Qt::Horizontal).toString();
        return headings.join(u'|');
    }
    return {};
}

// "on"/"off" for buttons, the selected entry for popup menus, empty otherwise.
QString stateOf(const QWidget &widget)
{
    // A push button that is not checkable always reports off; a popup menu reports its index as a
    // number, -1 when nothing is selected.
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        return button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    if (const auto *menu = qobject_cast<const QComboBox *>(&widget))
        return QString::number(menu->currentIndex());
    return {};
}

// The rightmost column of dark pixels of an entry of the menu's open list.
int inkEnd(QComboBox &menu, int row)
{
    // Opens the real drop-down list, so the measurement reflects how the current style lays it out
    // at the menu's current width.
    menu.showPopup();
    QAbstractItemView &list = *menu.view();
    // Gives -2 when the list never appears within the wait.
    if (!QTest::qWaitFor([&] { return list.isVisible(); }))
        return -2;
    const QModelIndex entry = list.model()->index(row, 0);
    // The entry is scrolled into view first and its rectangle clipped to the viewport, so the grab
    // holds only the part of the entry that is on screen.
    list.scrollTo(entry);
    const QRect place = list.visualRect(entry) & list.viewport()->rect();
    const QImage image = list.viewport()->grab(place).toImage();
    // Closed again before returning, so the next call opens the list afresh at whatever width the
    // menu then has.
    menu.hidePopup();
    return rightmostInk(image);
}

} // namespace

// Every test builds or fetches a window while m_outside is in place, since that member is
// constructed with the test object.
class TestWindow1 : public QObject {
    Q_OBJECT

    // The window's opening work probes InDesign and checks for updates.
    OpeningWorkFakes m_outside;

private slots:
    // Both shared instances are released so the next test's accessor calls build new ones.
    void cleanup()
    {
        windows::releaseWindow1();
        menus::releaseMenu();
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("textSize");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QColor>("colour");

        // An invalid colour means the row gets no colour check.
        const QColor none;
        const QColor black(0, 0, 0);
        const QColor blue(0, 0, 255);
        // Defaults cover the common row: size 10, no state, enabled, visible, no colour check and
        // no member; the tag gets /member appended, so the two RadioButton1 rows have distinct
        // names.
        auto row = [&](const char *name, const char *kind, QRect rect, const char *text,
                       int size = 10, const char *state = "", bool enabled = true,
                       bool visible = true, QColor colour = QColor(), int member = -1) {
            const QByteArray tag =
                member < 0 ? QByteArray(name) : QByteArray(name) + '/' + QByteArray::number(member);
            QTest::newRow(tag.constData())
                << QString::fromLatin1(name) << member << QString::fromLatin1(kind) << rect
                << QString::fromUtf8(text) << size << QString::fromLatin1(state) << enabled
                << visible << colour;
        };
        // Entries are joined with | just as textOf joins them; the first entry of this list is
        // empty, hence the leading separator.
        const char *sizes = "|名刺|はがき|A5|A4|A4ex|A3|A3ex|B5|B4|B4ex|B3|B3ex";
        const char *layouts = "リピート|水平展開片面|水平展開両面|垂直展開片面|垂直展開両面|"
                              "水平串刺片面|水平串刺両面|垂直串刺片面|垂直串刺両面";

        row("GroupBox1", "group box", {13, 2, 380, 48}, "ドキュメントサイズ");
        row("x", "text field", {171, 23, 40, 20}, "");
        row("y", "text field", {265, 23, 40, 20}, "");
        row("StaticText19", "label", {151, 27, 25, 16}, "横：", 10, "", true, true, black);
        row("StaticText2", "label", {245, 27, 25, 16}, "縦：", 10, "", true, true, black);
        row("StaticText3", "label", {215, 27, 25, 16}, "mm", 10, "", true, true, black);
        row("StaticText4", "label", {310, 27, 25, 16}, "mm", 10, "", true, true, black);
        row("PopupMenu1", "popup menu", {76, 24, 68, 20}, sizes, 10, "0");
        row("StaticText5", "label", {23, 25, 67, 16}, "定型サイズ", 10, "", true, true, black);
        row("PushButton1", "push button", {335, 22, 50, 20}, "反転", 12, "off");
        row("GroupBox2", "group box", {218, 55, 174, 43}, "塗足し");
        row("on", "radio button", {290, 73, 51, 20}, "必要", 10, "on");
        row("off", "radio button", {226, 73, 51, 20}, "不要", 10, "off");
        row("nuri", "text field", {339, 74, 20, 18}, "3");
        row("StaticText7", "label", {364, 77, 25, 16}, "mm", 10, "", true, true, black);
        row("page", "group box", {219, 100, 174, 160}, "頁");
        row("tanp", "radio button", {226, 117, 51, 20}, "単頁", 10, "on");
        row("mi", "radio button", {284, 117, 51, 20}, "見開", 10, "off");
        row("pe", "radio button", {340, 117, 40, 20}, "頁組", 10, "off");
        row("StaticText21", "label", {290, 142, 35, 20}, "ノドあき", 10, "", true, true, black);
        row("StaticText22", "label", {364, 142, 21, 20}, "mm", 10, "", true, true, black);
        row("nodo", "text field", {329, 141, 30, 18}, "0", 10, "", false);
        row("PopupMenu2", "popup menu", {226, 143, 50, 20}, "左綴|右綴", 9, "0", false);
        row("PopupMenu3", "popup menu", {312, 169, 68, 20}, "なし|中綴じ|無線綴じ", 9, "0", false);
        row("StaticText6", "label", {230, 168, 70, 20}, "ブックレット機能", 10, "", true, true,
            black);
        row("tyou", "radio button", {226, 193, 50, 20}, "丁付", 10, "off");
        row("PopupMenu4", "popup menu", {226, 226, 90, 20}, layouts, 9, "0", false);
        // A size of 0 skips the font check; this canvas and the movie player are expected to be
        // hidden.
        row("Canvas2", "canvas", {320, 219, 65, 32}, "", 0, "", true, false);
        row("yoko", "text field", {308, 192, 22, 20}, "2", 11, "", false);
        row("tate", "text field", {358, 192, 22, 20}, "2", 11, "", false);
        row("StaticText191", "label", {290, 193, 25, 16}, "横：", 10, "", true, true, black);
        row("StaticText26", "label", {341, 193, 25, 16}, "縦：", 10, "", true, true, black);
        row("ListBox1", "list box", {13, 80, 195, 360}, "登録|ファイル名||頁", 9);
        row("PushButton2", "push button", {219, 439, 85, 21}, "全リスト削除", 10, "off");
        row("PushButton3", "push button", {219, 469, 85, 21}, "選択項目削除", 10, "off");
        row("PushButton4", "push button", {311, 439, 80, 50}, "貼り込み開始", 10, "off");
        row("PageNum", "label", {15, 449, 176, 18}, "登録頁数：--", 10, "", true, true, blue);
        row("GroupBox3", "group box", {220, 338, 174, 95}, "貼込設定");
        row("StaticText8", "label", {232, 360, 27, 20}, "倍率", 10, "", true, true, black);
        row("StaticText9", "label", {260, 360, 10, 20}, "X", 10, "", true, true, black);
        row("StaticText10", "label", {303, 360, 10, 20}, "%", 10, "", true, true, black);
        row("StaticText11", "label", {373, 360, 10, 20}, "%", 10, "", true, true, black);
        row("StaticText12", "label", {330, 360, 10, 20}, "Y", 10, "", true, true, black);
        row("scaleX", "text field", {270, 360, 30, 18}, "100");
        row("scaleY", "text field", {341, 360, 30, 18}, "100");
        row("StaticText13", "label", {226, 385, 33, 20}, "offset", 10, "", true, true, black);
        row("StaticText14", "label", {260, 385, 10, 20}, "X", 10, "", true, true, black);
        row("StaticText15", "label", {303, 385, 21, 20}, "mm", 10, "", true, true, black);
        row("StaticText17", "label", {330, 385, 10, 20}, "Y", 10, "", true, true, black);
        row("offsetX", "text field", {270, 385, 30, 18}, "0", 10, "", false);
        row("offsetY", "text field", {341, 385, 30, 18}, "0", 10, "", false);
        row("StaticText16", "label", {373, 385, 21, 20}, "mm", 10, "", true, true, black);
        row("center", "toggle button", {229, 409, 50, 18}, "センター", 10, "on");
        row("fit", "toggle button", {282, 409, 50, 18}, "フィット", 10, "off");
        row("Pfit", "toggle button", {335, 409, 50, 18}, "Pフィット", 10, "off");
        row("RadioButton1", "radio button", {79, 55, 40, 20}, "ON", 12, "off", true, true, none, 0);
        row("RadioButton1", "radio button", {134, 55, 61, 20}, "OFF", 12, "on", true, true, none,
            1);
        row("StaticText18", "label", {13, 55, 61, 20}, "プレビュー", 12, "", true, true, black);
        row("GroupBox4", "group box", {221, 264, 174, 70}, "PDF設定");
        row("PDFbackground", "check box", {230, 284, 78, 16}, "背景を透明に", 9, "off");
        // The crop menu starts with no entries, so its text is empty and its index is -1.
        row("PDFCropSelect", "popup menu", {231, 306, 154, 20}, "", 10, "-1");
        row("MoviePlayer1", "movie player", {410, 20, 210, 297}, "", 0, "", true, false);
        row("GroupBox5", "group box", {410, 333, 210, 120}, "情報");
        row("StaticText1", "label", {418, 410, 193, 37}, "", 10, "", true, true, blue);
        row("StaticText25", "label", {418, 354, 193, 44}, "", 10, "", true, true, blue);
        row("PushButton5", "push button", {14, 469, 110, 20}, "ファイル取込み", 10, "off");
        row("PushButton6", "push button", {130, 469, 69, 20}, "白頁追加", 10, "off");
        row("PushButton7", "push button", {418, 469, 60, 20}, "<< 前頁", 10, "off");
        row("PushButton8", "push button", {548, 469, 60, 20}, "次頁 >>", 10, "off");
        row("StaticText20", "label", {484, 469, 60, 20}, "", 12, "", true, true, QColor(0, 1, 255));
        row("Canvas1", "canvas", {412, 22, 210, 297}, "", 0);
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(int, member);
        QFETCH(QString, kind);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QFETCH(int, textSize);
        QFETCH(QString, state);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        QFETCH(QColor, colour);

        // Built but never opened: place and visibility are both taken relative to the central
        // widget, so the window need not be shown.
        const windows::Window1 window;
        const QWidget *widget = control(window, name, member);
        QVERIFY2(widget, "no single control of that name");
        QCOMPARE(kindOf(*widget), kind);
        QWidget *content = window.qtWindow().centralWidget();
        QCOMPARE(QRect(widget->mapTo(content, QPoint()), widget->size()), rect);
        QCOMPARE(textOf(*widget), text);
        // Only rows with a positive size check the pixel size and the font family.
        if (textSize > 0) {
            QCOMPARE(widget->font().pixelSize(), textSize);
            QCOMPARE(widget->font().family(), QStringLiteral("IPAGothic"));
        }
        QCOMPARE(stateOf(*widget), state);
        QCOMPARE(widget->isEnabled(), enabled);
        QCOMPARE(widget->isVisibleTo(content), visible);
        if (colour.isValid())
            QCOMPARE(widget->palette().color(QPalette::WindowText), colour);
    }

    void seventyOneControls()
    {
        const windows::Window1 window;
        int count = 0;
        // Counts named children of a known kind; names starting with qt_ belong to widgets Qt
        // creates inside other controls and are left out.
        for (const QWidget *widget : window.qtWindow().centralWidget()->findChildren<QWidget *>()) {
            if (kindOf(*widget) != QLatin1String("unknown") && !widget->objectName().isEmpty() &&
                !widget->objectName().startsWith(QLatin1String("qt_")))
                ++count;
        }
        QCOMPARE(count, 71);
    }

    void tabOrderIsCreationOrder()
    {
        const windows::Window1 window;
        const QStringList expected = {"x",
                                      "y",
                                      "PopupMenu1",
                                      "PushButton1",
                                      "on",
                                      "off",
                                      "nuri",
                                      "tanp",
                                      "mi",
                                      "pe",
                                      "nodo",
                                      "PopupMenu2",
                                      "PopupMenu3",
                                      "tyou",
                                      "PopupMenu4",
                                      "yoko",
                                      "tate",
                                      "ListBox1",
                                      "PushButton2",
                                      "PushButton3",
                                      "PushButton4",
                                      "scaleX",
                                      "scaleY",
                                      "offsetX",
                                      "offsetY",
                                      "RadioButton1",
                                      "RadioButton1",
                                      "PDFbackground",
                                      "PDFCropSelect",
                                      "PushButton5",
                                      "PushButton6",
                                      "PushButton7",
                                      "PushButton8"};
        // Walks the circular focus chain once, from the width field back to it. It keeps only
        // widgets that take Tab focus and carry one of the expected names, so labels and inner
        // helpers drop out. RadioButton1 appears twice because both members are in the chain.
        QStringList chain;
        QWidget *start = &window.x();
        QWidget *widget = start;
        do {
            if ((widget->focusPolicy() & Qt::TabFocus) && expected.contains(widget->objectName()))
                chain << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != start);
        QCOMPARE(chain, expected);
    }

    // The layout lays some labels over the left edge of their field; a click on what shows of
    // the field there reaches the field.
    void clickOnFieldBesideItsLabel_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::newRow("x") << "x"
                           << "StaticText19";
        QTest::newRow("y") << "y"
                           << "StaticText2";
        QTest::newRow("PopupMenu1") << "PopupMenu1"
                                    << "StaticText5";
        QTest::newRow("yoko") << "yoko"
                              << "StaticText191";
        QTest::newRow("tate") << "tate"
                              << "StaticText26";
    }
    void clickOnFieldBesideItsLabel()
    {
        QFETCH(QString, field);
        QFETCH(QString, label);
        windows::Window1 window;
        window.open();
        QMainWindow &frame = window.qtWindow();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // The signature arrangement enables the grid fields.
        window.tyou().click();
        // Focus starts elsewhere, so the check below shows that the click itself moved the focus
        // into the field.
        window.ListBox1().setFocus();
        QWidget *target = control(window, field, -1);
        const QWidget *over = control(window, label, -1);
        QVERIFY(target && over && target->isEnabled());
        // Two pixels in from the field's left edge, at mid height; the next check proves the label
        // covers that point, so the click lands where the label overlaps.
        const QPoint edge(2, target->height() / 2);
        QVERIFY(over->rect().contains(over->mapFromGlobal(target->mapToGlobal(edge))));

        // Sent through the window handle like a real click, so Qt picks the widget under the
        // point.
        QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {}, target->mapTo(&frame, edge));
        // A popup menu opens its list instead of only taking the focus; the list is closed again
        // so no popup outlives the test.
        if (auto *menu = qobject_cast<QComboBox *>(target)) {
            QTRY_VERIFY(menu->view()->isVisible());
            menu->hidePopup();
        } else {
            QCOMPARE(QApplication::focusWidget(), target);
        }
    }

    // A one-line label keeps its box and draws its text condensed when the text is wider;
    // a text that fits keeps the font's own width.
    void labelsShowTheirWholeText()
    {
        const windows::Window1 window;
        const QStringList condensed = {"StaticText21", "StaticText6"};
        for (const QLabel *label : window.qtWindow().findChildren<QLabel *>()) {
            if (label->text().isEmpty() || label->wordWrap())
                continue;
            // Measured with the label's own font, so a condensed font counts at its condensed
            // width.
            const QFontMetrics metrics(label->font());
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->objectName()));
            // Only the two named labels may carry a stretch below normal; every other label must
            // fit at the font's own width.
            const int stretch = label->font().stretch();
            QCOMPARE(stretch != QFont::AnyStretch && stretch < QFont::Unstretched,
                     condensed.contains(label->objectName()));
        }
        QCOMPARE(window.StaticText21().size(), QSize(35, 20));
        QCOMPARE(window.StaticText6().size(), QSize(70, 20));
    }

    // However narrow the pop-up menu, its open list shows every entry whole, whichever way
    // the style lays out the list: each entry's text ends where it ends in a list made far
    // wider than any entry.
    void popupListsShowWholeEntries_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("Fusion") << "Fusion";
        QTest::newRow("Windows") << "Windows";
    }
    void popupListsShowWholeEntries()
    {
        QFETCH(QString, style);
        // The scope guard restores the previous style even when a check fails, so later tests keep
        // the usual style.
        const QString usual = QApplication::style()->name();
        QApplication::setStyle(style);
        const auto restore = qScopeGuard([&] { QApplication::setStyle(usual); });
        windows::Window1 window;
        window.open();
        // The crop menu is empty until filled, so it gets the entries for version 7.0 to have
        // something to measure.
        window.PDFCropSelect().addItems(cropchoices::forVersion(QStringLiteral("7.0")).entries);
        for (QComboBox *menu : window.qtWindow().findChildren<QComboBox *>()) {
            // Disabled menus are enabled so that their lists can be opened.
            menu->setEnabled(true);
            // The current entry is drawn highlighted; the others are black on white.
            menu->setCurrentIndex(menu->count() - 1);
            const int width = menu->width();
            // The last entry is current and drawn highlighted, so only the earlier entries are
            // measured. Each is measured at the menu's own width and again with the menu 1000
            // pixels wide. The two ink ends must match, meaning nothing was cut or elided at the
            // narrow width.
            for (int row = 0; row < menu->count() - 1; ++row) {
                const QByteArray tag =
                    menu->objectName().toLatin1() + ' ' + menu->itemText(row).toUtf8();
                const int end = inkEnd(*menu, row);
                menu->resize(1000, menu->height());
                const int wideEnd = inkEnd(*menu, row);
                menu->resize(width, menu->height());
                QVERIFY2(end == wideEnd, tag);
            }
        }
    }

    void listSettings()
    {
        const windows::Window1 window;
        windows::PageListBox &list = window.ListBox1();
        QCOMPARE(list.columnCount(), 4);
        // Expected widths of the four columns in order; the third column is 0 wide.
        const int widths[] = {30, 120, 0, 45};
        for (int column = 0; column < 4; ++column)
            QCOMPARE(list.header()->sectionSize(column), widths[column]);
        QCOMPARE(list.selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(list.dragDropMode(), QAbstractItemView::InternalMove);
        // An empty list has no entries and no current index, shown as -1.
        QCOMPARE(list.listCount(), 0);
        QCOMPARE(list.listIndex(), -1);
    }

    void canvasHoldsDiagramWhileHidden()
    {
        const windows::Window1 window;
        // The hidden canvas holds its diagram exactly when that picture loaded, while the other
        // canvas starts with no backdrop.
        QCOMPARE(window.Canvas2().backdrop().isNull(), pictures::tyou0().isNull());
        QVERIFY(window.Canvas1().backdrop().isNull());
    }

    void radioGroupsAreSeparate()
    {
        const windows::Window1 window;
        // Each click checks that only its own group changes: the bleed, page and preview buttons
        // never uncheck one another.
        window.off().click();
        QVERIFY(!window.on().isChecked());
        QVERIFY(window.tanp().isChecked());
        QVERIFY(window.RadioButton1(1).isChecked());
        window.mi().click();
        QVERIFY(!window.tanp().isChecked());
        QVERIFY(window.off().isChecked());
        window.RadioButton1(0).click();
        QVERIFY(!window.RadioButton1(1).isChecked());
        QVERIFY(window.mi().isChecked());
        // RadioButton1 has members 0 and 1; asking for 2 throws std::out_of_range.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, static_cast<void>(window.RadioButton1(2)));
    }

    void builtAtDesignSizeThenOpened()
    {
        windows::Window1 window;
        QCOMPARE(window.width(), 640);
        QCOMPARE(window.height(), 500);
        QCOMPARE(window.title(), QStringLiteral("PDFQuorvel Ver1.32"));
        QCOMPARE(Window1TestAccess::PlaceNum(window).size(), std::size_t(1));
        window.open();
        QVERIFY(window.qtWindow().isVisible());
        // Opening narrows the window from its design width of 640 to 405, the height unchanged,
        // and the central widget follows.
        QCOMPARE(window.width(), 405);
        QCOMPARE(window.height(), 500);
        QCOMPARE(window.qtWindow().centralWidget()->size(), QSize(405, 500));
        QCOMPARE(Window1TestAccess::harikomisettei(window), 0);
        // Switching the width moves and resizes no control.
        const QRect before = window.PushButton8().geometry();
        // Width changes touch only the window; 640 is taken, but 1000 is not, and the width stays
        // at 640.
        window.setWidth(640);
        QCOMPARE(window.width(), 640);
        QCOMPARE(window.PushButton8().geometry(), before);
        window.setWidth(1000);
        QCOMPARE(window.width(), 640);
        // The operator cannot resize the window.
        window.qtWindow().layout()->activate();
        QCOMPARE(window.qtWindow().minimumSize(), window.qtWindow().maximumSize());
    }

    void accessorMakesOneWindow()
    {
        // The accessor opens the window it makes and hands back the same one on each later call,
        // with the shared menu bar installed.
        windows::Window1 *first = &Window1();
        QVERIFY(first->qtWindow().isVisible());
        QCOMPARE(&Window1(), first);
        QCOMPARE(first->qtWindow().menuWidget(), &Menu());
    }

    void infoEnabledWhenMenusArePrepared()
    {
        const windows::Window1 window;
        QAction *info = window.info();
        QVERIFY(info);
        QVERIFY(!info->isEnabled());
        // Emitting the menu's aboutToShow, as opening that menu would, enables info while EditCut
        // stays disabled.
        emit Menu().menu(QStringLiteral("UntitledMenu0"))->aboutToShow();
        QVERIFY(info->isEnabled());
        QVERIFY(!Menu().item(QStringLiteral("EditCut"))->isEnabled());
    }

    void listAcceptsFileDropsOnceOpened()
    {
        windows::Window1 window;
        QSignalSpy drops(&window.ListBox1(), &windows::PageListBox::dropObject);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf"))});
        // Answers whether the list took the files as they were dragged in, and drops them.
        auto drop = [&] {
            // Events go to the viewport, where item views receive drag and drop; the drop is sent
            // even when the enter was refused, so a refused drag must also drop nothing.
            QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(window.ListBox1().viewport(), &enter);
            QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(window.ListBox1().viewport(), &event);
            return enter.isAccepted();
        };
        // Before open, the list refuses the drag and emits no dropObject; after open, it accepts
        // and emits once with the dragged URLs.
        QVERIFY(!drop());
        QCOMPARE(drops.size(), 0);
        window.open();
        QVERIFY(drop());
        QCOMPARE(drops.size(), 1);
        QCOMPARE(drops[0][0].value<QList<QUrl>>(), data.urls());
    }

    void closingQuitsWithZero()
    {
        // Qt itself does not quit when the last window closes, so the exit code 0 must come from
        // the window's own handling of its close.
        QApplication::setQuitOnLastWindowClosed(false);
        // A zero timer fires only once exec runs its event loop, so the window closes from inside
        // that loop.
        QTimer::singleShot(0, &Window1().qtWindow(), &QWidget::close);
        // If nothing quits within 5000 ms, the loop ends with 3, so a missing quit fails the
        // comparison and the test does not hang.
        QTimer::singleShot(5000, this, [] { QCoreApplication::exit(3); });
        QCOMPARE(QApplication::exec(), 0);
    }
};

QTEST_MAIN(TestWindow1)
#include "tst_window1.moc"
