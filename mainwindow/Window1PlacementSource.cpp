/*
 * Adapts the main window to the placement engine's source interface. Every getter reads the
 * window's controls and protected properties at the moment it is called, so a later call sees any
 * change the operator made since. Progress reports go back to the window.
 */
#include "mainwindow/Window1PlacementSource.h"

#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "placement/BleedAndOffset.h"
#include "widgets/TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace windows {

placement::PlacementRunValues Window1PlacementSource::runValues() const
{
    placement::PlacementRunValues values;
    values.transparentFlag =
        m_window.PDFbackground().isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // The bleed is worked out first because both offsets below are derived from it. Whether nuri
    // is enabled is passed along with its text.
    values.bleed = placement::integerBleed(m_window.nuri().isEnabled(), m_window.nuri().text());
    values.scaleX = m_window.scaleX().text();
    values.scaleY = m_window.scaleY().text();
    values.offsetX = placement::placementOffset(m_window.offsetX().text(), values.bleed);
    values.offsetY = placement::placementOffset(m_window.offsetY().text(), values.bleed);
    values.rowCount = m_window.ListBox1().listCount();
    values.bookletIndex = m_window.PopupMenu3().currentIndex();
    // The pass depends on the pe button and on the booklet pop-up index read just above.
    values.pass = placement::choosePlacementPass(m_window.pe().isChecked(), values.bookletIndex);
    return values;
}

QString Window1PlacementSource::cell(std::int32_t listIndex, int column) const
{
    return m_window.ListBox1().cell(listIndex, column);
}

std::int32_t Window1PlacementSource::listCount() const
{
    return m_window.ListBox1().listCount();
}

std::int32_t Window1PlacementSource::placementMode() const
{
    return m_window.harikomisettei;
}

QString Window1PlacementSource::pdfCrop() const
{
    return m_window.PDFCrop;
}

std::int32_t Window1PlacementSource::bindingIndex() const
{
    return m_window.PopupMenu2().currentIndex();
}

QString Window1PlacementSource::gutterText() const
{
    return m_window.nodo().text();
}

void Window1PlacementSource::progress(std::int32_t done, std::int32_t total)
{
    m_window.shintyoku(done, total);
}

} // namespace windows
