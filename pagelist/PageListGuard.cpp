/*
 * Serializes page-list operations: run() executes work at once on a free guard and otherwise
 * queues or refuses it, and the queue is emptied in order within the same busy period. setBusy
 * keeps the flag and the callback in step, so busyChanged hears one true and one false for a whole
 * burst.
 */
#include "pagelist/PageListGuard.h"

namespace PDFAnalyze {

PageListGuard::PageListGuard(std::function<void(bool busy)> busyChanged)
    : m_busyChanged(std::move(busyChanged))
{
}

bool PageListGuard::run(std::function<void()> work, WhenBusy whenBusy)
{
    if (m_busy) {
        if (whenBusy == WhenBusy::Refuse)
            return false;
        m_pending.push_back(std::move(work));
        return true;
    }
    // Ends the busy time on every way out of the work.
    class Running {
    public:
        explicit Running(PageListGuard &guard) : m_guard(guard) { m_guard.setBusy(true); }
        ~Running() { m_guard.setBusy(false); }
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;

    private:
        PageListGuard &m_guard;
    };
    {
        const Running running(*this);
        work();
        // Work queued by queued work joins the same deque: with A running, B dropped during A and
        // C during B, the order is A, B, C, and only then false.
        while (!m_pending.empty()) {
            const std::function<void()> next = std::move(m_pending.front());
            m_pending.pop_front();
            next();
        }
    }
    return true;
}

void PageListGuard::setBusy(bool busy)
{
    m_busy = busy;
    // The callback may be empty, as the constructor's default leaves it.
    if (m_busyChanged)
        m_busyChanged(busy);
}

} // namespace PDFAnalyze
