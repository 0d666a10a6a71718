#include "imposition/LayoutTable.h"

#include "imposition/LayoutFills.h"

namespace imposition {

std::optional<std::int32_t> layoutTableEntries(std::int32_t sides, std::int32_t positionsPerSide)
{
    if (sides < 1 || positionsPerSide < 1)
        return std::nullopt;
    const std::int64_t entries = std::int64_t(sides) * positionsPerSide;
    if (entries > kMaxLayoutTableEntries)
        return std::nullopt;
    return static_cast<std::int32_t>(entries);
}

std::optional<LayoutTable> fillLayoutTable(SignatureLayout layout, std::int32_t sides,
                                           std::int32_t positionsPerSide, std::int32_t columns,
                                           std::int32_t rows, std::int32_t pageCount)
{
    if (columns < 1 || rows < 1 || pageCount < 0)
        return std::nullopt;
    if (std::int64_t(columns) * rows != positionsPerSide)
        return std::nullopt;
    const auto entries = layoutTableEntries(sides, positionsPerSide);
    if (!entries || *entries < pageCount)
        return std::nullopt;
    if (layout == SignatureLayout::Repeat && sides != pageCount)
        return std::nullopt;
    if (isTwoSided(layout) && sides % 2 != 0)
        return std::nullopt;

    const fills::Grid grid{sides, columns, rows, pageCount};
    LayoutTable table(static_cast<std::size_t>(*entries));
    switch (layout) {
    case SignatureLayout::Repeat:
        fills::fillRepeat(grid, table);
        break;
    case SignatureLayout::HorizontalOneSided:
        fills::fillHorizontalOneSided(grid, table);
        break;
    case SignatureLayout::HorizontalTwoSided:
        fills::fillHorizontalTwoSided(grid, table);
        break;
    case SignatureLayout::VerticalOneSided:
        fills::fillVerticalOneSided(grid, table);
        break;
    case SignatureLayout::VerticalTwoSided:
        fills::fillVerticalTwoSided(grid, table);
        break;
    case SignatureLayout::HorizontalStackOneSided:
        fills::fillHorizontalStackOneSided(grid, table);
        break;
    case SignatureLayout::HorizontalStackTwoSided:
        fills::fillHorizontalStackTwoSided(grid, table);
        break;
    case SignatureLayout::VerticalStackOneSided:
        fills::fillVerticalStackOneSided(grid, table);
        break;
    case SignatureLayout::VerticalStackTwoSided:
        fills::fillVerticalStackTwoSided(grid, table);
        break;
    default:
        return std::nullopt;
    }
    return table;
}

} // namespace imposition
