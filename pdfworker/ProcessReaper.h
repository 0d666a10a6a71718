#pragma once

#include <memory>
#include <vector>

class QProcess;

namespace pdfworker {

// Killed workers, kept until they are gone: a worker stuck in an uninterruptible read on a
// network file system may take seconds to die, which the caller must not wait for, and none may
// be left a zombie or holding a descriptor. QProcess notices a death from the event loop and
// then closes its pipes; each sweep lets go of those that ended.
class ProcessReaper {
public:
    ProcessReaper();
    // The caller is ending: waits for those that are left.
    ~ProcessReaper();
    ProcessReaper(const ProcessReaper &) = delete;
    ProcessReaper &operator=(const ProcessReaper &) = delete;

    // A process that was sent SIGKILL.
    void take(std::unique_ptr<QProcess> process);
    // Lets go of those that ended, reaping those whose end the event loop did not yet see.
    void sweep();

private:
    std::vector<std::unique_ptr<QProcess>> m_ending;
};

} // namespace pdfworker
