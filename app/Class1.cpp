/*
 * Implements the application object's version getters from the build configuration constants and
 * its menu bar pointer, plus one process-wide slot: registerApp fills it, appExists tests it and
 * App dereferences it.
 */
#include "app/Class1.h"

#include "BuildConfig.h"

#include <stdexcept>

namespace {

std::unique_ptr<Class1> &registered()
{
    // A function-local static, so the slot exists on first use; registering again destroys the
    // object held before.
    static std::unique_ptr<Class1> application;
    return application;
}

} // namespace

Class1::Class1() = default;

int Class1::majorVersion() const
{
    return buildconfig::versionMajor;
}

int Class1::minorVersion() const
{
    return buildconfig::versionMinor;
}

int Class1::bugVersion() const
{
    return buildconfig::versionPatch;
}

QString Class1::longVersion() const
{
    return QString::fromLatin1(buildconfig::longVersion);
}

void Class1::setMenuBar(menus::Menu *bar)
{
    // Only the pointer is stored: the bar is not owned here, so it must outlive this object or be
    // cleared with null.
    m_menuBar = bar;
}

menus::Menu *Class1::menuBar() const
{
    return m_menuBar;
}

void registerApp(std::unique_ptr<Class1> application)
{
    registered() = std::move(application);
}

bool appExists()
{
    return registered() != nullptr;
}

Class1 &App()
{
    if (!registered())
        throw std::logic_error("the application object is asked for before start-up made it");
    return *registered();
}
