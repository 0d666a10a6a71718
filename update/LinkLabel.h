#pragma once

#include <QColor>

class QLabel;

// Labels that show one of the maker's addresses: blue, red while the pointer is over them.
namespace update {

inline constexpr QColor linkColour{0, 0, 255};
inline constexpr QColor linkHoverColour{255, 0, 0};

void setTextColour(QLabel *label, const QColor &colour);
[[nodiscard]] QColor textColour(const QLabel *label);

} // namespace update
