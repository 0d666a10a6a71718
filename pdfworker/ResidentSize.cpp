/*
 * Reports a process's resident memory from the second field of its statm file, counted in pages,
 * rereading it through a descriptor opened once; a failed open or read gives nothing.
 */
#include "pdfworker/ResidentSize.h"

#include <QByteArray>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace pdfworker {

ResidentSize::ResidentSize(qint64 processId)
{
    const QByteArray path = processId > 0 ? "/proc/" + QByteArray::number(processId) + "/statm"
                                          : QByteArray("/proc/self/statm");
    m_descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
}

ResidentSize::~ResidentSize()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::optional<qint64> ResidentSize::bytes() const
{
    if (m_descriptor < 0)
        return std::nullopt;
    // "size resident shared text lib data dt", in pages.
    char text[128];
    ssize_t got = 0;
    // pread at offset 0 rereads from the start on the same descriptor, and is retried when a
    // signal interrupts it.
    do
        got = ::pread(m_descriptor, text, sizeof text - 1, 0);
    while (got < 0 && errno == EINTR);
    if (got <= 0)
        return std::nullopt;
    text[got] = '\0';
    char *end = nullptr;
    // Skips the first field, the total size, so that end points just before the resident count.
    std::strtoll(text, &end, 10);
    const char *resident = end;
    const long long pages = std::strtoll(resident, &end, 10);
    if (end == resident || pages < 0)
        return std::nullopt;
    // Pages times page size: 1,000 pages of 4,096 bytes give 4,096,000 bytes.
    static const long pageBytes = ::sysconf(_SC_PAGESIZE);
    return qint64(pages) * pageBytes;
}

} // namespace pdfworker
