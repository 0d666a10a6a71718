/*
 * Stores the page list's rows as Row records, each holding up to Cell::Count text cells and a
 * parsed entry number, and shows the first m_columns cells to a table view. Bulk changes are
 * batched: scattered removals use one model reset, and moves of several rows use one layout change
 * with persistent indexes remapped by hand. An entry number comes from the text of cell 0, parsed
 * when written, until lowerEntryNumbers() changes it; after that the stored number is formatted
 * when read. Reads and writes outside the rows or cells do nothing.
 */
#include "mainwindow/PageListModel.h"

#include <QMimeData>

#include <algorithm>

namespace windows {

namespace Cell = PDFAnalyze::PageListCell;

PageListModel::PageListModel(QObject *parent) : QAbstractTableModel(parent) {}

void PageListModel::setColumnCount(int columns)
{
    // Cells beyond the list's columns are kept; only the columns shown change.
    const int count = std::clamp(columns, 0, int(Cell::Count));
    if (count == m_columns)
        return;
    beginResetModel();
    m_columns = count;
    endResetModel();
}

void PageListModel::setHeaderLabels(const QStringList &labels)
{
    // More labels than columns widens the list, within the same clamp.
    if (labels.size() > m_columns)
        setColumnCount(int(labels.size()));
    m_labels = labels;
    // Skipped with no columns, where the range 0..-1 would be empty.
    if (m_columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

int PageListModel::rowCount(const QModelIndex &parent) const
{
    // Flat list: no index has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PageListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant PageListModel::data(const QModelIndex &index, int role) const
{
    // Only shown columns display; the extra cell past the last column is reachable only through
    // cell().
    if (role != Qt::DisplayRole || !index.isValid() || index.column() >= m_columns)
        return {};
    return cell(index.row(), index.column());
}

QVariant PageListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_labels.size())
        return {};
    return m_labels[section];
}

Qt::ItemFlags PageListModel::flags(const QModelIndex &index) const
{
    // Rows go between rows, never under one: only the list itself takes drops.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
           Qt::ItemNeverHasChildren;
}

Qt::DropActions PageListModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions PageListModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList PageListModel::mimeTypes() const
{
    return {QString::fromLatin1(RowMimeType)};
}

QMimeData *PageListModel::mimeData(const QModelIndexList &indexes) const
{
    // The rows themselves move inside the list; the data only marks the drag as ours.
    auto data = std::make_unique<QMimeData>();
    QByteArray rows;
    for (const QModelIndex &index : indexes) {
        // Each row arrives once per column, so only column 0 is counted; rows 3 and 7 give "3 7 ".
        if (index.column() == 0)
            rows += QByteArray::number(index.row()) + ' ';
    }
    data->setData(QString::fromLatin1(RowMimeType), rows);
    // Ownership passes to the caller, which hands the data to the drag.
    return data.release();
}

PageListModel::Row PageListModel::makeRow(const PDFAnalyze::PageListRow &cells)
{
    Row row;
    row.cells = {cells.EntryNumber, cells.FileName, cells.FilePath, cells.PageInFile,
                 cells.FilePageCount};
    // The number is parsed from the given text, and numberWritten stays false so cell 0 shows the
    // text as given.
    row.number = PDFAnalyze::readEntryNumber(cells.EntryNumber);
    row.numberWritten = false;
    return row;
}

bool PageListModel::hasRow(int row) const
{
    return row >= 0 && row < int(m_rows.size());
}

void PageListModel::insertRow(int row, const PDFAnalyze::PageListRow &cells)
{
    // A row past the end appends, and a negative row inserts at the front.
    const int at = std::clamp(row, 0, int(m_rows.size()));
    Row stored = makeRow(cells);
    beginInsertRows({}, at, at);
    m_rows.insert(at, std::move(stored));
    endInsertRows();
}

void PageListModel::removeRow(int row)
{
    if (!hasRow(row))
        return;
    beginRemoveRows({}, row, row);
    m_rows.remove(row);
    endRemoveRows();
}

void PageListModel::removeRows(const std::vector<int> &rows)
{
    // Only the first and last rows are checked against the list, so the vector must be ascending.
    if (rows.empty() || rows.front() < 0 || rows.back() >= rowCount())
        return;
    // A contiguous run goes in one removal; rows 4, 5 and 6 give 6 - 4 + 1 == 3.
    if (rows.back() - rows.front() + 1 == int(rows.size())) {
        beginRemoveRows({}, rows.front(), rows.back());
        m_rows.remove(rows.front(), qsizetype(rows.size()));
        endRemoveRows();
        return;
    }
    // Scattered rows go in one reset: removed run by run, the views and every persistent
    // index would be brought up to date after each run, each time over the whole list.
    beginResetModel();
    // Kept rows slide down over removed ones. Removing {1, 4} from rows 0..5 moves rows 2, 3 and 5
    // to 1, 2 and 3, and the list is cut to 4.
    auto next = rows.begin();
    int kept = 0;
    for (int row = 0; row < int(m_rows.size()); ++row) {
        if (next != rows.end() && *next == row) {
            ++next;
            continue;
        }
        if (kept != row)
            m_rows[kept] = std::move(m_rows[row]);
        ++kept;
    }
    m_rows.resize(kept);
    endResetModel();
}

void PageListModel::removeAllRows()
{
    beginResetModel();
    m_rows.clear();
    // Releases the storage the rows held as well as the rows.
    m_rows.squeeze();
    endResetModel();
}

void PageListModel::moveRow(int row, int destination)
{
    // beginMoveRows refuses a destination equal to row or row + 1, as the row would not move, so
    // nothing happens then.
    if (!hasRow(row) || destination < 0 || destination > int(m_rows.size()) ||
        !beginMoveRows({}, row, row, {}, destination))
        return;
    // Qt's destination is the row to go before, so moving down lands the row at destination - 1.
    // Row 1 to 4 in rows 0..4 gives 0, 2, 3, 1, 4.
    if (destination > row)
        std::rotate(m_rows.begin() + row, m_rows.begin() + row + 1, m_rows.begin() + destination);
    else
        std::rotate(m_rows.begin() + destination, m_rows.begin() + row, m_rows.begin() + row + 1);
    endMoveRows();
}

void PageListModel::moveRowsBefore(const std::vector<int> &rows, int destination)
{
    const int count = rowCount();
    // Only the first and last rows are checked against the list, so the vector must be ascending.
    if (rows.empty() || rows.front() < 0 || rows.back() >= count)
        return;
    const int before = std::clamp(destination, 0, count);
    // The rows that stay keep their order around the moved ones: those above the destination,
    // the moved rows, then the rest.
    std::vector<bool> moving(std::size_t(count), false);
    for (const int row : rows)
        moving[std::size_t(row)] = true;
    // newRow maps each old row to its new place. Moving {3} before 1 in five rows maps 0 to 0, 3
    // to 1, 1 to 2, 2 to 3 and 4 to 4.
    std::vector<int> newRow(static_cast<std::size_t>(count));
    int next = 0;
    for (int row = 0; row < before; ++row) {
        if (!moving[std::size_t(row)])
            newRow[std::size_t(row)] = next++;
    }
    for (const int row : rows)
        newRow[std::size_t(row)] = next++;
    for (int row = before; row < count; ++row) {
        if (!moving[std::size_t(row)])
            newRow[std::size_t(row)] = next++;
    }
    // Moving rows just before themselves, such as {2} before 2 or 3, maps every row to itself and
    // emits nothing.
    bool unchanged = true;
    for (int row = 0; unchanged && row < count; ++row)
        unchanged = newRow[std::size_t(row)] == row;
    if (unchanged)
        return;
    // One change of layout rather than a move per row: each move would bring every persistent
    // index, the selection's among them, up to date over the whole list.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<Row> reordered(m_rows.size());
    for (int row = 0; row < count; ++row)
        reordered[newRow[std::size_t(row)]] = std::move(m_rows[row]);
    m_rows = std::move(reordered);
    // Persistent indexes, the selection's and the current row's among them, are moved with the
    // same map, so they follow their rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &old : from)
        to.append(index(newRow[std::size_t(old.row())], old.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString PageListModel::cell(int row, int column) const
{
    // Column m_columns is allowed: it addresses the extra cell beyond the shown columns.
    if (!hasRow(row) || column < 0 || column > m_columns || column >= Cell::Count)
        return {};
    const Row &stored = m_rows[row];
    // Once lowered, the number is formatted from the stored value, because the cell's text has
    // been cleared.
    if (column == Cell::EntryNumber && stored.numberWritten)
        return PDFAnalyze::formatEntryNumber(stored.number);
    return stored.cells[std::size_t(column)];
}

void PageListModel::setCell(int row, int column, const QString &text)
{
    if (!hasRow(row) || column < 0 || column > m_columns || column >= Cell::Count)
        return;
    Row &stored = m_rows[row];
    stored.cells[std::size_t(column)] = text;
    // Writing cell 0 makes the text the source of the number again.
    if (column == Cell::EntryNumber) {
        stored.number = PDFAnalyze::readEntryNumber(text);
        stored.numberWritten = false;
    }
    // The extra cell has no column in the view, so no change is reported for it.
    if (column < m_columns)
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

std::int32_t PageListModel::entryNumber(int row) const
{
    // A row outside the list reads as 0.
    return hasRow(row) ? m_rows[row].number : 0;
}

void PageListModel::lowerEntryNumbers(const std::vector<std::int32_t> &removedNumbers)
{
    int first = -1;
    int last = -1;
    for (int row = 0; row < int(m_rows.size()); ++row) {
        Row &stored = m_rows[row];
        // Counts the removed numbers strictly below this row's number. With {2, 5} removed, 7
        // becomes 5 and 5 becomes 4, while 2 stays.
        const auto below =
            std::lower_bound(removedNumbers.begin(), removedNumbers.end(), stored.number) -
            removedNumbers.begin();
        if (below == 0)
            continue;
        stored.number -= std::int32_t(below);
        // On the first lowering the text is dropped; cell() formats the stored number from then
        // on.
        if (!stored.numberWritten) {
            stored.numberWritten = true;
            stored.cells[Cell::EntryNumber] = QString();
        }
        // The first and last changed rows bound one dataChanged, which also covers any unchanged
        // rows between them.
        first = first < 0 ? row : first;
        last = row;
    }
    // With no columns, index(…, 0) would be invalid, so nothing is reported.
    if (first >= 0 && m_columns > 0)
        emit dataChanged(index(first, 0), index(last, 0), {Qt::DisplayRole});
}

} // namespace windows
