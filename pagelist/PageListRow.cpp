/*
 * Builds the five cells of a page-list row for a PDF page, an EPS file or a blank page, and writes
 * and reads entry numbers, all row makers formatting the number the same way.
 */
#include "pagelist/PageListRow.h"

#include "platform/TextNumber.h"

namespace PDFAnalyze {

QString formatEntryNumber(std::int32_t number)
{
    // The sign goes before the zeros, as the pattern "0000" writes a negative number.
    const QString digits = QString::number(qAbs(qint64(number))).rightJustified(4, u'0');
    return number < 0 ? QStringLiteral("-") + digits : digits;
}

std::int32_t readEntryNumber(QStringView text)
{
    // Read through a double, so the shown "0012" comes back as 12.
    return textnumber::toInt32(textnumber::toDouble(text));
}

PageListRow pdfPageRow(std::int32_t entryNumber, const QString &name, const QString &path,
                       std::int32_t page, std::int32_t pageCount)
{
    return {formatEntryNumber(entryNumber), name, path, QString::number(page),
            QString::number(pageCount)};
}

PageListRow epsRow(std::int32_t entryNumber, const QString &name, const QString &path)
{
    return {formatEntryNumber(entryNumber), name, path, QStringLiteral("1"), QStringLiteral("0")};
}

PageListRow blankPageRow(std::int32_t entryNumber)
{
    // Path, page and page-count cells stay empty strings.
    return {formatEntryNumber(entryNumber), BlankPageMarker, {}, {}, {}};
}

} // namespace PDFAnalyze
