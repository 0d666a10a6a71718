#include "platform/DescriptorLimit.h"
#include "platform/PrivateSocket.h"
#include "standin/QuitOnSignal.h"
#include "standin/ScriptHost.h"
#include "standin/StandinServer.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

// Exit codes: 0 stopped by a signal, 1 bad options, 2 cannot work (journal, socket, model),
// 3 another process already listens as InDesign.
enum Exit { Stopped = 0, BadOptions = 1, CannotWork = 2, AlreadyListening = 3 };

int complain(const QString &text, int code)
{
    std::fprintf(stderr, "indesign-standin: %s\n", qPrintable(text));
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    raiseDescriptorLimit();
    // Past a file-size limit a write fails instead, and the journal says so.
    ::signal(SIGXFSZ, SIG_IGN);
    QStringList arguments = QCoreApplication::arguments();
    // Drops the program name, as parseOptions expects only what follows it.
    arguments.removeFirst();
    const auto parsed = standin::parseOptions(arguments);
    // On bad options the usage goes to stderr together with the reason; when help is asked for, it
    // goes to stdout and the exit code is 0.
    if (const auto *error = std::get_if<QString>(&parsed)) {
        std::fputs(standin::usage, stderr);
        return complain(*error, BadOptions);
    }
    const auto &options = std::get<standin::StandinOptions>(parsed);
    if (options.help) {
        std::fputs(standin::usage, stdout);
        return Stopped;
    }

    standin::ScriptHost host(options);
    QString error;
    // The journal is opened before the server exists, so no connection is accepted without it.
    if (!host.openJournal(&error))
        return complain(error, CannotWork);

    const standin::QuitOnSignal quitOnSignal;
    standin::StandinServer server(host);
    const QString path = privatesocket::applicationSocketPath(QStringLiteral("InDn"));
    // AlreadyTaken means another process answers on the path and gets its own exit code; the other
    // failure is CannotWork.
    switch (server.listen(path, &error)) {
    case standin::StandinServer::Listening::Yes:
        break;
    case standin::StandinServer::Listening::AlreadyTaken:
        return complain(error, AlreadyListening);
    case standin::StandinServer::Listening::Failed:
        return complain(error, CannotWork);
    }
    // The server has said why on stderr.
    QObject::connect(&server, &standin::StandinServer::listeningLost, &app,
                     [](privatesocket::Listening listening, const QString &) {
                         // Losing the socket later ends the event loop with the same exit codes
                         // that listen would have given.
                         QCoreApplication::exit(listening == privatesocket::Listening::AlreadyTaken
                                                    ? AlreadyListening
                                                    : CannotWork);
                     });
    std::printf("indesign-standin: listening on %s\n", qPrintable(path));
    // Flushed at once, since stdout to a pipe or file is fully buffered and the line would
    // otherwise appear late.
    std::fflush(stdout);

    const int status = QCoreApplication::exec();

    // Closing comes first and happens even if writing the model then fails, so the socket is gone
    // in both cases.
    server.close();
    if (!host.writeModel(&error))
        return complain(error, CannotWork);
    return status;
}
