/*
 * Keeps the member index given at construction for index() to return.
 */
#include "mainwindow/Window1RadioButton1.h"

namespace windows {

Window1RadioButton1::Window1RadioButton1(int index, QWidget *parent)
    : QRadioButton(parent), m_index(index)
{
}

} // namespace windows
