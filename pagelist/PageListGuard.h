#pragma once

#include <deque>
#include <functional>

namespace PDFAnalyze {

// Keeps the operations that change the page list from running inside one another. Each of
// them hands control to the event loop while it works, and a drop, a document handed over by
// another launch or a click can arrive then; run inside the first, it would put its rows
// between the first's rows, or renumber rows that are being renumbered.
class PageListGuard {
public:
    enum class WhenBusy {
        Queue,  // files that the operator handed over are kept and taken in turn afterwards
        Refuse, // a click on a list button while the list is busy does nothing
    };

    // busyChanged hears true when work starts on a free list and false when the last of it,
    // queued work included, has ended, however it ended: the operator is shown the wait.
    explicit PageListGuard(std::function<void(bool busy)> busyChanged = {});

    // Runs the work now when no list work runs; otherwise queues or refuses it. Queued work
    // runs, in order, when the running work has ended. Answers false for refused work.
    bool run(std::function<void()> work, WhenBusy whenBusy);

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] std::size_t queued() const { return m_pending.size(); }

private:
    void setBusy(bool busy);

    std::function<void(bool busy)> m_busyChanged;
    bool m_busy = false;
    std::deque<std::function<void()>> m_pending;
};

} // namespace PDFAnalyze
