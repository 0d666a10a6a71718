/*
 * A single process-wide guard, reached through listWork(), that runs page-list work one piece at a
 * time: work arriving while another runs is queued or refused, and the queue is drained before the
 * busy flag drops. It behaves as PageListGuard does, without a busy notification.
 */
#include "pagelist/ListWork.h"

namespace PDFAnalyze {

bool ListWork::run(std::function<void()> work, WhenBusy whenBusy)
{
    if (m_busy) {
        if (whenBusy == WhenBusy::Refuse)
            return false;
        m_pending.push_back(std::move(work));
        return true;
    }
    // Running clears m_busy in its destructor, so an exception from any work still frees the list;
    // queued work not yet run stays in m_pending.
    struct Running {
        bool &busy;
        explicit Running(bool &flag) : busy(flag) { busy = true; }
        ~Running() { busy = false; }
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;
    };
    {
        const Running running(m_busy);
        work();
        while (!m_pending.empty()) {
            const std::function<void()> next = std::move(m_pending.front());
            m_pending.pop_front();
            next();
        }
    }
    return true;
}

ListWork &listWork()
{
    // A function-local static, created on the first call and shared by every caller.
    static ListWork work;
    return work;
}

} // namespace PDFAnalyze
