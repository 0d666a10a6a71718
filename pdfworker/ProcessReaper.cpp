/*
 * Keeps killed processes until they end: each take first sweeps those that finished, and the
 * destructor blocks on the rest.
 */
#include "pdfworker/ProcessReaper.h"

#include <QProcess>

namespace pdfworker {

ProcessReaper::ProcessReaper() = default;

ProcessReaper::~ProcessReaper()
{
    for (const std::unique_ptr<QProcess> &process : m_ending)
        process->waitForFinished();
}

void ProcessReaper::take(std::unique_ptr<QProcess> process)
{
    sweep();
    m_ending.push_back(std::move(process));
}

void ProcessReaper::sweep()
{
    std::erase_if(m_ending, [](const std::unique_ptr<QProcess> &process) {
        // waitForFinished(0) reaps one whose death the event loop has not yet seen, without
        // blocking.
        return process->state() == QProcess::NotRunning || process->waitForFinished(0);
    });
}

} // namespace pdfworker
