#include "placement/PagePlacementEngine.h"

#include "indesign/CompiledScripts.h"
#include "pagelist/PageListRow.h"
#include "placement/BookletCopy.h"
#include "placement/BookletOrder.h"
#include "placement/GutterShift.h"
#include "placement/PageSide.h"
#include "placement/PlacementScripts.h"
#include "platform/EventLoop.h"
#include "platform/MessageBox.h"

#include <QFileInfo>

namespace placement {

namespace {

// Only an absolute path can name a listed file: a relative one would depend on the folder the
// program happens to run in.
bool fileFound(const QString &path)
{
    const QFileInfo file(path);
    return file.isAbsolute() && file.exists();
}

// Between rows: paints and timers run; input waits for the run's end and a dropped or handed-
// over file for the list, which the run holds, so no row or setting changes under a row.
void yield()
{
    platform::yieldToEventLoop();
}

} // namespace

PagePlacementEngine::PagePlacementEngine(ScriptFamily family, PlacementSource &source)
    : m_family(family), m_source(source)
{
}

bool PagePlacementEngine::run()
{
    const PlacementRunValues values = m_source.runValues();
    QString lastReply;

    if (values.pass == PlacementPass::Booklet) {
        const QList<std::int32_t> order = bookletOrder(values.bookletIndex, values.rowCount, yield);
        // The list is read through the accessor cell by cell: a row removed meanwhile reads as
        // empty and its page is then reported as a file that cannot be found.
        const QList<PlacementRow> copy = bookletCopy(
            order, m_source.listCount(),
            [this](std::int32_t listIndex, int column) { return m_source.cell(listIndex, column); },
            yield);
        for (std::int32_t position = 1; position <= values.rowCount; ++position) {
            m_source.progress(position, values.rowCount);
            if (placeRow(values, position, copy[position - 1], lastReply) == RowOutcome::Stop)
                return false;
        }
    } else {
        for (std::int32_t position = 1; position <= values.rowCount; ++position) {
            m_source.progress(position, values.rowCount);
            if (placeRow(values, position, listRow(position - 1), lastReply) == RowOutcome::Stop)
                return false;
        }
    }
    return lastReply == indesign::successReply;
}

PlacementRow PagePlacementEngine::listRow(std::int32_t listIndex) const
{
    return {m_source.cell(listIndex, 0), m_source.cell(listIndex, 1), m_source.cell(listIndex, 2),
            m_source.cell(listIndex, 3)};
}

PagePlacementEngine::RowOutcome PagePlacementEngine::placeRow(const PlacementRunValues &values,
                                                              std::int32_t position,
                                                              const PlacementRow &row,
                                                              QString &lastReply)
{
    if (row.FileName == PDFAnalyze::BlankPageMarker) {
        lastReply = indesign::successReply;
    } else if (!fileFound(row.FilePath)) {
        platform::showMessage(missingFileMessage);
        return RowOutcome::Stop;
    } else if (const std::int32_t mode = m_source.placementMode(); mode >= 0 && mode <= 3) {
        QString shift;
        if (values.pass != PlacementPass::SinglePage) {
            const PageSide side = pageSide(values.pass, position, m_source.bindingIndex());
            shift = gutterShift(values.pass, mode, side, m_source.gutterText(), values.bleed)
                        .value_or(QString());
        }
        const PlacedPage page{position, row.FilePath, row.PageInFile, m_source.pdfCrop()};
        if (const std::optional<PlacementCall> call =
                placementCall(m_family, values.pass, mode, page, values, shift))
            lastReply = call->script(call->parameters);
    }
    yield();
    return RowOutcome::Next;
}

} // namespace placement
