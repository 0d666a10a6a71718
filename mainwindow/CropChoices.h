#pragma once

#include <QString>
#include <QStringList>

// The entries of the crop-box list for the InDesign version in use.
namespace cropchoices {

struct CropList {
    QStringList entries;
    int selected = 0;
};

// From version 7.0 on seven entries, the first selected; below it (and for a version text
// that is not a number) six, the third selected.
[[nodiscard]] CropList forVersion(const QString &versionText);

} // namespace cropchoices
