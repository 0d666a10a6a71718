#include "imposition/LayoutTable.h"

#include "imposition/LayoutFills.h"
#include "imposition/SignatureJob.h"

namespace imposition {

LayoutTable fillLayoutTable(const SignatureJob &job, std::int32_t pageCount)
{
    const fills::Grid grid{job.sides, job.geometry.columns, job.geometry.rows, pageCount};
    LayoutTable table(static_cast<std::size_t>(job.sides) *
                      static_cast<std::size_t>(job.positionsPerSide));
    switch (job.layout) {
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
    }
    return table;
}

} // namespace imposition
