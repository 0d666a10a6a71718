#pragma once

#include "app/FileType.h"

#include <QStringList>

#include <optional>

// The program's own registry of file-type declarations, looked up by name. Linux has no
// registry of Mac file types, so the program keeps one for the names it declares at start.
namespace filetyperegistry {

// Registers a declaration under its name; a second declaration of the same name replaces it.
void registerFileType(const FileType &type);
void unregisterFileType(const QString &name);
[[nodiscard]] std::optional<FileType> findFileType(const QString &name);
// The registered names in the order they were registered.
[[nodiscard]] QStringList registeredNames();

} // namespace filetyperegistry
