#pragma once

// PDF files on which the PDF library spins for ever: a two-page file from Ghostscript,
// linearized by qpdf, with one byte changed. Made at test time in the given folder.

#include <QString>

namespace damagedpdf {

enum class Damage {
    None,             // the linearized file as qpdf wrote it
    CatalogQuote,     // a quote glued to the catalog's page-tree reference
    CatalogPagesKey,  // the catalog's /Pages key misspelt
    RootAtHintStream, // the first trailer's /Root naming the hint stream
};

// The file's path, made once per folder; empty (with a warning saying why) when Ghostscript or
// qpdf fail or miss.
[[nodiscard]] QString make(const QString &folder, Damage damage);

} // namespace damagedpdf
