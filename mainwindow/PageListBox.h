#pragma once

#include "pagelist/PageListGuard.h"
#include "pagelist/PageListRow.h"
#include "pagelist/PageListSink.h"

#include <QList>
#include <QStringList>
#include <QTableView>
#include <QUrl>

#include <cstdint>
#include <vector>

namespace windows {

class PageListModel;

// A flat multi-column list whose rows hold one more text cell than it has columns. Several
// rows can be selected; rows are reordered by dragging them within the list; dropped files
// are handed on once the list has been told which file types it accepts. A table without grid
// or row headings rather than a tree: removing one row of a long list then costs the view
// next to nothing, where a tree lays out every row again.
class PageListBox : public QTableView, public PDFAnalyze::PageListSink {
    Q_OBJECT

public:
    explicit PageListBox(QWidget *parent);

    // The column headings.
    [[nodiscard]] QHeaderView *header() const { return horizontalHeader(); }
    void setColumnCount(int columns);
    [[nodiscard]] int columnCount() const;
    void setHeaderLabels(const QStringList &labels);
    [[nodiscard]] QStringList headerLabels() const;
    // Widths in pixels, one per column, as a text such as "30,120,0,45".
    void setColumnWidths(const QString &widths);

    [[nodiscard]] int listCount() const override;
    // The first selected row, or -1 when no row is selected.
    [[nodiscard]] int listIndex() const;
    // Selects that row alone; -1 clears the selection.
    void setListIndex(int row);
    [[nodiscard]] int selCount() const;
    [[nodiscard]] bool selected(int row) const;
    // Adds the row to the selection or takes it out, leaving the other rows as they are.
    void setSelected(int row, bool selected);
    // The first cell of the selected row; empty when no row is selected.
    [[nodiscard]] QString text() const;

    void addRow(const QString &firstCell);
    // Rows from that index on move down by one.
    void insertRow(int row, const QString &firstCell);
    // The same with every cell of the row written at once.
    void addRow(const PDFAnalyze::PageListRow &cells) override;
    void insertRow(int row, const PDFAnalyze::PageListRow &cells);
    void removeRow(int row);
    // Removes every selected row and answers their entry numbers, ascending. Nothing is
    // selected afterwards.
    [[nodiscard]] std::vector<std::int32_t> removeSelectedRows();
    void deleteAllRows();
    // Moves the selected rows, in their order, before the row now at destination (listCount():
    // to the end), as a drag of them within the list does. They keep their numbers and stay
    // selected.
    void moveSelectedRows(int destination);

    // Cells 0 .. columnCount() belong to a row: the last one has no column. A cell outside
    // the rows or cells reads as empty and is not written.
    [[nodiscard]] QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);

    // Cell 0 read as a number.
    [[nodiscard]] std::int32_t entryNumber(int row) const;
    // Lowers every entry number by the count of the given removed numbers (ascending) below
    // it, in one pass over the list.
    void lowerEntryNumbers(const std::vector<std::int32_t> &removedNumbers);

    // Dropped files are accepted once a file type is declared: "special/any" for any file,
    // otherwise a name registered with the file-type registry, matched by extension.
    void acceptFileDrop(const QString &fileTypeName);

    // Keeps the operations that change the rows from running inside one another; while one
    // runs, the busy cursor is shown over the list's window.
    [[nodiscard]] PDFAnalyze::PageListGuard &guard() { return m_guard; }

    // The list's open event, raised once by its window.
    void open();

signals:
    void opened();
    void doubleClick();
    void itemSelectionChanged();
    // The list's guard has begun work on a free list (true) or ended the last of it (false).
    void listBusyChanged(bool busy);
    // The dragged items in order (an item that is not a local file carries no file) and the
    // drop action.
    void dropObject(const QList<QUrl> &items, int action);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    [[nodiscard]] bool acceptsFile(const QUrl &url) const;
    [[nodiscard]] bool isFileDrop(const QDropEvent &event) const;
    [[nodiscard]] int dropRow(const QPoint &position) const;
    // The rows that the selection touches, ascending.
    [[nodiscard]] std::vector<int> selectedRowsAscending() const;

    PageListModel *m_model = nullptr;
    QStringList m_acceptedTypes;
    PDFAnalyze::PageListGuard m_guard;
};

} // namespace windows
