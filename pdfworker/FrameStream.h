#pragma once

#include <QByteArray>

#include <optional>

// Blocking reads and writes of whole frames (see PdfWorkerWire.h) on a descriptor: the worker's
// side of the wire, and that of the programs that tests stand in its place.
namespace pdfworker::framestream {

// False when the descriptor ends or fails first; interrupted calls are taken up again.
[[nodiscard]] bool readExactly(int descriptor, char *data, qsizetype count);
[[nodiscard]] bool writeAll(int descriptor, const char *data, qsizetype count);

// The next frame's payload; nothing when the descriptor ends first or the frame announces
// more than maximumPayload bytes.
[[nodiscard]] std::optional<QByteArray> readFrame(int descriptor, quint32 maximumPayload);
[[nodiscard]] bool writeFrame(int descriptor, const QByteArray &payload);

} // namespace pdfworker::framestream
