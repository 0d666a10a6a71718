#pragma once

#include <QString>

// Writes a valid PDF of the given number of blank A4 pages; false when it cannot be written.
[[nodiscard]] bool writeMinimalPdf(const QString &path, int pages);
