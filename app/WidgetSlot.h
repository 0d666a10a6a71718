#pragma once

#include <QCoreApplication>

#include <memory>

// Holds the single instance behind a global accessor. A widget must be destroyed while the
// application object still exists; one still held when the program's statics are torn down
// (after the application object is gone) is left to the operating system instead.
template <class T> class WidgetSlot {
public:
    WidgetSlot() = default;
    WidgetSlot(const WidgetSlot &) = delete;
    WidgetSlot &operator=(const WidgetSlot &) = delete;
    ~WidgetSlot()
    {
        if (!QCoreApplication::instance())
            static_cast<void>(m_held.release());
    }

    [[nodiscard]] T *get() const { return m_held.get(); }
    void reset(std::unique_ptr<T> held = {}) { m_held = std::move(held); }

private:
    std::unique_ptr<T> m_held;
};
