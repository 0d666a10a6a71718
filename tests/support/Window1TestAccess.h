#pragma once

#include "mainwindow/Window1.h"

#include <cstdint>
#include <vector>

namespace windows {

// The main window's properties that no control shows, for tests to read and set.
struct Window1TestAccess {
    static std::int32_t harikomisettei(const Window1 &window) { return window.harikomisettei; }
    static void setPlacementMode(Window1 &window, std::int32_t mode)
    {
        window.harikomisettei = mode;
    }
    static QString PDFCrop(const Window1 &window) { return window.PDFCrop; }
    static std::vector<std::int32_t> &PlaceNum(Window1 &window) { return window.PlaceNum; }
    // Takes the list's change event, which the window leaves for the event loop, now.
    static void takeListChange(Window1 &window)
    {
        if (!window.m_listChange.isActive())
            return;
        window.m_listChange.stop();
        window.ListBox1_Change(window.ListBox1());
    }
};

} // namespace windows
