#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

// The program's one menu bar: a File menu that quits and an Edit menu with the standard
// editing items, the update check and the about item. The application object and the main
// window share the single instance.
namespace menus {

// Every item carries its auto-enable flag under this property name: an item with the flag
// on is enabled by the bar itself, the others stay disabled unless a window enables them.
inline constexpr char autoEnableProperty[] = "autoEnable";

class Menu : public QMenuBar {
    Q_OBJECT

public:
    Menu();

    // Builds the File menu.
    void Untitled1();
    // Builds the Edit menu.
    void Untitled2();

    // The item or menu of that name on the bar, or null.
    [[nodiscard]] QAction *item(const QString &name) const;
    [[nodiscard]] QMenu *menu(const QString &name) const;

    // Lets the bar's shortcuts work while that window is in front, also when it is modal and
    // so keeps the bar's own window from taking input.
    void shareShortcuts(QWidget &window) const;
};

// Releases the bar; the next Menu() call builds a new one.
void releaseMenu();
[[nodiscard]] bool menuExists();

} // namespace menus

// The single menu bar, built by the first call.
[[nodiscard]] menus::Menu &Menu();
