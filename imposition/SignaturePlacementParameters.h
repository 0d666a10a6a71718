#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace imposition {

// Scale (percent) and offset (mm) texts, as typed in the fields or as sent to the script.
struct ScaleOffsetTexts {
    QString scaleX;
    QString scaleY;
    QString offsetX;
    QString offsetY;
};

// What one grid position of a signature sheet receives for the placement mode
// (harikomisettei): the fitting modes (1, 2) size the page themselves, so they get "100" and
// no offset; centred (0) keeps the typed scale without offset; free (3) takes all four texts
// as typed. Texts go unconverted and no bleed is added to the offsets.
[[nodiscard]] ScaleOffsetTexts signatureScaleOffset(std::int32_t placementMode,
                                                    const ScaleOffsetTexts &fields);

// The job settings read afresh for every occupied grid position, so that a change made
// during the run applies from the next position on.
struct PositionSettings {
    std::int32_t cropIndex = 0; // PDFCropSelect's index
    bool transparentBackground = false;
    std::int32_t placementMode = 0;
    ScaleOffsetTexts fields; // the scale and offset fields as typed
};

// One occupied grid position of a signature sheet, with the job settings read for it.
struct SignaturePlacement {
    std::int32_t side = 0;     // 1-based side of the sheet document
    std::int32_t position = 0; // position number, positions per side down to 1
    QString filePath;
    QString pageInFile;
    PositionSettings settings;
};

// The eleven texts for the scripts that place one page on a signature sheet.
[[nodiscard]] QStringList setPDFtyouParameters(const SignaturePlacement &placement);

} // namespace imposition
