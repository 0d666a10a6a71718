/*
 * Builds the main window's title text from a version's three numbers.
 */
#include "mainwindow/WindowTitle.h"

namespace windowtitle {

QString forVersion(std::int32_t major, std::int32_t minor, std::int32_t bug)
{
    return QStringLiteral("PDFQuorvel Ver") + QString::number(major) + QStringLiteral(".") +
           QString::number(minor) + QString::number(bug);
}

} // namespace windowtitle
