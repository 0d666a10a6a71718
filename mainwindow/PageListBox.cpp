#include "mainwindow/PageListBox.h"

#include "app/FileTypeRegistry.h"
#include "app/FileTypes.h"
#include "pagelist/ListWork.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>

#include <algorithm>
#include <memory>

namespace windows {

namespace {

// The cell that has no column lives in a role of the first column.
constexpr int hiddenCellRole = Qt::UserRole + 1;

} // namespace

PageListBox::PageListBox(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDragDropOverwriteMode(false);
    setAcceptDrops(true);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    header()->setSectionResizeMode(QHeaderView::Fixed);
}

void PageListBox::setColumnWidths(const QString &widths)
{
    const QStringList parts = widths.split(u',');
    for (int column = 0; column < parts.size() && column < columnCount(); ++column)
        header()->resizeSection(column, qMax(0, parts[column].trimmed().toInt()));
}

int PageListBox::listCount() const
{
    return topLevelItemCount();
}

int PageListBox::listIndex() const
{
    for (int row = 0; row < listCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            return row;
    }
    return -1;
}

void PageListBox::setListIndex(int row)
{
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item) {
        clearSelection();
        return;
    }
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int PageListBox::selCount() const
{
    return int(selectedItems().size());
}

bool PageListBox::selected(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item && item->isSelected();
}

QString PageListBox::text() const
{
    const int row = listIndex();
    return row < 0 ? QString() : cell(row, 0);
}

QTreeWidgetItem *PageListBox::makeRow(const QString &firstCell) const
{
    auto *item = new QTreeWidgetItem;
    // No drop on a row: a dragged row goes between rows, never under one.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
                   Qt::ItemNeverHasChildren);
    item->setText(0, firstCell);
    return item;
}

QTreeWidgetItem *PageListBox::makeRow(const PDFAnalyze::PageListRow &cells) const
{
    QTreeWidgetItem *item = makeRow(cells.EntryNumber);
    const QStringList texts = cells.cells();
    for (int column = 1; column < texts.size(); ++column) {
        if (column < columnCount())
            item->setText(column, texts[column]);
        else if (column == columnCount())
            item->setData(0, hiddenCellRole, texts[column]);
    }
    return item;
}

void PageListBox::addRow(const QString &firstCell)
{
    addTopLevelItem(makeRow(firstCell));
}

void PageListBox::insertRow(int row, const QString &firstCell)
{
    insertTopLevelItem(qBound(0, row, listCount()), makeRow(firstCell));
}

void PageListBox::addRow(const PDFAnalyze::PageListRow &cells)
{
    addTopLevelItem(makeRow(cells));
}

void PageListBox::insertRow(int row, const PDFAnalyze::PageListRow &cells)
{
    insertTopLevelItem(qBound(0, row, listCount()), makeRow(cells));
}

void PageListBox::removeRow(int row)
{
    const std::unique_ptr<QTreeWidgetItem> item(takeTopLevelItem(row));
}

void PageListBox::deleteAllRows()
{
    clear();
}

QString PageListBox::cell(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    if (!item || column < 0 || column > columnCount())
        return {};
    if (column == columnCount())
        return item->data(0, hiddenCellRole).toString();
    return item->text(column);
}

void PageListBox::setCell(int row, int column, const QString &text)
{
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item || column < 0 || column > columnCount())
        return;
    if (column == columnCount())
        item->setData(0, hiddenCellRole, text);
    else
        item->setText(column, text);
}

void PageListBox::acceptFileDrop(const QString &fileTypeName)
{
    if (!m_acceptedTypes.contains(fileTypeName))
        m_acceptedTypes.append(fileTypeName);
}

void PageListBox::open()
{
    emit opened();
}

void PageListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    emit doubleClick();
}

bool PageListBox::acceptsFile(const QUrl &url) const
{
    if (!url.isLocalFile())
        return false;
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    for (const QString &name : m_acceptedTypes) {
        if (name == QLatin1String(FileTypes::specialAnyName))
            return true;
        const auto type = filetyperegistry::findFileType(name);
        if (type && !suffix.isEmpty() &&
            type->extensions.toLower().split(u';').contains(QStringLiteral(".") + suffix))
            return true;
    }
    return false;
}

bool PageListBox::isFileDrop(const QDropEvent &event) const
{
    if (event.source() == this || !event.mimeData()->hasUrls())
        return false;
    const QList<QUrl> urls = event.mimeData()->urls();
    return std::any_of(urls.begin(), urls.end(),
                       [this](const QUrl &url) { return acceptsFile(url); });
}

void PageListBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (isFileDrop(*event)) {
        event->acceptProposedAction();
        return;
    }
    QTreeWidget::dragEnterEvent(event);
}

void PageListBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (isFileDrop(*event)) {
        event->acceptProposedAction();
        return;
    }
    QTreeWidget::dragMoveEvent(event);
}

void PageListBox::dropEvent(QDropEvent *event)
{
    if (isFileDrop(*event)) {
        event->acceptProposedAction();
        emit dropObject(event->mimeData()->urls(), int(event->dropAction()));
        return;
    }
    // A row moved while an intake or a deletion works through the rows would be missed or
    // taken twice by it.
    if (PDFAnalyze::listWork().busy()) {
        event->ignore();
        return;
    }
    QTreeWidget::dropEvent(event);
}

} // namespace windows
