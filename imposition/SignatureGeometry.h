#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace imposition {

// The size fields of the job settings, as typed.
struct SignatureSizeFields {
    QString width;  // x, finished page width in mm
    QString height; // y, finished page height in mm
    bool bleedEnabled = false;
    QString bleed;   // nuri, in mm; ignored while disabled
    QString columns; // yoko
    QString rows;    // tate
};

// The sheet of a signature run, in mm. A cell is one grid position: the finished page with
// the bleed on all four sides; laid from the origin, the cells cover the sheet and its bleed.
// Single precision, because the sheet document is made from these values as stored.
struct SignatureGeometry {
    float bleed = 0;
    float cellWidth = 0;
    float cellHeight = 0;
    float sheetWidth = 0;
    float sheetHeight = 0;
    float originX = 0;
    float originY = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
};

// Each float is computed in double precision from the values it uses, as stored, and rounded
// to single precision; columns and rows are their numbers truncated to integers.
[[nodiscard]] SignatureGeometry signatureGeometry(const SignatureSizeFields &fields);

// The ten texts for the script that makes the sheet document. The cell height goes before
// the cell width: that is the order the script reads them in.
[[nodiscard]] QStringList makedocuTyouParameters(std::int32_t sides,
                                                 const SignatureGeometry &geometry);

} // namespace imposition
