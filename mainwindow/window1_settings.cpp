// The job settings panel: size presets, bleed, page arrangement, scale and placement mode.
#include "mainwindow/Window1.h"

#include "mainwindow/TextField.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace windows {

// Still to be written: the rules by which the settings enable and fill one another.

void Window1::PopupMenu1_Change(QComboBox &) {}

void Window1::PushButton1_Action(QPushButton &) {}

void Window1::on_Action(QRadioButton &) {}

void Window1::off_Action(QRadioButton &) {}

void Window1::nuri_TextChange(TextField &) {}

void Window1::tanp_Action(QRadioButton &) {}

void Window1::mi_Action(QRadioButton &) {}

void Window1::pe_Action(QRadioButton &) {}

void Window1::tyou_Action(QRadioButton &) {}

void Window1::PopupMenu4_Change(QComboBox &) {}

void Window1::scaleX_LostFocus(TextField &) {}

void Window1::center_Action(QPushButton &) {}

void Window1::fit_Action(QPushButton &) {}

void Window1::Pfit_Action(QPushButton &) {}

void Window1::PDFCropSelect_Change(QComboBox &) {}

} // namespace windows
