// The page list: intake of dropped and chosen files, blank pages, removal and the count.
#include "mainwindow/Window1.h"

#include "app/FileTypes.h"
#include "mainwindow/PageListBox.h"

#include <QPushButton>

namespace windows {

void Window1::ListBox1_Open(PageListBox &list)
{
    list.acceptFileDrop(QString::fromLatin1(FileTypes::specialAnyName));
}

// Still to be written: the list operations below.

void Window1::ListBox1_DoubleClick(PageListBox &) {}

void Window1::ListBox1_DropObject(PageListBox &, const QList<QUrl> &, std::int32_t) {}

void Window1::PushButton2_Action(QPushButton &) {}

void Window1::PushButton3_Action(QPushButton &) {}

void Window1::PushButton5_Action(QPushButton &) {}

void Window1::PushButton6_Action(QPushButton &) {}

void Window1::PushButton7_Action(QPushButton &) {}

void Window1::PushButton8_Action(QPushButton &) {}

void Window1::PageCount() {}

void Window1::Derenum(std::int32_t) {}

} // namespace windows
