// The main window's menu items: the about window and the update check.
#include "mainwindow/Window1.h"

#include "app/Menu.h"
#include "update/MenuActions.h"
#include "update/UpdateCheck.h"

#include <QAction>
#include <QMainWindow>

namespace windows {

// Null when the menu widget is not a menus::Menu or has no "info" item.
QAction *Window1::info() const
{
    const auto *bar = qobject_cast<const menus::Menu *>(m_window->menuWidget());
    return bar ? bar->item(QStringLiteral("info")) : nullptr;
}

// Without a menus::Menu bar nothing is connected; each missing item is skipped alone.
void Window1::AddMenuHandlers()
{
    const auto *bar = qobject_cast<const menus::Menu *>(m_window->menuWidget());
    if (!bar)
        return;
    if (QAction *item = bar->item(QStringLiteral("info")))
        connect(item, &QAction::triggered, this, [this] { _info_Action(); });
    if (QAction *item = bar->item(QStringLiteral("upchk")))
        connect(item, &QAction::triggered, this, [this] { _upchk_Action(); });
}

// Runs whenever a top menu opens.
void Window1::Event_EnableMenuItems()
{
    if (QAction *item = info())
        item->setEnabled(true);
}

bool Window1::_info_Action()
{
    return update::infoAction();
}

bool Window1::_upchk_Action()
{
    return update::upchkAction();
}

// Event_Open calls this at start-up and discards the reply.
QString Window1::UpdateCheck(const QString &app_id, const QString &ver, const QString &regi)
{
    return update::UpdateCheck(app_id, ver, regi);
}

} // namespace windows
