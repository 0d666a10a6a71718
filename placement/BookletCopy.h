#pragma once

#include "placement/PlacementRow.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace placement {

// Reads cell 0..3 (EntryNumber, FileName, FilePath, PageInFile) of the page-list row with the
// given 0-based index.
using PageListCell = std::function<QString(std::int32_t listIndex, int cell)>;

// The rows of the page list in booklet order: row k of the copy holds the cells of list row
// order[k] (from 1). The list itself stays as it is. An entry that names no row of a list of
// listRowCount rows gives a row of empty cells, which the engine then reports as a file that
// cannot be found. afterEachStep, when given, runs after every copied cell and once more after
// every row.
[[nodiscard]] QList<PlacementRow> bookletCopy(const QList<std::int32_t> &order,
                                              std::int32_t listRowCount, const PageListCell &cellOf,
                                              const std::function<void()> &afterEachStep = {});

} // namespace placement
