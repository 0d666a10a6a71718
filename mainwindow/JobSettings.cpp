/*
 * Holds the fixed rules of the job settings panel as stateless free functions: a lookup of preset
 * sizes by name, the set of controls each page arrangement enables, and the range checks for bleed
 * and scale. Each answers from its argument alone, so the window may call them in any order.
 */
#include "mainwindow/JobSettings.h"

#include <array>

namespace jobsettings {

namespace {

// UTF-16 literals let each name be compared with a QString through QStringView without converting
// the table.
struct NamedSize {
    const char16_t *name;
    const char16_t *width;
    const char16_t *height;
};

// The B sizes are those of the JIS B series.
constexpr std::array<NamedSize, 12> namedSizes{{
    {u"名刺", u"55", u"91"},
    {u"はがき", u"100", u"148"},
    {u"A5", u"148", u"210"},
    {u"A4", u"210", u"297"},
    {u"A4ex", u"240", u"330"},
    {u"A3", u"297", u"420"},
    {u"A3ex", u"330", u"450"},
    {u"B5", u"182", u"257"},
    {u"B4", u"257", u"364"},
    {u"B4ex", u"290", u"400"},
    {u"B3", u"364", u"515"},
    {u"B3ex", u"400", u"550"},
}};

} // namespace

std::optional<SizePreset> sizePreset(const QString &name)
{
    for (const NamedSize &size : namedSizes) {
        // Exact, case-sensitive match; no entry has an empty name, so the empty pop-up entry gets
        // std::nullopt.
        if (name == QStringView(size.name))
            return SizePreset{QString::fromUtf16(size.width), QString::fromUtf16(size.height)};
    }
    return std::nullopt;
}

ArrangementControls arrangementControls(PageArrangement arrangement)
{
    // Every field starts false, so SinglePage, which sets nothing, disables all arrangement
    // controls.
    ArrangementControls controls;
    switch (arrangement) {
    case PageArrangement::SinglePage:
        break;
    case PageArrangement::Spread:
        controls.PopupMenu2 = true;
        break;
    case PageArrangement::FacingPages:
        controls.nodo = true;
        controls.PopupMenu2 = true;
        controls.PopupMenu3 = true;
        break;
    case PageArrangement::SignatureImposition:
        controls.yoko = true;
        controls.tate = true;
        controls.PopupMenu4 = true;
        controls.Canvas2 = true;
        break;
    }
    return controls;
}

bool bleedAccepted(double millimetres)
{
    // NaN compares false and is refused; exactly 1.0 passes.
    return millimetres >= 1.0;
}

bool scaleAccepted(double percent)
{
    // Strict bounds: 9 and 1001 fail, while 9.5 and 1000.5 pass.
    return percent > 9 && percent < 1001;
}

} // namespace jobsettings
