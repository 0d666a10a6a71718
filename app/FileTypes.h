#pragma once

#include "app/FileType.h"

// The three file types the program deals in, declared at start and held until it ends.
// Which kind a file is gets decided by its content, never by these declarations; the program
// only uses the name "special/any" as the filter that lets any file through.
namespace FileTypes {

inline constexpr char specialAnyName[] = "special/any";

// Creates the three declarations in table order and registers each one.
void Initialize();
// Unregisters and releases them, in the same order.
void Release();

// Null before Initialize and after Release.
[[nodiscard]] const FileType *pSpecialAny();
[[nodiscard]] const FileType *pApplicationPdf();
[[nodiscard]] const FileType *pApplicationPostscript();

} // namespace FileTypes
