#pragma once

#include <QtGlobal>

#include <optional>

namespace pdfworker {

// How much memory a process holds in RAM, read from /proc/<pid>/statm through a descriptor kept
// open: one read of a few bytes, cheap enough to repeat every few milliseconds.
class ResidentSize {
public:
    // Of the process with that id; of this process when it is 0.
    explicit ResidentSize(qint64 processId = 0);
    ~ResidentSize();
    ResidentSize(const ResidentSize &) = delete;
    ResidentSize &operator=(const ResidentSize &) = delete;

    // Nothing when it cannot be read, as once the process is gone.
    [[nodiscard]] std::optional<qint64> bytes() const;

private:
    int m_descriptor = -1;
};

} // namespace pdfworker
