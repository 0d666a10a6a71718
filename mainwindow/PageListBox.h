#pragma once

#include "pagelist/PageListRow.h"

#include <QList>
#include <QStringList>
#include <QTreeWidget>
#include <QUrl>

namespace windows {

// A flat multi-column list whose rows hold one more text cell than it has columns. Several
// rows can be selected; rows are reordered by dragging them within the list; dropped files
// are handed on once the list has been told which file types it accepts.
class PageListBox : public QTreeWidget {
    Q_OBJECT

public:
    explicit PageListBox(QWidget *parent);

    // Widths in pixels, one per column, as a text such as "30,120,0,45".
    void setColumnWidths(const QString &widths);

    [[nodiscard]] int listCount() const;
    // The first selected row, or -1 when no row is selected.
    [[nodiscard]] int listIndex() const;
    // Selects that row alone; -1 clears the selection.
    void setListIndex(int row);
    [[nodiscard]] int selCount() const;
    [[nodiscard]] bool selected(int row) const;
    // The first cell of the selected row; empty when no row is selected.
    [[nodiscard]] QString text() const;

    void addRow(const QString &firstCell);
    // Rows from that index on move down by one.
    void insertRow(int row, const QString &firstCell);
    // The same with every cell of the row written at once.
    void addRow(const PDFAnalyze::PageListRow &cells);
    void insertRow(int row, const PDFAnalyze::PageListRow &cells);
    void removeRow(int row);
    void deleteAllRows();

    // Cells 0 .. columnCount() belong to a row: the last one has no column. A cell outside
    // the rows or cells reads as empty and is not written.
    [[nodiscard]] QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);

    // Dropped files are accepted once a file type is declared: "special/any" for any file,
    // otherwise a name registered with the file-type registry, matched by extension.
    void acceptFileDrop(const QString &fileTypeName);

    // The list's open event, raised once by its window.
    void open();

signals:
    void opened();
    void doubleClick();
    // The dragged items in order (an item that is not a local file carries no file) and the
    // drop action.
    void dropObject(const QList<QUrl> &items, int action);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    [[nodiscard]] QTreeWidgetItem *makeRow(const QString &firstCell) const;
    [[nodiscard]] QTreeWidgetItem *makeRow(const PDFAnalyze::PageListRow &cells) const;
    [[nodiscard]] bool acceptsFile(const QUrl &url) const;
    [[nodiscard]] bool isFileDrop(const QDropEvent &event) const;

    QStringList m_acceptedTypes;
};

} // namespace windows
