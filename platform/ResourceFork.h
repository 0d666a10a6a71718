#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// The classic Mac resource fork: a header, the resources' data, and a map of types and
// references to that data.
namespace resourcefork {

enum class LookupStatus {
    Found,
    // The map is sound but holds no such resource, or its data lie outside the data area.
    Absent,
    // No fork, or one whose header or map cannot be read: the fork does not open.
    Unreadable,
};

struct Lookup {
    LookupStatus status = LookupStatus::Unreadable;
    QByteArray data;
};

// The data of the resource of the given four-character type and id.
[[nodiscard]] Lookup findResource(QByteArrayView fork, QByteArrayView type, std::int16_t id);

} // namespace resourcefork
