#pragma once

#include <QString>

namespace placement {

// The first four cells of a page-list row, as the page placement engine reads them in every
// pass: straight from the list, or from the booklet copy in the booklet pass.
struct PlacementRow {
    QString EntryNumber;
    QString FileName;
    QString FilePath;
    QString PageInFile;
};

} // namespace placement
