// The page list's operations in the main window: drops, the dialog, blank pages, deletion
// with renumbering, drags of rows within the list, clearing, previous and next, the count
// label and double-clicks.
#include "mainwindow/PageListBox.h"
#include "mainwindow/PageListModel.h"
#include "mainwindow/Window1.h"
#include "pagelist/PageListRow.h"
#include "platform/MessageBox.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/PdfFixtures.h"
#include "tests/support/Window1TestAccess.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// Expected refusal text, shown once for each dropped or chosen file that is neither PDF nor EPS.
const QString refusal = QStringLiteral("PDF・EPSファイル以外は取り扱えません。");

// A PDF of the given number of pages, each A4 in points.
QByteArray a4Pdf(int pages)
{
    return pdffixtures::pdf(QList<QSizeF>(pages, QSizeF(595.276, 841.89)));
}

// Cell 0 of each row, the entry number the list shows; most checks compare these against a list
// such as {"0001", "0002"}.
QStringList numbers(const windows::PageListBox &list)
{
    QStringList cells;
    for (int row = 0; row < list.listCount(); ++row)
        cells << list.cell(row, 0);
    return cells;
}

// Any one cell of every row, top to bottom. In this file cell 1 holds the file name, 2 the path, 3
// the page within the file (or the first number given by rows()), and 4 the file's page count.
QStringList column(const windows::PageListBox &list, int cell)
{
    QStringList cells;
    for (int row = 0; row < list.listCount(); ++row)
        cells << list.cell(row, cell);
    return cells;
}

// Whether the entry numbers are 1 to N, each once.
bool numberedOneToN(const windows::PageListBox &list)
{
    // Sized N+1 so that index N is valid; index 0 stays unused because 0 is rejected below. For
    // example, rows "0001", "0003" fail, since 3 > 2.
    QList<bool> seen(list.listCount() + 1, false);
    for (int row = 0; row < list.listCount(); ++row) {
        const int number = PDFAnalyze::readEntryNumber(list.cell(row, 0));
        if (number < 1 || number > list.listCount() || seen[number])
            return false;
        seen[number] = true;
    }
    return true;
}

// Drop events as the list receives them from the desktop's file manager.
void drop(windows::PageListBox &list, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    // Enter is sent before the drop, in the order a real drag delivers them; both go to the
    // viewport, where the view receives drag and drop events.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &event);
}

// The rows after moving the selected ones (ascending) as a drag did them one at a time: each
// in turn from the top, taken to the place before the row at insertAt, which moves on by one
// after each row taken from below it.
QList<int> movedOneAtATime(QList<int> rows, const QList<int> &selected, int destination)
{
    QList<int> moving;
    for (const int row : selected)
        moving << rows[row];
    int insertAt = destination;
    for (const int value : moving) {
        const qsizetype row = rows.indexOf(value);
        rows.removeAt(row);
        if (row < insertAt) {
            rows.insert(insertAt - 1, value);
        } else {
            rows.insert(insertAt, value);
            ++insertAt;
        }
    }
    return rows;
}

// A message box that runs something while it is up, as the operator could.
class ActingMessageBox final : public platform::MessageBox {
public:
    // The caller's list is held by reference, so it must outlive the box. Tests install this box
    // in place of the fakes' recorder and read their own list.
    ActingMessageBox(QStringList &texts, std::function<void()> action)
        : m_texts(texts), m_action(std::move(action))
    {
    }
    void show(const QString &text) override
    {
        m_texts << text;
        // std::exchange empties the action before running it, so it runs on the first message
        // only. A message shown while it runs is recorded but does not run it again.
        if (auto action = std::exchange(m_action, nullptr))
            action();
    }

private:
    QStringList &m_texts;
    std::function<void()> m_action;
};

} // namespace

class TestPageList : public QObject {
    Q_OBJECT

    // Made afresh for every test: a test may put its own message box in place.
    std::unique_ptr<OpeningWorkFakes> m_fakes;
    // One temporary folder serves the whole run; file() writes every test file into it.
    QTemporaryDir m_dir;
    // Set in init() from Window1(); it is not usable after cleanup() releases the window.
    windows::Window1 *m_window = nullptr;

