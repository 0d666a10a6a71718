// Drags with the mouse on a real X server: rows dragged into another order inside the list,
// and files dragged onto the list from another window, as from the desktop's file manager.
// The mouse events go to the windows through the window system, so that the drag's own
// event loop sees them as it would the operator's.
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "pagelist/PageListRow.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/PdfFixtures.h"

#include <QDrag>
#include <QLabel>
#include <QMainWindow>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

QStringList column(const windows::PageListBox &list, int cell)
{
    QStringList cells;
    for (int row = 0; row < list.listCount(); ++row)
        cells << list.cell(row, cell);
    return cells;
}

// Where a point of a widget lies in its top-level window.
QPoint inWindow(const QWidget &widget, QPoint point)
{
    return widget.mapTo(widget.window(), point);
}

} // namespace

class TestPageListDrag : public QObject {
    Q_OBJECT

    OpeningWorkFakes m_outside;
    QTemporaryDir m_dir;
    windows::Window1 *m_window = nullptr;

    windows::PageListBox &list() const { return m_window->ListBox1(); }
    QWindow *listWindow() const { return m_window->qtWindow().windowHandle(); }

    QPoint rowPoint(int row) const
    {
        return inWindow(*list().viewport(),
                        list().visualRect(list().model()->index(row, 1)).center());
    }

    // Moves the pointer over the list in steps and lets go at the end point.
    void moveAndRelease(QPoint from, QPoint to)
    {
        for (int step = 1; step <= 8; ++step) {
            QTest::mouseMove(listWindow(), from + (to - from) * step / 8);
            QTest::qWait(20);
        }
        QTest::mouseRelease(listWindow(), Qt::LeftButton, {}, to);
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("drags need a real X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        m_window = &Window1();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window->qtWindow()));
    }

    void cleanup() { windows::releaseWindow1(); }

    // The selected rows go, in their order, below the row they are dropped on, keep their
    // numbers and stay selected.
    void rowsDraggedKeepTheirNumbers_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::newRow("one row") << 3 << QList<int>{0} << 0 << QStringList({"0002", "0003", "0001"})
                                 << QList<int>{2};
        QTest::newRow("rows apart")
            << 6 << QList<int>{0, 2} << 2
            << QStringList({"0002", "0004", "0005", "0006", "0001", "0003"}) << QList<int>{4, 5};
    }
    void rowsDraggedKeepTheirNumbers()
    {
        QFETCH(int, rowCount);
        QFETCH(QList<int>, selected);
        QFETCH(int, pressed);
        QFETCH(QStringList, numbers);
        QFETCH(QList<int>, selectedAfter);
        for (int row = 1; row <= rowCount; ++row)
            list().addRow(PDFAnalyze::pdfPageRow(row, QStringLiteral("p.pdf"),
                                                 QStringLiteral("/p.pdf"), row, rowCount));
        for (const int row : selected)
            list().setSelected(row, true);
        const QPoint from = rowPoint(pressed);
        // Below the middle of the last row: the rows go after it.
        const QRect last = list().visualRect(list().model()->index(rowCount - 1, 1));
        const QPoint to =
            inWindow(*list().viewport(), last.center() + QPoint(0, last.height() / 4));
        QTest::mousePress(listWindow(), Qt::LeftButton, {}, from);
        QTimer::singleShot(100, this, [&] { moveAndRelease(from + QPoint(0, 12), to); });
        // The drag starts here and runs its own event loop until the release.
        for (int step = 1; step <= 3; ++step)
            QTest::mouseMove(listWindow(), from + QPoint(0, 4 * step));
        QTRY_COMPARE(column(list(), 0), numbers);
        QStringList pages;
        for (const QString &number : numbers)
            pages << QString::number(number.toInt());
        QCOMPARE(column(list(), 3), pages);
        QList<int> nowSelected;
        for (int row = 0; row < rowCount; ++row) {
            if (list().selected(row))
                nowSelected << row;
        }
        QCOMPARE(nowSelected, selectedAfter);
    }

    void filesDraggedOntoTheList()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("two pages.pdf"));
        const QString text = m_dir.filePath(QStringLiteral("notes.txt"));
        QFile out(pdf);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pdffixtures::pdf(QList<QSizeF>(2, QSizeF(595, 842))));
        out.close();
        QFile note(text);
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write("text");
        note.close();

        // The source stands in for the file manager: another window of the same display.
        QWidget source;
        source.setGeometry(m_window->qtWindow().geometry().right() + 20, 50, 120, 120);
        source.show();
        QVERIFY(QTest::qWaitForWindowExposed(&source));
        QTest::mousePress(source.windowHandle(), Qt::LeftButton, {}, QPoint(60, 60));

        const QPoint target = inWindow(*list().viewport(), QPoint(40, 40));
        const QPoint targetGlobal = m_window->qtWindow().mapToGlobal(target);
        QTimer::singleShot(100, this, [&] {
            const QPoint start = source.mapToGlobal(QPoint(60, 60));
            for (int step = 1; step <= 8; ++step) {
                const QPoint global = start + (targetGlobal - start) * step / 8;
                QWindow *over =
                    source.frameGeometry().contains(global) ? source.windowHandle() : listWindow();
                QTest::mouseMove(over, over->mapFromGlobal(global));
                QTest::qWait(20);
            }
            QTest::mouseRelease(listWindow(), Qt::LeftButton, {}, target);
        });
        auto *drag = new QDrag(&source);
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(text)});
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);

        QTRY_COMPARE(column(list(), 1), QStringList({"two pages.pdf", "two pages.pdf"}));
        QCOMPARE(column(list(), 0), QStringList({"0001", "0002"}));
        QCOMPARE(m_outside.messages.texts,
                 QStringList{QStringLiteral("PDF・EPSファイル以外は取り扱えません。")});
        QCOMPARE(m_window->PageNum().text(), QStringLiteral("登録頁数：2"));
    }
};

QTEST_MAIN(TestPageListDrag)
#include "tst_pagelistdrag.moc"
