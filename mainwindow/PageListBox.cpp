/*
 * Wraps a PageListModel in a table view and turns the list's row-oriented calls into calls on the
 * model and the selection model. Row contents live in the model. The selection lives in the view's
 * selection model, and removeSelectedRows() and moveSelectedRows() read it as ranges before they
 * hand row numbers to the model. Drops go two ways: local files whose suffix matches a declared
 * type are passed on through dropObject, while the list's own rows are moved here and the drag is
 * told it was a copy. Row drops are refused while the guard reports work in progress.
 */
#include "mainwindow/PageListBox.h"

#include "app/FileTypeRegistry.h"
#include "app/FileTypes.h"
#include "mainwindow/PageListModel.h"
#include "platform/EventLoop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>

#include <algorithm>

namespace windows {

PageListBox::PageListBox(QWidget *parent)
    : QTableView(parent), m_model(new PageListModel(this)), m_guard([this](bool busy) {
          // Each call switches the busy cursor on the whole window, not only the list, and then
          // relays the state through listBusyChanged.
          if (busy)
              window()->setCursor(Qt::BusyCursor);
          else
              window()->unsetCursor();
          emit listBusyChanged(busy);
      })
{
    setModel(m_model);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed section mode with this default size keeps every row one text line plus 4 pixels
    // high.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(true);
    // Rows are dragged within the list; dropEvent() below performs the move itself.
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDragDropOverwriteMode(false);
    setAcceptDrops(true);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    // This must follow setModel(), because setting a model gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PageListBox::itemSelectionChanged);
}

void PageListBox::setColumnCount(int columns)
{
    m_model->setColumnCount(columns);
}

int PageListBox::columnCount() const
{
    return m_model->columnCount();
}

void PageListBox::setHeaderLabels(const QStringList &labels)
{
    m_model->setHeaderLabels(labels);
}

QStringList PageListBox::headerLabels() const
{
    return m_model->headerLabels();
}

void PageListBox::setColumnWidths(const QString &widths)
{
    const QStringList parts = widths.split(u',');
    // Widths beyond columnCount() are ignored, and columns without a width keep theirs. A
    // non-numeric or negative part gives 0; with three columns, "30, abc,-5" sets 30, 0 and 0.
    for (int column = 0; column < parts.size() && column < columnCount(); ++column)
        header()->resizeSection(column, qMax(0, parts[column].trimmed().toInt()));
}

int PageListBox::listCount() const
{
    return m_model->rowCount();
}

int PageListBox::listIndex() const
{
    // The selection's ranges rather than every row: a deletion asks for this once per row
    // it removes.
    int first = -1;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        // Ranges come in no guaranteed order, so the smallest top is sought across all of them.
        if (range.isValid() && (first < 0 || range.top() < first))
            first = range.top();
    }
    return first;
}

void PageListBox::setListIndex(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    // -1 or any row outside the list gives an invalid index and clears the selection.
    if (!index.isValid()) {
        clearSelection();
        return;
    }
    // Also makes the row the current one, so keyboard navigation continues from it.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
}

int PageListBox::selCount() const
{
    int count = 0;
    // Sums range heights rather than asking row by row.
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (range.isValid())
            count += range.height();
    }
    return count;
}

bool PageListBox::selected(int row) const
{
    const QModelIndex index = m_model->index(row, 0);
    // The index check turns a row outside the list into false before the selection model is asked.
    return index.isValid() && selectionModel()->isRowSelected(row, {});
}

void PageListBox::setSelected(int row, bool selected)
{
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid())
        return;
    selectionModel()->select(
        index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                   QItemSelectionModel::Rows);
}

QString PageListBox::text() const
{
    const int row = listIndex();
    return row < 0 ? QString() : cell(row, 0);
}

void PageListBox::addRow(const QString &firstCell)
{
    // Only the first cell is given, and the other four start empty; the model reads the entry
    // number from that first cell.
    m_model->insertRow(listCount(), {firstCell, {}, {}, {}, {}});
}

void PageListBox::insertRow(int row, const QString &firstCell)
{
    m_model->insertRow(row, {firstCell, {}, {}, {}, {}});
}

void PageListBox::addRow(const PDFAnalyze::PageListRow &cells)
{
    m_model->insertRow(listCount(), cells);
}

void PageListBox::insertRow(int row, const PDFAnalyze::PageListRow &cells)
{
    m_model->insertRow(row, cells);
}

void PageListBox::removeRow(int row)
{
    m_model->removeRow(row);
}

std::vector<int> PageListBox::selectedRowsAscending() const
{
    // From the selection's ranges, read once: asking the selection row by row costs a pass
    // over every range for each row.
    const int rowCount = listCount();
    // Ranges are clamped to the list, and a row touched by several ranges is marked once; ranges
    // 2..4 and 3..6 in a list of five rows give rows 2, 3 and 4.
    std::vector<bool> selected(std::size_t(rowCount), false);
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        for (int row = std::max(range.top(), 0); row <= std::min(range.bottom(), rowCount - 1);
             ++row)
            selected[std::size_t(row)] = true;
    }
    std::vector<int> rows;
    for (int row = 0; row < rowCount; ++row) {
        if (selected[std::size_t(row)])
            rows.push_back(row);
    }
    return rows;
}

