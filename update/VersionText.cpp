#include "update/VersionText.h"

#include "BuildConfig.h"

namespace update {

QString versionText(std::int32_t major, std::int32_t minor, std::int32_t bug) {
    return QString::number(major) + QString::number(minor) + QString::number(bug);
}

// The version numbers are the project's own, written into BuildConfig.h by CMake.
QString applicationVersionText() {
    return versionText(buildconfig::versionMajor, buildconfig::versionMinor,
                       buildconfig::versionPatch);
}

QString applicationLongVersion() {
    return QString::fromUtf8(buildconfig::longVersion);
}

} // namespace update
