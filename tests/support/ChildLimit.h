#pragma once

#include <QProcess>

#include <sys/resource.h>

using ResourceLimit = decltype(RLIMIT_NOFILE);

// Starts the process with a resource limited (soft and hard limit); with both alike the process
// cannot raise it.
inline void limitChild(QProcess &process, ResourceLimit resource, rlimit limit)
{
    process.setChildProcessModifier([resource, limit] { ::setrlimit(resource, &limit); });
}
