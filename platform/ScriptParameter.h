#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <variant>

namespace platform {

// One parameter of a compiled-script call: a 32-bit integer or a text. The type travels with
// the value all the way to the script, so 1 and "1" stay different parameters.
using ScriptParameter = std::variant<std::int32_t, QString>;

// The ordered parameters of one call, built fresh by the caller; possibly empty.
using ScriptParameterList = QList<ScriptParameter>;

[[nodiscard]] inline bool isInteger(const ScriptParameter &parameter)
{
    return std::holds_alternative<std::int32_t>(parameter);
}

} // namespace platform