    windows::PageListBox &list() const { return m_window->ListBox1(); }
    QString label() const { return m_window->PageNum().text(); }

    // Returns an empty string if the file cannot be opened or is written short. A later call with
    // the same name replaces the file's contents.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // Rows numbered as given, made straight in the list (as if dragged into that order).
    void rows(const QStringList &entryNumbers)
    {
        // Each number goes into cells 0 and 3, with "p.pdf", "/p.pdf" and a page count of "9" in
        // the other cells; the rows go straight into the list, so no intake runs and the count
        // label is not refreshed.
        for (const QString &number : entryNumbers)
            list().addRow(PDFAnalyze::PageListRow{number, QStringLiteral("p.pdf"),
                                                  QStringLiteral("/p.pdf"), number, "9"});
    }

    void select(const QList<int> &rows)
    {
        // Index −1 drops any earlier selection first, so select({}) leaves nothing selected.
        list().setListIndex(-1);
        for (const int row : rows)
            list().setSelected(row, true);
    }

private slots:
    // Every test writes its files into this folder, so the run stops at once if it could not be
    // made.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        // Fakes before the window, so the window's opening work runs against the fakes and not
        // against the real outside.
        m_fakes = std::make_unique<OpeningWorkFakes>();
        m_window = &Window1();
    }

    void cleanup()
    {
        // Window released before its fakes, in the reverse order of init().
        windows::releaseWindow1();
        m_fakes.reset();
    }

    void startsEmpty()
    {
        QCOMPARE(list().listCount(), 0);
        // With no rows the label shows "--", not 0.
        QCOMPARE(label(), QStringLiteral("登録頁数：--"));
    }

    void dropOfAPdfAndAnEps()
    {
        const QString pdf = file(QStringLiteral("three.pdf"), a4Pdf(3));
        const QString eps = file(QStringLiteral("logo.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n");
        drop(list(), {QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(eps)});
        // The PDF gives one row per page, and the EPS follows as a fourth row; numbers continue
        // across files in drop order.
        QCOMPARE(numbers(list()), QStringList({"0001", "0002", "0003", "0004"}));
        QCOMPARE(column(list(), 1),
                 QStringList({"three.pdf", "three.pdf", "three.pdf", "logo.eps"}));
        QCOMPARE(column(list(), 2), QStringList({pdf, pdf, pdf, eps}));
        // The page within the file and the file's page count: 1–3 of 3 for the PDF, and page 1
        // with a count of 0 for the EPS.
        QCOMPARE(column(list(), 3), QStringList({"1", "2", "3", "1"}));
        QCOMPARE(column(list(), 4), QStringList({"3", "3", "3", "0"}));
        QCOMPARE(label(), QStringLiteral("登録頁数：4"));
        QVERIFY(m_fakes->messages.texts.isEmpty());
    }

    void eachRefusedFileHasItsMessage()
    {
        QList<QUrl> urls;
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            urls << QUrl::fromLocalFile(file(QString::fromLatin1(name), "text"));
        drop(list(), urls);
        // Three refused files give three separate refusals; the label is refreshed and still reads
        // "--".
        QCOMPARE(m_fakes->messages.texts, QStringList(3, refusal));
        QCOMPARE(list().listCount(), 0);
        QCOMPARE(label(), QStringLiteral("登録頁数：--"));
    }

    void dropWithItemsWithoutAFile_data()
    {
        QTest::addColumn<bool>("fileFirst");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("expectedLabel");
        // A web URL is not a local file. When it comes first the whole drop is ignored, so the
        // label stays unrefreshed at "--". When it comes later it is skipped, the EPS is taken as
        // 0002, and the label is refreshed to 2.
        QTest::newRow("first carries no file: ignored")
            << false << QStringList{"0001"} << QStringLiteral("登録頁数：--");
        QTest::newRow("later one carries no file: skipped")
            << true << QStringList{"0001", "0002"} << QStringLiteral("登録頁数：2");
    }
    void dropWithItemsWithoutAFile()
    {
        QFETCH(bool, fileFirst);
        QFETCH(QStringList, expected);
        QFETCH(QString, expectedLabel);
        // A row made without refreshing the label shows whether a drop refreshed it.
        rows({"0001"});
        const QUrl eps = QUrl::fromLocalFile(file(QStringLiteral("x.eps"), "%!PS-"));
        const QUrl web(QStringLiteral("https://example.org/x.pdf"));
        drop(list(), fileFirst ? QList<QUrl>{eps, web} : QList<QUrl>{web, eps});
        QCOMPARE(numbers(list()), expected);
        QCOMPARE(label(), expectedLabel);
    }

    void deletionRenumbers()
    {
        rows({"0001", "0002", "0003", "0004", "0005"});
        // Rows 1 and 3 hold numbers 0002 and 0004; cell 3 below shows which rows stayed, and cell
        // 0 shows their new numbers.
        select({1, 3});
        m_window->PushButton3().click();
        QCOMPARE(column(list(), 3), QStringList({"0001", "0003", "0005"}));
        QCOMPARE(numbers(list()), QStringList({"0001", "0002", "0003"}));
        QCOMPARE(label(), QStringLiteral("登録頁数：3"));
    }

    void deletionGoesByNumberNotPosition()
    {
        // Selecting row 1 removes number 0001, not the first row; every number above 1 drops by
        // one, so 0003 becomes 0002 and 0002 becomes 0001, and the row order is kept.
        rows({"0003", "0001", "0002"});
        select({1});
        m_window->PushButton3().click();
        QCOMPARE(numbers(list()), QStringList({"0002", "0001"}));
    }

    void deletionWithNothingSelected()
    {
        rows({"0001", "0002"});
        // With nothing selected the button changes nothing and does not even refresh the label,
        // which still reads "--" with two rows.
        m_window->PushButton3().click();
        QCOMPARE(numbers(list()), QStringList({"0001", "0002"}));
        QCOMPARE(label(), QStringLiteral("登録頁数：--"));
    }

    void derenum_data()
    {
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<QStringList>("after");
        // Derenum lowers each number by how many removed numbers are below it, without removing
        // rows. For "several", 0004 has 1 and 3 below it and becomes 0002, 0002 becomes 0001, and
        // 0007 becomes 0004.
        QTest::newRow("above every number")
            << QList<int>{9} << QStringList({"0004", "0002", "0007"});
        QTest::newRow("equal is not lowered")
            << QList<int>{7} << QStringList({"0004", "0002", "0007"});
        QTest::newRow("below some") << QList<int>{3} << QStringList({"0003", "0002", "0006"});
        QTest::newRow("below all") << QList<int>{0} << QStringList({"0003", "0001", "0006"});
        QTest::newRow("several") << QList<int>{1, 3, 5} << QStringList({"0002", "0001", "0004"});
        QTest::newRow("none") << QList<int>{} << QStringList({"0004", "0002", "0007"});
    }
    void derenum()
    {
        QFETCH(QList<int>, removed);
        QFETCH(QStringList, after);
        rows({"0004", "0002", "0007"});
        m_window->Derenum(std::vector<std::int32_t>(removed.begin(), removed.end()));
        QCOMPARE(numbers(list()), after);
    }

    // Any selection in any order of numbers leaves what removing the selected rows one at a
    // time from the top, lowering the numbers above each removed number, would leave; nothing
    // is selected afterwards, the preview hears of it, and the columns keep their widths.
    void deletionOfAnySelection_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<bool>("shuffled");
        QTest::addColumn<int>("oneIn"); // each row selected with a chance of one in that many
        // oneIn 0 picks the odd rows and −1 picks rows 10–29. 1 picks each row with a chance of
        // four in five; any other value picks one in oneIn.
        QTest::newRow("every other row") << 40 << false << 0;
        QTest::newRow("a block") << 40 << false << -1;
        QTest::newRow("scattered, numbers in order") << 60 << false << 3;
        QTest::newRow("scattered, rows dragged about") << 60 << true << 3;
        QTest::newRow("most rows, dragged about") << 60 << true << 1;
    }
    void deletionOfAnySelection()
    {
        QFETCH(int, rowCount);
        QFETCH(bool, shuffled);
        QFETCH(int, oneIn);
        // The seed comes from the row's own values (for example 60·7+3 = 423), so each data row
        // picks the same rows on every run.
        QRandomGenerator random(uint(rowCount * 7 + oneIn));
        QList<int> order;
        for (int number = 1; number <= rowCount; ++number)
            order << number;
        // Shuffled numbers no longer follow row order, as after drags; deletion must still go by
        // number.
        if (shuffled)
            std::shuffle(order.begin(), order.end(), random);
        for (const int number : order)
            rows({PDFAnalyze::formatEntryNumber(number)});
        QList<int> chosen;
        for (int row = 0; row < rowCount; ++row) {
            const bool pick = oneIn == 0   ? row % 2 == 1
                              : oneIn < 0  ? row >= 10 && row < 30
                              : oneIn == 1 ? random.bounded(5) != 0
                                           : random.bounded(oneIn) == 0;
            if (pick)
                chosen << row;
        }
        // At the preview width the window shows the current row's page. takeListChange hands it
        // the pending selection change, and StaticText20 then shows cell 3 of the first chosen row
        // followed by 頁 (only 頁 when nothing was chosen, since value(−1) is empty).
        m_window->setWidth(windows::Window1::PreviewOnWidth);
        select(chosen);
        windows::Window1TestAccess::takeListChange(*m_window);
        QCOMPARE(m_window->StaticText20().text(),
                 column(list(), 3).value(chosen.value(0, -1)) + QStringLiteral("頁"));
        // Column 1's width is recorded so the check after deletion can tell if deletion resized
        // the columns.
        const int widthBefore = list().header()->sectionSize(1);

        // The rows' first numbers (kept in cell 3) and their numbers after removing the chosen
        // rows one at a time.
        QList<int> keptRows;
        QList<int> current = order;
        QList<bool> gone(rowCount, false);
        for (const int row : chosen)
            gone[row] = true;
        // Indices into current stay those of the original rows; only the numbers change. For
        // example, numbers 3 1 2 with row 1 removed become 2 _ 1.
        for (int row = 0; row < rowCount; ++row) {
            if (!gone[row])
                continue;
            const int removed = current[row];
            for (int &number : current)
                number -= number > removed ? 1 : 0;
        }
        QStringList expectedFirst;
        QStringList expectedNumbers;
        for (int row = 0; row < rowCount; ++row) {
            if (gone[row])
                continue;
            expectedFirst << PDFAnalyze::formatEntryNumber(order[row]);
            expectedNumbers << PDFAnalyze::formatEntryNumber(current[row]);
        }

        m_window->PushButton3().click();
        QCOMPARE(column(list(), 3), expectedFirst);
        QCOMPARE(numbers(list()), expectedNumbers);
        QVERIFY(numberedOneToN(list()));
        // All rows can go, as in the mostly picked random rows, and then the label reads "--".
        QCOMPARE(label(), expectedNumbers.isEmpty()
                              ? QStringLiteral("登録頁数：--")
                              : QStringLiteral("登録頁数：%1").arg(expectedNumbers.size()));
        QCOMPARE(list().selCount(), 0);
        QCOMPARE(list().listIndex(), -1);
        // After the deletion nothing is selected, so the preview text is empty.
        windows::Window1TestAccess::takeListChange(*m_window);
        QCOMPARE(m_window->StaticText20().text(), QString());
        QCOMPARE(list().header()->sectionSize(1), widthBefore);
        QVERIFY(m_fakes->messages.texts.isEmpty());
    }

    // A drag of the selected rows leaves them where moving them one at a time would, with
    // their numbers; they stay selected, the current row stays with its row, the selection is
    // not announced as changed, and the list is brought up to date at most once.
    void drags_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("destination");
        QTest::addColumn<int>("current");
        // destination is the row before which the moved rows land, counted before the move, and
        // current is the row holding the current index. In "a block in place", rows 2–3 moved
        // before row 4 end where they started.
        QTest::newRow("one row down") << 6 << QList<int>{1} << 4 << 1;
        QTest::newRow("one row up") << 6 << QList<int>{4} << 1 << 4;
        QTest::newRow("to the end") << 6 << QList<int>{0, 2} << 6 << 2;
        QTest::newRow("to the top") << 6 << QList<int>{3, 5} << 0 << 3;
        QTest::newRow("from both sides") << 8 << QList<int>{1, 3, 6} << 4 << 6;
        QTest::newRow("onto a selected row") << 8 << QList<int>{2, 3, 5} << 3 << 5;
        QTest::newRow("just below itself") << 6 << QList<int>{2} << 3 << 2;
        QTest::newRow("onto itself") << 6 << QList<int>{2} << 2 << 2;
        QTest::newRow("a block in place") << 6 << QList<int>{2, 3} << 4 << 3;
        QTest::newRow("every row") << 5 << QList<int>{0, 1, 2, 3, 4} << 2 << 0;
        // Row 3 is current but not selected; it stays current as the selected rows pass it, and
        // ends at row 5.
        QTest::newRow("current row left behind") << 8 << QList<int>{5, 6} << 1 << 3;
        QTest::newRow("nothing selected") << 5 << QList<int>{} << 3 << 1;
        QList<int> everyOther;
        for (int row = 1; row < 40; row += 2)
            everyOther << row;
        QTest::newRow("every other row to the end") << 40 << everyOther << 40 << 39;
        // A fixed seed makes the scattered selections the same on every run. The current row is
        // the second selected row, or 0 when fewer than two are selected.
        QRandomGenerator random(20261215);
        for (const int destination : {0, 23, 60}) {
            QList<int> scattered;
            for (int row = 0; row < 60; ++row) {
                if (random.bounded(3) == 0)
                    scattered << row;
            }
            QTest::addRow("scattered, dropped at %d", destination)
                << 60 << scattered << destination << scattered.value(1, 0);
        }
    }
    void drags()
    {
        QFETCH(int, rowCount);
        QFETCH(QList<int>, selected);
        QFETCH(int, destination);
        QFETCH(int, current);
        QList<int> before;
        for (int number = 1; number <= rowCount; ++number) {
            before << number;
            rows({PDFAnalyze::formatEntryNumber(number)});
        }
        select(selected);
        // NoUpdate moves the current index without touching the selection just made.
        list().selectionModel()->setCurrentIndex(list().model()->index(current, 0),
                                                 QItemSelectionModel::NoUpdate);
        const QList<int> after = movedOneAtATime(before, selected, destination);
        QStringList expectedNumbers;
        for (const int number : after)
            expectedNumbers << PDFAnalyze::formatEntryNumber(number);
        QList<int> expectedSelected;
        // Each selected row is found by its number after the move; the result is sorted because
        // the check below scans rows in ascending order.
        for (const int row : selected)
            expectedSelected << int(after.indexOf(before[row]));
        std::sort(expectedSelected.begin(), expectedSelected.end());
        // The move must emit no itemSelectionChanged, and at most one layoutChanged or rowsMoved
        // between them.
        QSignalSpy selectionChanges(&list(), &windows::PageListBox::itemSelectionChanged);
        QSignalSpy layoutChanges(list().model(), &QAbstractItemModel::layoutChanged);
        QSignalSpy rowMoves(list().model(), &QAbstractItemModel::rowsMoved);

        list().moveSelectedRows(destination);

        QCOMPARE(numbers(list()), expectedNumbers);
        // The other cells went with their rows.
        QCOMPARE(column(list(), 3), expectedNumbers);
        QList<int> nowSelected;
        for (int row = 0; row < rowCount; ++row) {
            if (list().selected(row))
                nowSelected << row;
        }
        QCOMPARE(nowSelected, expectedSelected);
        // The selection keeps its size: no row is lost from or added to it by the move.
        QCOMPARE(list().selCount(), int(selected.size()));
        QCOMPARE(list().currentIndex().row(), int(after.indexOf(before[current])));
        QCOMPARE(selectionChanges.size(), 0);
        QVERIFY2(layoutChanges.size() + rowMoves.size() <= 1,
                 qPrintable(QStringLiteral("%1 layout changes, %2 moves")
                                .arg(layoutChanges.size())
                                .arg(rowMoves.size())));
    }

    void blankPages_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("blankRow");
        // The blank page goes after the first selected row, or at the end when nothing is selected
        // or the last row is selected. It takes the next number, 0004, and the other rows keep
        // theirs.
        QTest::newRow("nothing selected: appended")
            << QList<int>() << QStringList({"0001", "0002", "0003", "0004"}) << 3;
        QTest::newRow("after the selected row")
            << QList<int>{0} << QStringList({"0001", "0004", "0002", "0003"}) << 1;
        QTest::newRow("after the first of several")
            << QList<int>{1, 2} << QStringList({"0001", "0002", "0004", "0003"}) << 2;
        QTest::newRow("after the last row")
            << QList<int>{2} << QStringList({"0001", "0002", "0003", "0004"}) << 3;
    }
    void blankPages()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, after);
        QFETCH(int, blankRow);
        rows({"0001", "0002", "0003"});
        select(selected);
        m_window->PushButton6().click();
        QCOMPARE(numbers(list()), after);
        QCOMPARE(list().cell(blankRow, 1), QStringLiteral("白ページ"));
        // The blank row has only its label in cell 1; path, page and count are empty.
        for (int cell = 2; cell <= 4; ++cell)
            QCOMPARE(list().cell(blankRow, cell), QString());
        QCOMPARE(label(), QStringLiteral("登録頁数：4"));
    }

    void clearing()
    {
        rows({"0001", "0002"});
        // The label is refreshed first, so reading "--" afterwards shows that clearing refreshed
        // it.
        m_window->PageCount();
        m_window->PushButton2().click();
        QCOMPARE(list().listCount(), 0);
        QCOMPARE(label(), QStringLiteral("登録頁数：--"));
        // The numbers start again from 1.
        m_window->PushButton6().click();
        QCOMPARE(numbers(list()), QStringList{"0001"});
    }

    void previousAndNext_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("afterPrevious");
        QTest::addColumn<int>("afterNext");
        // PushButton7 steps back and PushButton8 forward, and each stops at the ends. With nothing
        // selected, next goes to row 0 and previous stays at −1; an empty list stays at −1 either
        // way.
        QTest::newRow("middle") << 3 << 1 << 0 << 2;
        QTest::newRow("first row") << 3 << 0 << 0 << 1;
        QTest::newRow("last row") << 3 << 2 << 1 << 2;
        QTest::newRow("nothing selected") << 3 << -1 << -1 << 0;
        QTest::newRow("empty list") << 0 << -1 << -1 << -1;
    }
    void previousAndNext()
    {
        QFETCH(int, rowCount);
        QFETCH(int, selected);
        QFETCH(int, afterPrevious);
        QFETCH(int, afterNext);
        for (int row = 1; row <= rowCount; ++row)
            rows({PDFAnalyze::formatEntryNumber(row)});
        list().setListIndex(selected);
        m_window->PushButton7().click();
        QCOMPARE(list().listIndex(), afterPrevious);
        list().setListIndex(selected);
        m_window->PushButton8().click();
        QCOMPARE(list().listIndex(), afterNext);
    }

    void countLabel_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "登録頁数：--";
        QTest::newRow("one") << 1 << "登録頁数：1";
        QTest::newRow("twelve") << 12 << "登録頁数：12";
    }
    void countLabel()
    {
        QFETCH(int, rowCount);
        QFETCH(QString, text);
        for (int row = 1; row <= rowCount; ++row)
            rows({PDFAnalyze::formatEntryNumber(row)});
        m_window->PageCount();
        QCOMPARE(label(), text);
    }

    void dialog_data()
    {
        // Each answer is queued in the fake dialog; an empty answer stands for the operator
        // cancelling.
        QTest::addColumn<QString>("answer"); // a file name in the test folder, or empty
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("expectedLabel");
        QTest::newRow("cancelled") << "" << QStringList() << "登録頁数：--";
        QTest::newRow("an EPS file") << "chosen.eps" << QStringList{"0001"} << "登録頁数：1";
        QTest::newRow("a text file") << "chosen.txt" << QStringList() << "登録頁数：--";
    }
    void dialog()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, after);
        QFETCH(QString, expectedLabel);
        FileDialogFake dialog;
        if (!answer.isEmpty()) {
            // The EPS content starts "%!PS-" and is taken; the text file is refused and adds no
            // row.
            const QByteArray bytes = answer.endsWith(QLatin1String(".eps")) ? "%!PS-" : "text";
            dialog.answers << file(answer, bytes);
        }
        m_window->PushButton5().click();
        QCOMPARE(dialog.prompts, QStringList{"ファイルを選択して下さい。"});
        QCOMPARE(dialog.titles, QStringList{"ファイル選択"});
        QCOMPARE(dialog.actionButtons, QStringList{"選択"});
        // "special/any" is the filter string the dialog is asked with.
        QCOMPARE(dialog.filters, QStringList{"special/any"});
        QCOMPARE(numbers(list()), after);
        QCOMPARE(label(), expectedLabel);
    }

    void doubleClick_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opens");
        QTest::newRow("file") << "file" << true;
        QTest::newRow("blank page") << "blank" << false;
        QTest::newRow("file gone") << "gone" << false;
    }
    void doubleClick()
    {
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        const QString path = file(QStringLiteral("open me.eps"), "%!PS-");
        // A blank page has no file, and the "gone" row points at a path never written; neither
        // opens anything.
        if (kind == QLatin1String("blank"))
            list().addRow(PDFAnalyze::blankPageRow(1));
        else
            list().addRow(PDFAnalyze::epsRow(
                1, QStringLiteral("open me.eps"),
                kind == QLatin1String("gone") ? m_dir.filePath(QStringLiteral("gone.eps")) : path));
        UrlRecorder opened;
        // Double-click on the centre of row 0's file-name cell.
        const QRect rect = list().visualRect(list().model()->index(0, 1));
        QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(opened.opened, opens ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>());
    }

    void doubleClickWithNothingSelected()
    {
        UrlRecorder opened;
        // Called directly with an empty list and nothing selected, the handler opens nothing.
        m_window->ListBox1_DoubleClick(list());
        QVERIFY(opened.opened.isEmpty());
    }

    // A drop that arrives while an intake waits in the event loop (here: while its message
    // is up) is taken after it; its rows never come between the first drop's rows.
    void dropDuringAnIntakeWaitsForIt()
    {
        const QString first = file(QStringLiteral("first.pdf"), a4Pdf(2));
        const QString second = file(QStringLiteral("second.pdf"), a4Pdf(3));
        const QString text = file(QStringLiteral("note.txt"), "text");
        QStringList texts;
        // The refusal for note.txt comes up during the first drop's intake, before first.pdf is
        // taken; the box then drops second.pdf, which must wait until first.pdf's two rows are in.
        platform::setMessageBox(std::make_unique<ActingMessageBox>(
            texts, [&] { drop(list(), {QUrl::fromLocalFile(second)}); }));
        drop(list(), {QUrl::fromLocalFile(text), QUrl::fromLocalFile(first)});
        QCOMPARE(texts, QStringList{refusal});
        QCOMPARE(column(list(), 1),
                 QStringList({"first.pdf", "first.pdf", "second.pdf", "second.pdf", "second.pdf"}));
        QCOMPARE(numbers(list()), QStringList({"0001", "0002", "0003", "0004", "0005"}));
        QCOMPARE(label(), QStringLiteral("登録頁数：5"));
        // Once both drops are done, the list's guard is no longer busy.
        QVERIFY(!list().guard().busy());
    }

    void buttonsDuringAnIntakeDoNothing()
    {
        rows({"0001", "0002"});
        // Row 0 is selected so the delete button would have a row to remove if it acted.
        list().setListIndex(0);
        const QString text = file(QStringLiteral("note.txt"), "text");
        QStringList texts;
        platform::setMessageBox(std::make_unique<ActingMessageBox>(texts, [&] {
            m_window->PushButton3().click();
            m_window->PushButton6().click();
            m_window->PushButton2().click();
        }));
        drop(list(), {QUrl::fromLocalFile(text)});
        QCOMPARE(numbers(list()), QStringList({"0001", "0002"}));
        // rows() does not refresh the label, so reading 2 shows the drop refreshed it at its end
        // even though its only file was refused.
        QCOMPARE(label(), QStringLiteral("登録頁数：2"));
    }

    // The operator sees the wait: the busy cursor over the main window while the list is
    // filled (here seen while a refusal is up in the middle of it), the usual one afterwards.
    void busyCursorWhileTheListIsFilled_data()
    {
        QTest::addColumn<bool>("dropped"); // else chosen in the dialog
        QTest::newRow("drop") << true;
        QTest::newRow("dialog") << false;
    }
    void busyCursorWhileTheListIsFilled()
    {
        QFETCH(bool, dropped);
        const QString text = file(QStringLiteral("note.txt"), "text");
        QWidget &window = *list().window();
        QList<Qt::CursorShape> seen;
        QStringList texts;
        platform::setMessageBox(std::make_unique<ActingMessageBox>(texts, [&] {
            // Both cursors are sampled while the refusal is up, in the middle of filling the list.
            seen << window.cursor().shape() << list().viewport()->cursor().shape();
        }));
        FileDialogFake dialog;
        // Queued in both rows, but only the dialog row asks for it.
        dialog.answers << text;
        if (dropped)
            drop(list(), {QUrl::fromLocalFile(text)});
        else
            m_window->PushButton5().click();
        QCOMPARE(texts, QStringList{refusal});
        QCOMPARE(seen, QList<Qt::CursorShape>({Qt::BusyCursor, Qt::BusyCursor}));
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    }

    // Whatever the operator does, the numbers stay 1 to N.
    void numbersStayOneToN()
    {
        const QString pdf = file(QStringLiteral("four.pdf"), a4Pdf(4));
        // A fixed seed makes the 150 steps the same on every run.
        QRandomGenerator random(20261214);
        for (int step = 0; step < 150; ++step) {
            const int rowCount = list().listCount();
            // Each step does one of four things: drop a four-page PDF, add a blank page after a
            // random row (or at the end), delete a random selection, or move one row.
            switch (random.bounded(4)) {
            case 0:
                drop(list(), {QUrl::fromLocalFile(pdf)});
                break;
            case 1:
                list().setListIndex(rowCount > 0 ? random.bounded(rowCount) : -1);
                m_window->PushButton6().click();
                break;
            case 2: {
                list().setListIndex(-1);
                for (int row = 0; row < rowCount; ++row) {
                    if (random.bounded(3) == 0)
                        list().setSelected(row, true);
                }
                m_window->PushButton3().click();
                break;
            }
            default:
                if (rowCount > 1) {
                    // A row taken to another place, as a drag would.
                    auto *model = qobject_cast<windows::PageListModel *>(list().model());
                    QVERIFY(model);
                    // The target may be rowCount, one past the last row, as dropping below the
                    // last row would be.
                    model->moveRow(random.bounded(rowCount), random.bounded(rowCount + 1));
                }
                break;
            }
            // On failure the message lists every number in row order.
            QVERIFY2(numberedOneToN(list()), qPrintable(numbers(list()).join(u' ')));
        }
    }
};

QTEST_MAIN(TestPageList)
#include "tst_pagelist.moc"
