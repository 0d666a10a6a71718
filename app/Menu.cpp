/*
 * Builds the menu bar from two constant item tables. Each menu is a QMenu child named after its
 * table, and each item is a QAction child of the bar itself, later found by object name. An item's
 * kind sets its separator flag and its platform menu role; its auto-enable flag sets both the
 * property and the starting enabled state. A WidgetSlot holds the single bar: Menu() builds it on
 * demand and releaseMenu drops it.
 */
#include "app/Menu.h"

#include "app/WidgetSlot.h"
#include "mainwindow/Window1.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>

#include <memory>

namespace menus {

namespace {

enum class ItemKind { Plain, Separator, Quit, ApplicationMenu };

struct ItemDeclaration {
    const char *name;
    ItemKind kind;
    const char *caption;
    const char *shortcut; // null: no shortcut is set
    bool autoEnable;
};

constexpr char fileMenuName[] = "UntitledMenu2";
constexpr char editMenuName[] = "UntitledMenu0";

constexpr ItemDeclaration fileItems[] = {
    {"FileQuit", ItemKind::Quit, "終了", "Ctrl+Q", true},
};

constexpr ItemDeclaration editItems[] = {
    {"EditUndo", ItemKind::Plain, "取り消し", "Ctrl+Z", false},
    {"UntitledMenu1", ItemKind::Separator, "-", nullptr, false},
    {"EditCut", ItemKind::Plain, "カット", "Ctrl+X", false},
    {"EditCopy", ItemKind::Plain, "コピー", "Ctrl+C", false},
    {"EditPaste", ItemKind::Plain, "ペースト", "Ctrl+V", false},
    {"EditClear", ItemKind::Plain, "クリア", "", false},
    {"upchk", ItemKind::Plain, "アップデートチェック", "Ctrl+R", true},
    {"info", ItemKind::ApplicationMenu, "PDFQuorvelについて", "", false},
};

QAction::MenuRole roleOf(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Quit:
        return QAction::QuitRole;
    case ItemKind::ApplicationMenu:
        return QAction::AboutRole;
    case ItemKind::Plain:
    case ItemKind::Separator:
        break;
    }
    // Qt would otherwise guess roles from the captions.
    return QAction::NoRole;
}

QMenu *appendMenu(QMenuBar &bar, const char *name, const char *caption)
{
    auto *menu = new QMenu(&bar);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setProperty(autoEnableProperty, false);
    menu->setTitle(QString::fromUtf8(caption));
    bar.addMenu(menu);
    return menu;
}

QAction *makeItem(QObject *owner, const ItemDeclaration &declaration)
{
    // The item is parented to the bar rather than to its menu, so item() and shareShortcuts, which
    // search direct children only, can find it.
    auto *item = new QAction(owner);
    item->setSeparator(declaration.kind == ItemKind::Separator);
    item->setMenuRole(roleOf(declaration.kind));
    item->setObjectName(QString::fromLatin1(declaration.name));
    item->setProperty(autoEnableProperty, declaration.autoEnable);
    // Items without the flag start disabled; for example, EditCopy stays greyed until a window
    // enables it.
    item->setEnabled(declaration.autoEnable);
    item->setText(QString::fromUtf8(declaration.caption));
    // A null shortcut sets none. An empty text, as for EditClear, gives an empty key sequence.
    if (declaration.shortcut)
        item->setShortcut(QKeySequence(QString::fromLatin1(declaration.shortcut)));
    // One bar serves every window: its shortcuts work whichever of them is in front.
    item->setShortcutContext(Qt::ApplicationShortcut);
    return item;
}

WidgetSlot<Menu> &holder()
{
    static WidgetSlot<Menu> bar;
    return bar;
}

} // namespace

Menu::Menu()
{
    // The menus are built in this order, so File comes before Edit on the bar.
    setObjectName(QStringLiteral("Menu"));
    Untitled1();
    Untitled2();
}

void Menu::Untitled1()
{
    appendMenu(*this, fileMenuName, "ファイル");
    for (const ItemDeclaration &declaration : fileItems) {
        QAction *item = makeItem(this, declaration);
        // Linux has no platform quit item, so the bar quits on its behalf, as closing the main
        // window does: work under way then ends before the program.
        if (declaration.kind == ItemKind::Quit)
            connect(item, &QAction::triggered, this, [] {
                // Closing the main window goes through its close handler; when there is no window,
                // the event loop is ended directly.
                if (windows::window1Exists())
                    ::Window1().qtWindow().close();
                else
                    QCoreApplication::quit();
            });
        // The menu is looked up by name on each pass; appendMenu has just added it as a direct
        // child of the bar.
        menu(QString::fromLatin1(fileMenuName))->addAction(item);
    }
}

void Menu::Untitled2()
{
    appendMenu(*this, editMenuName, "編集");
    for (const ItemDeclaration &declaration : editItems)
        menu(QString::fromLatin1(editMenuName))->addAction(makeItem(this, declaration));
}

QAction *Menu::item(const QString &name) const
{
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

QMenu *Menu::menu(const QString &name) const
{
    return findChild<QMenu *>(name, Qt::FindDirectChildrenOnly);
}

void Menu::shareShortcuts(QWidget &window) const
{
    // Only items with a non-empty key sequence are added, so separators, EditClear and info are
    // skipped.
    for (QAction *item : findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
        if (!item->shortcut().isEmpty())
            window.addAction(item);
    }
}

void releaseMenu()
{
    holder().reset();
}

bool menuExists()
{
    return holder().get() != nullptr;
}

} // namespace menus

menus::Menu &Menu()
{
    // The bar is built on the first call; after releaseMenu, the next call builds a fresh bar with
    // new item objects.
    auto &bar = menus::holder();
    if (!bar.get())
        bar.reset(std::make_unique<menus::Menu>());
    return *bar.get();
}
