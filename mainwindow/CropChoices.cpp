#include "mainwindow/CropChoices.h"

#include "indesign/InDesignVersion.h"

namespace cropchoices {

namespace {

// Each list is one text with a carriage return between entries.
const QString fromCS5 =
    QStringLiteral("境界線ボックス（表示中のレイヤーのみ）\r境界線ボックス（すべてのレイヤー）\r"
                   "アート\rトリミング\rトンボ\r裁ち落とし\rメディア");
const QString beforeCS5 =
    QStringLiteral("境界線ボックス\rアート\rトリミング\rトンボ\r裁ち落とし\rメディア");

} // namespace

CropList forVersion(const QString &versionText)
{
    if (indesign::versionNumber(versionText) < indesign::CS5ScriptVersion)
        return {beforeCS5.split(QChar(13)), 2};
    return {fromCS5.split(QChar(13)), 0};
}

} // namespace cropchoices
