#pragma once

#include <QString>

#include <memory>

class QFileInfo;

namespace menus {
class Menu;
}

// The application object: the one instance stands for the application while it runs. It
// gives the version numbers and holds the application's menu bar.
class Class1 {
public:
    Class1();

    // A document opened with the application from the desktop.
    void Event_OpenDocument(const QFileInfo &file);
    [[nodiscard]] bool FileCheck(const QFileInfo &file);

    [[nodiscard]] int majorVersion() const;
    [[nodiscard]] int minorVersion() const;
    [[nodiscard]] int bugVersion() const;
    [[nodiscard]] QString longVersion() const;

    void setMenuBar(menus::Menu *bar);
    [[nodiscard]] menus::Menu *menuBar() const;

private:
    menus::Menu *m_menuBar = nullptr;
};

// Makes the object the application object; from then on App() returns it.
void registerApp(std::unique_ptr<Class1> application);
[[nodiscard]] bool appExists();

// The registered application object. Asking before start-up registered one is a program
// error and throws std::logic_error.
[[nodiscard]] Class1 &App();
