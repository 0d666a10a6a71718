#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace imposition {

inline constexpr std::int32_t kMaxGridSize = 100;

// Shown by the start button when the columns or rows of the signature grid are refused.
inline const QString kGridSizeMessage =
    QStringLiteral("丁付の横・縦は1から100までの整数を入力して下さい。");

// The number of columns or rows typed in a grid field, when that text reads (as every number
// field of the program is read) as a whole number from 1 to kMaxGridSize; none otherwise.
[[nodiscard]] std::optional<std::int32_t> validGridSize(QStringView text);

} // namespace imposition
