// The job settings panel: size presets, bleed, page arrangement, scale and placement mode.
#include "mainwindow/Window1.h"

#include "app/Pictures.h"
#include "mainwindow/Canvas.h"
#include "mainwindow/JobSettings.h"
#include "widgets/TextField.h"
#include "placement/PlacementMode.h"
#include "platform/MessageBox.h"
#include "platform/TextNumber.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <optional>

namespace windows {

namespace {

// A placement button released by another one's handler must not run its own handler: its
// released branch would turn the mode just chosen into the free mode.
void releaseQuietly(QPushButton &button)
{
    const QSignalBlocker blocker(button);
    button.setChecked(false);
}

void enableScale(const Window1 &window, bool enabled)
{
    window.scaleX().setEnabled(enabled);
    window.scaleY().setEnabled(enabled);
}

void enableOffset(const Window1 &window, bool enabled)
{
    window.offsetX().setEnabled(enabled);
    window.offsetY().setEnabled(enabled);
}

// The arrangement handlers act only for the radio button that has just been selected.
void applyArrangement(const Window1 &window, const QRadioButton &button,
                      jobsettings::PageArrangement arrangement)
{
    if (!button.isChecked())
        return;
    const jobsettings::ArrangementControls uses = jobsettings::arrangementControls(arrangement);
    window.nodo().setEnabled(uses.nodo);
    window.yoko().setEnabled(uses.yoko);
    window.tate().setEnabled(uses.tate);
    window.PopupMenu2().setEnabled(uses.PopupMenu2);
    window.PopupMenu3().setEnabled(uses.PopupMenu3);
    window.PopupMenu4().setEnabled(uses.PopupMenu4);
    window.Canvas2().setVisible(uses.Canvas2);
}

// What fit and Pfit do alike. Down, the script fits the page and the scale and offset fields
// rest; released, centre's scale rule applies while centre is down, free placement otherwise.
// Answers the placement mode that follows, or none when it stays as it is.
std::optional<std::int32_t> fitToggled(const Window1 &window, const QPushButton &button,
                                       std::int32_t modeWhenDown, QPushButton &otherFit)
{
    if (button.isChecked()) {
        enableScale(window, false);
        enableOffset(window, false);
        releaseQuietly(window.center());
        releaseQuietly(otherFit);
        return modeWhenDown;
    }
    enableScale(window, true);
    if (window.center().isChecked())
        return std::nullopt;
    enableOffset(window, true);
    return placement::PlaceFree;
}

} // namespace

void Window1::PopupMenu1_Change(QComboBox &menu)
{
    if (const auto size = jobsettings::sizePreset(menu.currentText())) {
        x().setText(size->width);
        y().setText(size->height);
    }
}

void Window1::PushButton1_Action(QPushButton &)
{
    const QString width = x().text();
    x().setText(y().text());
    y().setText(width);
}

void Window1::on_Action(QRadioButton &)
{
    nuri().setEnabled(true);
}

void Window1::off_Action(QRadioButton &)
{
    nuri().setEnabled(false);
}

void Window1::nuri_TextChange(TextField &field)
{
    if (jobsettings::bleedAccepted(textnumber::toDouble(field.text())))
        return;
    platform::showMessage(jobsettings::bleedMessage);
    // This change brings the check back once more, and it accepts the reset value.
    field.setText(jobsettings::bleedReset);
}

void Window1::tanp_Action(QRadioButton &button)
{
    applyArrangement(*this, button, jobsettings::PageArrangement::SinglePage);
}

void Window1::mi_Action(QRadioButton &button)
{
    applyArrangement(*this, button, jobsettings::PageArrangement::Spread);
}

void Window1::pe_Action(QRadioButton &button)
{
    applyArrangement(*this, button, jobsettings::PageArrangement::FacingPages);
}

void Window1::tyou_Action(QRadioButton &button)
{
    applyArrangement(*this, button, jobsettings::PageArrangement::SignatureImposition);
}

void Window1::PopupMenu4_Change(QComboBox &menu)
{
    const int layout = menu.currentIndex();
    if (layout >= 0 && layout <= 8)
        Canvas2().setBackdrop(pictures::tyou(layout));
}

void Window1::scaleX_LostFocus(TextField &field)
{
    if (jobsettings::scaleAccepted(textnumber::toDouble(field.text()))) {
        scaleY().setText(field.text());
        return;
    }
    platform::showMessage(jobsettings::scaleMessage);
    field.setText(jobsettings::scaleReset);
}

void Window1::center_Action(QPushButton &button)
{
    if (button.isChecked()) {
        harikomisettei = placement::PlaceCenter;
        enableScale(*this, true);
        enableOffset(*this, false);
        releaseQuietly(fit());
        releaseQuietly(Pfit());
    } else {
        harikomisettei = placement::PlaceFree;
        enableOffset(*this, true);
    }
}

void Window1::fit_Action(QPushButton &button)
{
    if (const auto mode = fitToggled(*this, button, placement::PlaceFit, Pfit()))
        harikomisettei = *mode;
}

void Window1::Pfit_Action(QPushButton &button)
{
    if (const auto mode = fitToggled(*this, button, placement::PlacePfit, fit()))
        harikomisettei = *mode;
}

void Window1::PDFCropSelect_Change(QComboBox &menu)
{
    PDFCrop = QString::number(menu.currentIndex());
}

} // namespace windows