std::vector<std::int32_t> PageListBox::removeSelectedRows()
{
    // The selection is let go before the first row goes: a selection of thousands of ranges
    // would otherwise be brought up to date after every removal.
    const std::vector<int> rows = selectedRowsAscending();
    clearSelection();
    std::vector<std::int32_t> numbers;
    numbers.reserve(rows.size());
    // Entry numbers are read before the removal, while these row indexes still point at the
    // selected rows.
    for (const int row : rows)
        numbers.push_back(entryNumber(row));
    // The model expects the rows ascending, as selectedRowsAscending() gives them.
    m_model->removeRows(rows);
    // Moves keep the numbers, so row order need not match number order; lowerEntryNumbers()
    // expects the numbers ascending.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void PageListBox::moveSelectedRows(int destination)
{
    // The selection and the current row follow the rows, as their indexes are kept up to
    // date by the move.
    m_model->moveRowsBefore(selectedRowsAscending(), destination);
}

void PageListBox::deleteAllRows()
{
    m_model->removeAllRows();
}

QString PageListBox::cell(int row, int column) const
{
    return m_model->cell(row, column);
}

void PageListBox::setCell(int row, int column, const QString &text)
{
    m_model->setCell(row, column, text);
}

std::int32_t PageListBox::entryNumber(int row) const
{
    return m_model->entryNumber(row);
}

void PageListBox::lowerEntryNumbers(const std::vector<std::int32_t> &removedNumbers)
{
    m_model->lowerEntryNumbers(removedNumbers);
}

void PageListBox::acceptFileDrop(const QString &fileTypeName)
{
    // A type declared twice is kept once.
    if (!m_acceptedTypes.contains(fileTypeName))
        m_acceptedTypes.append(fileTypeName);
}

void PageListBox::open()
{
    emit opened();
}

void PageListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit doubleClick();
}

bool PageListBox::acceptsFile(const QUrl &url) const
{
    if (!url.isLocalFile())
        return false;
    // Lowercased so that "Scan.PDF" gives "pdf".
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    for (const QString &name : m_acceptedTypes) {
        // The "special/any" entry accepts any local file, even one without a suffix.
        if (name == QLatin1String(FileTypes::specialAnyName))
            return true;
        const auto type = filetyperegistry::findFileType(name);
        // The extensions text is split on ';' and compared without case with "." plus the suffix.
        // A file without a suffix matches no registered type.
        if (type && !suffix.isEmpty() &&
            type->extensions.toLower().split(u';').contains(QStringLiteral(".") + suffix))
            return true;
    }
    return false;
}

bool PageListBox::isFileDrop(const QDropEvent &event) const
{
    // A drag started in this list is never taken as a file drop, even when its data carries URLs.
    if (event.source() == this || !event.mimeData()->hasUrls())
        return false;
    const QList<QUrl> urls = event.mimeData()->urls();
    // One acceptable URL is enough; dropEvent() then hands on the whole URL list, the others
    // included.
    return std::any_of(urls.begin(), urls.end(),
                       [this](const QUrl &url) { return acceptsFile(url); });
}

void PageListBox::startDrag(Qt::DropActions supportedActions)
{
    // The drag turns the event loop until the drop, taking the operator's input: a document
    // handed over meanwhile waits until the rows have been dropped.
    const platform::HandlerTurns turning;
    // The guard object lives across this call, which returns only when the drag ends.
    QTableView::startDrag(supportedActions);
}

void PageListBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (isFileDrop(*event)) {
        // Accepting here keeps the base class from refusing the drag, since its mime type is not
        // the model's row type.
        event->acceptProposedAction();
        return;
    }
    QTableView::dragEnterEvent(event);
}

void PageListBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (isFileDrop(*event)) {
        event->acceptProposedAction();
        return;
    }
    QTableView::dragMoveEvent(event);
}

int PageListBox::dropRow(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    // A drop below the last row or over empty space goes to the end.
    if (!index.isValid())
        return listCount();
    const QRect rect = visualRect(index);
    // The upper half of a row drops before it and the lower half after it. For a row at y 0..19
    // the centre is 9, so y 0..8 gives this row and y 9..19 the next.
    return position.y() < rect.center().y() ? index.row() : index.row() + 1;
}

void PageListBox::dropEvent(QDropEvent *event)
{
    if (isFileDrop(*event)) {
        event->acceptProposedAction();
        // The list does not read the files; it hands on every URL with the action as an int.
        emit dropObject(event->mimeData()->urls(), int(event->dropAction()));
        return;
    }
    const bool ownRows =
        event->source() == this &&
        event->mimeData()->hasFormat(QString::fromLatin1(PageListModel::RowMimeType));
    // A row moved while an intake or a deletion works through the rows would be missed or
    // taken twice by it.
    if (!ownRows || m_guard.busy()) {
        // Ignoring the drop tells the drag that nothing happened, so no rows are removed at its
        // source.
        event->ignore();
        return;
    }
    moveSelectedRows(dropRow(event->position().toPoint()));
    // The rows have been moved here; the drag must not remove them at its source as well.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The base class does not see this drop, so its auto-scroll and drag state are reset here, and
    // the repaint clears the drop indicator.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}

} // namespace windows
