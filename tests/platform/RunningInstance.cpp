// The program's running instance alone, for tests that need it in a process of their own:
// prints "listening", then the documents of each hand-over on a line.
// Usage: running-instance IDLE_LIMIT_MS
#include "platform/DocumentHandOver.h"
#include "platform/LocalSocketSingleInstance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::chrono::milliseconds idleLimit{QCoreApplication::arguments().value(1).toInt()};
    platform::LocalSocketSingleInstance instance(
        handover::instanceSocketPath(), platform::LocalSocketSingleInstance::defaultTimeout,
        idleLimit);
    if (!instance.becomeRunningInstance([](const QStringList &paths) {
            std::printf("%s\n", qPrintable(paths.join(u' ')));
            std::fflush(stdout);
        }))
        return 2;
    std::printf("listening\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
