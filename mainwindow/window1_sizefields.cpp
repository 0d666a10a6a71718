// The size fields x and y: committing a typed size expression.
#include "mainwindow/Window1.h"

#include "mainwindow/FieldCalc.h"
#include "widgets/TextField.h"

namespace windows {

namespace {

bool isCommitKey(const QString &key)
{
    constexpr char16_t enter = 3;
    constexpr char16_t carriageReturn = 13;
    return key.size() == 1 && (key.front() == QChar(enter) || key.front() == QChar(carriageReturn));
}

// An empty field is never evaluated.
void commit(Window1 &window, TextField &field)
{
    if (!field.text().isEmpty())
        field.setText(window.fieldcalc(field.text()));
}

} // namespace

bool Window1::x_KeyDown(TextField &field, const QString &key)
{
    if (isCommitKey(key))
        commit(*this, field);
    // The field handles every key itself afterwards.
    return false;
}

void Window1::x_LostFocus(TextField &field)
{
    commit(*this, field);
}

bool Window1::y_KeyDown(TextField &field, const QString &key)
{
    if (isCommitKey(key))
        commit(*this, field);
    return false;
}

void Window1::y_LostFocus(TextField &field)
{
    commit(*this, field);
}

QString Window1::fieldcalc(const QString &text)
{
    return sizefield::fieldcalc(text);
}

} // namespace windows
