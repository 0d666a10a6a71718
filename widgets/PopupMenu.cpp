#include "widgets/PopupMenu.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace windows {

PopupMenu::PopupMenu(QWidget *parent) : QComboBox(parent) {}

void PopupMenu::showPopup()
{
    int widest = 0;
    for (int entry = 0; entry < count(); ++entry)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(entry)));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The width the control itself would need to show the widest entry whole.
    const QSize whole =
        style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, 0), this);
    view()->setMinimumWidth(whole.width());
    QComboBox::showPopup();
}

} // namespace windows
