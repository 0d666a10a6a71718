/*
 * Adapts the main window, read-only, to the signature run's source interface, and every getter
 * reads the window's controls and properties when it is called. The job fields bundle the grid and
 * bleed texts, the chosen layout and the list count.
 */
#include "mainwindow/Window1SignatureSource.h"

#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "widgets/TextField.h"

#include <QCheckBox>
#include <QComboBox>

namespace windows {

imposition::SignatureJobFields Window1SignatureSource::jobFields() const
{
    const Window1 &w = m_window;
    // The layout pop-up lists the nine layouts in their order and always has one chosen.
    return {{w.x().text(), w.y().text(), w.nuri().isEnabled(), w.nuri().text(), w.yoko().text(),
             w.tate().text()},
            static_cast<imposition::SignatureLayout>(w.PopupMenu4().currentIndex()),
            w.ListBox1().listCount()};
}

QString Window1SignatureSource::inDesignVersion() const
{
    return m_window.IDver;
}

QString Window1SignatureSource::cell(std::int32_t listIndex, int column) const
{
    return m_window.ListBox1().cell(listIndex, column);
}

std::int32_t Window1SignatureSource::listCount() const
{
    return m_window.ListBox1().listCount();
}

imposition::PositionSettings Window1SignatureSource::positionSettings() const
{
    const Window1 &w = m_window;
    // The crop here is the crop pop-up's current index, whereas the placement source reads the
    // PDFCrop text. The scale and offset texts are passed as typed.
    return {w.PDFCropSelect().currentIndex(),
            w.PDFbackground().isChecked(),
            w.harikomisettei,
            {w.scaleX().text(), w.scaleY().text(), w.offsetX().text(), w.offsetY().text()}};
}

} // namespace windows
