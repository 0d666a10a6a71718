// The signature road (丁付): the sheet document, the layout table and the placed positions.
#include "mainwindow/Window1.h"

#include "imposition/GridSize.h"
#include "imposition/LayoutTable.h"
#include "imposition/SignatureGeometry.h"
#include "imposition/SignatureLayout.h"
#include "imposition/SignaturePlacementParameters.h"
#include "indesign/CompiledScripts.h"
#include "indesign/InDesignVersion.h"
#include "mainwindow/PageListBox.h"
#include "widgets/TextField.h"
#include "platform/EventLoop.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>
#include <optional>

namespace windows {

namespace {

// The cells of a page-list row that the placement reads.
constexpr int filePathCell = 2;
constexpr int pageInFileCell = 3;

// The signature scripts take every parameter as text, their numbers included.
indesign::ScriptParameterList textParameters(const QStringList &texts)
{
    indesign::ScriptParameterList parameters;
    parameters.reserve(texts.size());
    for (const QString &text : texts)
        parameters.append(text);
    return parameters;
}

// What a signature job is made of, as the controls hold it when it is checked.
struct SignatureJob {
    imposition::SignatureLayout layout;
    std::int32_t columns;
    std::int32_t rows;
    std::int32_t positionsPerSide;
    std::int32_t sides;
};

enum class JobRefusal { None, Grid, TableTooLarge, NothingToPlace };

JobRefusal checkSignatureJob(const Window1 &window, SignatureJob &job)
{
    const auto columns = imposition::validGridSize(window.yoko().text());
    const auto rows = imposition::validGridSize(window.tate().text());
    if (!columns || !rows)
        return JobRefusal::Grid;
    const auto layout = imposition::signatureLayoutFromIndex(window.PopupMenu4().currentIndex());
    const std::int32_t pageCount = window.ListBox1().listCount();
    if (!layout || pageCount < 1)
        return JobRefusal::NothingToPlace;
    job.layout = *layout;
    job.columns = *columns;
    job.rows = *rows;
    job.positionsPerSide = imposition::positionsPerSide(*columns, *rows);
    job.sides = imposition::sideCount(*layout, pageCount, job.positionsPerSide);
    if (!imposition::layoutTableEntries(job.sides, job.positionsPerSide))
        return JobRefusal::TableTooLarge;
    return JobRefusal::None;
}

// Shows why a job is refused; answers whether it may go on.
bool acceptSignatureJob(JobRefusal refusal)
{
    switch (refusal) {
    case JobRefusal::None:
        return true;
    case JobRefusal::Grid:
        platform::showMessage(imposition::kGridSizeMessage);
        return false;
    case JobRefusal::TableTooLarge:
        platform::showMessage(imposition::kTableTooLargeMessage);
        return false;
    case JobRefusal::NothingToPlace:
        // The start button refuses an empty list and the layout menu always has a choice,
        // so a job never gets here; there is nothing to tell the operator.
        return false;
    }
    return false;
}

} // namespace

// The start button asks this before a signature job contacts InDesign: columns and rows must be
// whole numbers from 1 to 100, and the table they make with the page list must stay within
// its limit. Shows the reason and answers false when the job cannot run.
bool Window1::tyouGridIsValid()
{
    SignatureJob job{};
    return acceptSignatureJob(checkSignatureJob(*this, job));
}

bool Window1::tyouduke()
{
    const imposition::SignatureGeometry geometry = imposition::signatureGeometry(
        {x().text(), y().text(), nuri().isEnabled(), nuri().text(), yoko().text(), tate().text()});

    // The fields may have changed since the start button looked at them: the job runner hands
    // control to the event loop while it talks to InDesign.
    SignatureJob job{};
    if (!acceptSignatureJob(checkSignatureJob(*this, job)))
        return false;

    const QString reply = indesign::makedocuTyou(
        textParameters(imposition::makedocuTyouParameters(job.sides, geometry)));
    if (reply == QStringLiteral("False"))
        return false;

    PlaceNum.assign(
        static_cast<std::size_t>(job.sides) * static_cast<std::size_t>(job.positionsPerSide), 0);
    tyouPlace(job.sides, job.positionsPerSide, job.columns, job.rows);
    return tyouHarikomi(job.sides, job.positionsPerSide);
}

void Window1::tyouPlace(std::int32_t sides, std::int32_t positionsPerSide, std::int32_t columns,
                        std::int32_t rows)
{
    const auto layout = imposition::signatureLayoutFromIndex(PopupMenu4().currentIndex());
    std::optional<imposition::LayoutTable> table;
    if (layout) {
        // The list may have grown while the sheet document was being made; pages beyond the
        // sides counted for the job have no position. Repeat shows page s + 1 on side s
        // whatever the list holds.
        const std::int64_t positions = std::int64_t(sides) * positionsPerSide;
        const std::int32_t pageCount =
            *layout == imposition::SignatureLayout::Repeat
                ? sides
                : static_cast<std::int32_t>(std::min<std::int64_t>(
                      ListBox1().listCount(), std::max<std::int64_t>(positions, 0)));
        table =
            imposition::fillLayoutTable(*layout, sides, positionsPerSide, columns, rows, pageCount);
    }
    if (table) {
        PlaceNum = std::move(*table);
        return;
    }
    // Inputs the fill refuses place nothing.
    std::fill(PlaceNum.begin(), PlaceNum.end(), 0);
}

bool Window1::tyouHarikomi(std::int32_t sides, std::int32_t positionsPerSide)
{
    const QString placementFailed = QStringLiteral("false");
    bool result = true;
    QString lastReply;
    std::size_t entry = 0;
    for (std::int32_t side = 1; side <= sides; ++side) {
        for (std::int32_t position = positionsPerSide; position >= 1; --position) {
            const std::int32_t page = entry < PlaceNum.size() ? PlaceNum[entry] : 0;
            // Rows removed while control was with the event loop leave their positions empty.
            if (page >= 1 && page <= ListBox1().listCount()) {
                const QString filePath = ListBox1().cell(page - 1, filePathCell);
                const QString pageInFile = ListBox1().cell(page - 1, pageInFileCell);
                if (!filePath.isEmpty()) {
                    const imposition::SignaturePlacement placement{
                        side,
                        position,
                        filePath,
                        pageInFile,
                        PDFCropSelect().currentIndex(),
                        PDFbackground().isChecked(),
                        harikomisettei,
                        {scaleX().text(), scaleY().text(), offsetX().text(), offsetY().text()}};
                    const auto parameters =
                        textParameters(imposition::setPDFtyouParameters(placement));
                    lastReply = indesign::versionNumber(IDver) < indesign::CS5ScriptVersion
                                    ? indesign::setPDFtyou(parameters)
                                    : indesign::setPDFtyouCS5(parameters);
                }
            }
            ++entry;
            if (lastReply == placementFailed)
                result = false;
            platform::yieldToEventLoop();
        }
        platform::yieldToEventLoop();
    }
    return result;
}

} // namespace windows
