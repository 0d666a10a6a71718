#pragma once

#include "platform/ResourceFork.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A file's Mac metadata, read from its AppleDouble companion "._name" in the same folder.
// A file without a companion has no file type and no resource fork.
namespace platform {

// A resource fork larger than this is taken as one that does not open.
inline constexpr qint64 MaximumResourceForkSize = 64 * 1024 * 1024;
// The id of the picture resource that holds a Mac EPS file's preview.
inline constexpr std::int16_t PreviewPictureId = 256;

[[nodiscard]] QString appleDoubleCompanionPath(const QString &path);

// The four-character file type ("EPSF", "PDF "), or empty when there is none.
[[nodiscard]] QByteArray macFileType(const QString &path);

// The bytes of the resource fork; none when the file has no companion, the companion holds no
// resource fork, the fork is empty or too large, or the companion cannot be read.
[[nodiscard]] std::optional<QByteArray> macResourceFork(const QString &path);

// The 'PICT' resource with the given id in the file's resource fork.
[[nodiscard]] resourcefork::Lookup macPictureResource(const QString &path,
                                                      std::int16_t id = PreviewPictureId);

} // namespace platform
