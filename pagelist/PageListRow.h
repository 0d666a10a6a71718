#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

namespace PDFAnalyze {

// The cells of one page-list row, by index. The last one has no column in the list.
namespace PageListCell {
inline constexpr int EntryNumber = 0;
inline constexpr int FileName = 1;
inline constexpr int FilePath = 2;
inline constexpr int PageInFile = 3;
inline constexpr int FilePageCount = 4;
inline constexpr int Count = 5;
} // namespace PageListCell

// FileName of a blank-page row.
inline const QString BlankPageMarker = QStringLiteral("白ページ");

// One page to be placed. A blank-page row holds only EntryNumber and FileName; an EPS row has
// PageInFile "1" and FilePageCount "0".
struct PageListRow {
    QString EntryNumber;
    QString FileName;
    QString FilePath;
    QString PageInFile;
    QString FilePageCount;

    [[nodiscard]] QStringList cells() const
    {
        return {EntryNumber, FileName, FilePath, PageInFile, FilePageCount};
    }
    friend bool operator==(const PageListRow &, const PageListRow &) = default;
};

// The entry number as the list shows it: at least four digits, leading zeros ("0000").
[[nodiscard]] QString formatEntryNumber(std::int32_t number);
// An entry number read back as a decimal number; a text that is not one reads as 0.
[[nodiscard]] std::int32_t readEntryNumber(QStringView text);

[[nodiscard]] PageListRow pdfPageRow(std::int32_t entryNumber, const QString &name,
                                     const QString &path, std::int32_t page,
                                     std::int32_t pageCount);
[[nodiscard]] PageListRow epsRow(std::int32_t entryNumber, const QString &name,
                                 const QString &path);
[[nodiscard]] PageListRow blankPageRow(std::int32_t entryNumber);

} // namespace PDFAnalyze
