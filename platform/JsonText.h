#pragma once

#include <QByteArray>
#include <QStringView>

// JSON texts written by hand, so that keys keep the order that the wire format and the
// stand-in's journal promise. The program and the stand-in both write them.
namespace jsontext {

// The JSON text of a string, quotes included.
[[nodiscard]] QByteArray jsonString(QStringView text);

} // namespace jsontext
