/*
 * Turns one occupied grid position into the texts of the placement script call, with the placement
 * mode deciding which scale and offset texts go.
 */
#include "imposition/SignaturePlacementParameters.h"

namespace imposition {

ScaleOffsetTexts signatureScaleOffset(std::int32_t placementMode, const ScaleOffsetTexts &fields)
{
    const QString zero = QStringLiteral("0");
    switch (placementMode) {
    case 1: // fit
    case 2: // proportional fit
        return {QStringLiteral("100"), QStringLiteral("100"), zero, zero};
    case 3: // free
        return fields;
    // Mode 0 and every value outside 1 to 3 land here, keeping the typed scales with zero offsets.
    default: // centre
        return {fields.scaleX, fields.scaleY, zero, zero};
    }
}

QStringList setPDFtyouParameters(const SignaturePlacement &placement)
{
    const PositionSettings &settings = placement.settings;
    const ScaleOffsetTexts sent = signatureScaleOffset(settings.placementMode, settings.fields);
    // The run hands these texts to the script in this order, so inserting or moving an entry
    // shifts the place of every later text in the call.
    return {QString::number(placement.side),
            QString::number(placement.position),
            placement.filePath,
            placement.pageInFile,
            QString::number(settings.cropIndex),
            settings.transparentBackground ? QStringLiteral("1") : QStringLiteral("0"),
            sent.scaleX,
            sent.scaleY,
            sent.offsetX,
            sent.offsetY,
            QString::number(settings.placementMode)};
}

} // namespace imposition
