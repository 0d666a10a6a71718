#include "imposition/SignatureRun.h"

#include "indesign/CompiledScripts.h"
#include "indesign/InDesignVersion.h"
#include "platform/EventLoop.h"

namespace imposition {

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

} // namespace

SignatureRun::SignatureRun(const SignatureSource &source, LayoutTable &table)
    : m_source(source), m_table(table)
{
}

bool SignatureRun::run()
{
    // One reading for the whole run, checked where it is read: the operator may change the
    // fields while InDesign works, and the document, the table and the placement must agree.
    const std::optional<SignatureJob> job = acceptSignatureJob(m_source.jobFields());
    if (!job)
        return false;
    const bool preCS5Scripts =
        indesign::versionNumber(m_source.inDesignVersion()) < indesign::CS5ScriptVersion;

    const QString reply =
        indesign::makedocuTyou(textParameters(makedocuTyouParameters(job->sides, job->geometry)));
    if (reply == QStringLiteral("False"))
        return false;

    tyouPlace(*job);
    return tyouHarikomi(*job, preCS5Scripts);
}

void SignatureRun::tyouPlace(const SignatureJob &job)
{
    // The list may have changed while the document was made: rows removed leave their
    // positions empty, rows added take positions left free.
    // Each turn of the fill runs paints and timers only: the run holds the list and input
    // waits for its end.
    m_table = fillLayoutTable(job, m_source.listCount(), &platform::yieldToEventLoop);
}

bool SignatureRun::tyouHarikomi(const SignatureJob &job, bool preCS5Scripts)
{
    const QString placementFailed = QStringLiteral("false");
    bool result = true;
    QString lastReply;
    auto entry = m_table.cbegin();
    for (std::int32_t side = 1; side <= job.sides; ++side) {
        for (std::int32_t position = job.positionsPerSide; position >= 1; --position) {
            const std::int32_t page = *entry++;
            // Rows removed while control was with the event loop leave their positions empty.
            if (page != 0 && page <= m_source.listCount()) {
                const QString filePath = m_source.cell(page - 1, filePathCell);
                if (!filePath.isEmpty()) {
                    const SignaturePlacement placement{side, position, filePath,
                                                       m_source.cell(page - 1, pageInFileCell),
                                                       m_source.positionSettings()};
                    const auto parameters = textParameters(setPDFtyouParameters(placement));
                    lastReply = preCS5Scripts ? indesign::setPDFtyou(parameters)
                                              : indesign::setPDFtyouCS5(parameters);
                }
            }
            if (lastReply == placementFailed)
                result = false;
            // Paints and timers only, as in the fill: no row changes under a position.
            platform::yieldToEventLoop();
        }
        platform::yieldToEventLoop();
    }
    return result;
}

} // namespace imposition
