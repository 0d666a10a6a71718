#pragma once

// What tests of the PDF worker look at from outside: this process's descriptors and the
// workers' processes.

#include "pdfworker/ResidentSize.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace workerprobes {

inline int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

// Also while it is a zombie, not yet reaped.
inline bool processExists(qint64 pid)
{
    return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// A worker's resident size; 0 once it is gone.
inline qint64 residentBytes(qint64 pid)
{
    return pid > 0 ? pdfworker::ResidentSize(pid).bytes().value_or(0) : 0;
}

} // namespace workerprobes
