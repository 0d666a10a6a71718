#pragma once

#include "pagelist/PageListRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <array>

#include <cstdint>
#include <vector>

namespace windows {

// The rows of the page list, held by value in one array. Each row has one more text cell than
// the list has columns. The entry number is also kept as a number, so that renumbering a long
// list neither reads nor writes texts; its text is written out when it is shown.
class PageListModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit PageListModel(QObject *parent);

    void setColumnCount(int columns);
    void setHeaderLabels(const QStringList &labels);
    [[nodiscard]] QStringList headerLabels() const { return m_labels; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    [[nodiscard]] Qt::DropActions supportedDragActions() const override;
    [[nodiscard]] Qt::DropActions supportedDropActions() const override;
    [[nodiscard]] QStringList mimeTypes() const override;
    [[nodiscard]] QMimeData *mimeData(const QModelIndexList &indexes) const override;

    void insertRow(int row, const PDFAnalyze::PageListRow &cells);
    void removeRow(int row);
    // Removes the given rows (ascending, each once) in one pass over the list.
    void removeRows(const std::vector<int> &rows);
    void removeAllRows();
    // Moves one row so that it stands before the row now at destination (rowCount(): last).
    void moveRow(int row, int destination);
    // Moves the given rows (ascending, each once), in their order, before the row now at
    // destination (rowCount(): last), as one change of layout.
    void moveRowsBefore(const std::vector<int> &rows, int destination);

    // Cells 0 .. columnCount(): the last one has no column. Outside the rows: empty.
    [[nodiscard]] QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);

    // The entry number (cell 0) as a number; outside the rows 0.
    [[nodiscard]] std::int32_t entryNumber(int row) const;
    // Every entry number goes down by the count of removed numbers (ascending) below it: the
    // numbers that lowering those above each removed number, one at a time, would leave.
    void lowerEntryNumbers(const std::vector<std::int32_t> &removedNumbers);

    // The format of the rows dragged inside the list.
    static constexpr char RowMimeType[] = "application/x-pdfquorvel-page-list-rows";

public:
    struct Row {
        Row() = default;
        std::int32_t number = 0;
        // The entry number's text is written out from the number until a text is set.
        bool numberWritten = true;
        std::array<QString, PDFAnalyze::PageListCell::Count> cells;
    };

private:
    [[nodiscard]] static Row makeRow(const PDFAnalyze::PageListRow &cells);
    [[nodiscard]] bool hasRow(int row) const;

    // Rows are moved as plain bytes when one is removed from the middle of a long list.
    QList<Row> m_rows;
    int m_columns = 0;
    QStringList m_labels;
};

} // namespace windows

Q_DECLARE_TYPEINFO(windows::PageListModel::Row, Q_RELOCATABLE_TYPE);
