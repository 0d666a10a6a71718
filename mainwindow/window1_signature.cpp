// The signature road (丁付): the sheet document, the layout table and the placed positions.
#include "mainwindow/Window1.h"

namespace windows {

bool Window1::tyouduke() {
    return false;
}

void Window1::tyouPlace(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

bool Window1::tyouHarikomi(std::int32_t, std::int32_t) {
    return false;
}

} // namespace windows
