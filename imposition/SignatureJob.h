#pragma once

#include "imposition/SignatureGeometry.h"
#include "imposition/SignatureLayout.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace imposition {

// The job settings a signature run reads once, at its start.
struct SignatureJobFields {
    SignatureSizeFields size;
    SignatureLayout layout = SignatureLayout::Repeat;
    std::int32_t pageCount = 0; // rows of the page list
};

// A job that can be laid out: its grid is whole numbers of columns and rows from 1 to
// kMaxGridSize, and its layout table stays within kMaxLayoutTableEntries. Every step of the
// run works from this one reading, so that a layout or grid chosen meanwhile cannot make the
// sheet document, the table and the placement disagree.
struct SignatureJob {
    SignatureGeometry geometry;
    SignatureLayout layout = SignatureLayout::Repeat;
    std::int32_t positionsPerSide = 0;
    std::int32_t sides = 0; // counted from the rows of the list when the job was read
};

// The job of these settings, or none with the text that tells the operator why it cannot run.
struct SignatureJobCheck {
    std::optional<SignatureJob> job;
    QString refusal;
};

[[nodiscard]] SignatureJobCheck checkSignatureJob(const SignatureJobFields &fields);

// The job of these settings; none, after telling the operator why, when it cannot run.
[[nodiscard]] std::optional<SignatureJob> acceptSignatureJob(const SignatureJobFields &fields);

} // namespace imposition
