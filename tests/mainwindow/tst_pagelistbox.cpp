/*
 * Checks the page list widget's row, cell, selection and file-drop behaviour directly, without
 * showing a window. Rows and cells are added, read and removed by index; out-of-range reads give
 * empty strings and out-of-range writes and removals are expected to do nothing. Selection is
 * driven through the list index and per-row flags. Drops are simulated by sending drag-enter and
 * drop events straight to the viewport and counting the list's dropObject signals, so unsuitable
 * files must be refused at drag-enter for a case to report -1.
 */
#include "app/FileTypes.h"
#include "mainwindow/PageListBox.h"

#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

// Collects column 0 of every row in row order, so the whole order can be compared as one list.
QStringList firstCells(const windows::PageListBox &list)
{
    QStringList cells;
    for (int row = 0; row < list.listCount(); ++row)
        cells << list.cell(row, 0);
    return cells;
}

} // namespace

class TestPageListBox : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<windows::PageListBox> makeList()
    {
        auto list = std::make_unique<windows::PageListBox>(nullptr);
        list->setColumnCount(4);
        // One width per column, with the third column given width zero.
        list->setColumnWidths(QStringLiteral("30,120,0,45"));
        return list;
    }

    // Drags the files onto the list and drops them there: the number of drops handed on, or
    // -1 when the list already refused the files as they entered.
    int dropFiles(windows::PageListBox &list, const QList<QUrl> &urls)
    {
        // The spy is made before any event is sent, so it counts only the drops from this call.
        QSignalSpy drops(&list, &windows::PageListBox::dropObject);
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        // After a refused enter the drop is not sent at all, and -1 keeps this apart from an
        // accepted enter that emitted nothing.
        if (!enter.isAccepted())
            return -1;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &drop);
        return int(drops.size());
    }

private slots:
    void rowsAndCells()
    {
        auto list = makeList();
        list->addRow(QStringLiteral("0001"));
        list->addRow(QStringLiteral("0002"));
        // Inserting at 1 pushes 0002 down, giving 0001, 0003, 0002.
        list->insertRow(1, QStringLiteral("0003"));
        QCOMPARE(firstCells(*list), QStringList({"0001", "0003", "0002"}));
        list->setCell(1, 1, QStringLiteral("白ページ"));
        // Column 4 is written and read back while columnCount still reports 4, and column 5 reads
        // empty.
        list->setCell(1, 4, QStringLiteral("12"));
        QCOMPARE(list->cell(1, 1), QStringLiteral("白ページ"));
        QCOMPARE(list->cell(1, 4), QStringLiteral("12"));
        QCOMPARE(list->columnCount(), 4);
        QCOMPARE(list->cell(1, 5), QString());
        QCOMPARE(list->cell(7, 0), QString());
        // Writing to a missing row here, and removing row 9 below, are expected to do nothing
        // rather than fail.
        list->setCell(7, 0, QStringLiteral("ignored"));
        list->removeRow(0);
        QCOMPARE(firstCells(*list), QStringList({"0003", "0002"}));
        list->removeRow(9);
        list->deleteAllRows();
        QCOMPARE(list->listCount(), 0);
    }

    void selection()
    {
        auto list = makeList();
        for (const char *entry : {"0001", "0002", "0003"})
            list->addRow(QString::fromLatin1(entry));
        QSignalSpy changes(list.get(), &windows::PageListBox::itemSelectionChanged);
        QCOMPARE(list->listIndex(), -1);
        QCOMPARE(list->text(), QString());
        list->setListIndex(2);
        QCOMPARE(list->listIndex(), 2);
        QCOMPARE(list->text(), QStringLiteral("0003"));
        QVERIFY(changes.size() > 0);
        // Adding row 0 to a selection of row 2 gives two selected rows, and listIndex then reports
        // the lower one, 0.
        list->setSelected(0, true);
        QCOMPARE(list->selCount(), 2);
        QCOMPARE(list->listIndex(), 0);
        QVERIFY(list->selected(2));
        QVERIFY(!list->selected(1));
        // -1 clears every selected row, not only the current one.
        list->setListIndex(-1);
        QCOMPARE(list->selCount(), 0);
    }

    void rowsTakeNoDrops()
    {
        auto list = makeList();
        list->addRow(QStringLiteral("0001"));
        const QModelIndex row = list->model()->index(0, 0);
        // Rows are drag sources but not drop targets.
        QVERIFY(!(list->model()->flags(row) & Qt::ItemIsDropEnabled));
        QVERIFY(list->model()->flags(row) & Qt::ItemIsDragEnabled);
    }

    void fileDrops_data()
    {
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("drops");
        // An empty type skips acceptFileDrop, so the list accepts no files at all.
        QTest::newRow("nothing declared") << ""
                                          << "/tmp/a.pdf" << -1;
        QTest::newRow("any file") << "special/any"
                                  << "/tmp/a.txt" << 1;
        // The extension match ignores case, so .PDF counts as application/pdf.
        QTest::newRow("pdf by extension") << "application/pdf"
                                          << "/tmp/a.PDF" << 1;
        QTest::newRow("other extension") << "application/pdf"
                                         << "/tmp/a.eps" << -1;
        // A type name that FileTypes does not know accepts nothing.
        QTest::newRow("unknown type") << "x/none"
                                      << "/tmp/a.pdf" << -1;
    }
    void fileDrops()
    {
        QFETCH(QString, accepted);
        QFETCH(QString, file);
        QFETCH(int, drops);
        // FileTypes is set up before the list is made and released after the drop, so every data
        // row starts alike.
        FileTypes::Initialize();
        auto list = makeList();
        if (!accepted.isEmpty())
            list->acceptFileDrop(accepted);
        QCOMPARE(dropFiles(*list, {QUrl::fromLocalFile(file)}), drops);
        FileTypes::Release();
    }

    void webAddressCarriesNoFile()
    {
        auto list = makeList();
        list->acceptFileDrop(QStringLiteral("special/any"));
        // Even with every file type accepted, a URL that is not a local file is refused at enter.
        QCOMPARE(dropFiles(*list, {QUrl(QStringLiteral("https://example.org/a.pdf"))}), -1);
    }
};

QTEST_MAIN(TestPageListBox)
#include "tst_pagelistbox.moc"
