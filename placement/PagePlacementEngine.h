#pragma once

#include "placement/PlacementRow.h"
#include "placement/PlacementRunValues.h"
#include "placement/PlacementSource.h"
#include "placement/ScriptFamily.h"

#include <QString>

#include <cstdint>

namespace placement {

// Shown when the file of a row can no longer be found; the run then stops.
inline const QString missingFileMessage =
    QStringLiteral("ファイルが見つかりません。") + QChar(13) + QStringLiteral("作業を中止します。");

// Places every row of the page list into the document that the run has just made, one
// placement script call per row that holds a page, with the scripts of one family. The run
// values are read once at the start; the cells, the placement mode, the crop choice, the
// binding and the gutter when their row is reached.
//
// A failed placement does not stop the run: the reply of the last row decides, a blank page
// counting as success. A file that cannot be found stops the run at once with a message.
class PagePlacementEngine {
public:
    PagePlacementEngine(ScriptFamily family, PlacementSource &source);

    // True when every row was handled and the last one succeeded.
    [[nodiscard]] bool run();

private:
    enum class RowOutcome { Next, Stop };

    [[nodiscard]] RowOutcome placeRow(const PlacementRunValues &values, std::int32_t position,
                                      const PlacementRow &row, QString &lastReply);
    [[nodiscard]] PlacementRow listRow(std::int32_t listIndex) const;

    ScriptFamily m_family;
    PlacementSource &m_source;
};

} // namespace placement
