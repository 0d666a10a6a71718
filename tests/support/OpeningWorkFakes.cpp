/*
 * Points the update check at a local port where nothing listens, with short timeouts, and
 * registers a Class1 application object when none exists; the free function always registers, the
 * constructor only when asked. The destructor clears the endpoint.
 */
#include "tests/support/OpeningWorkFakes.h"

#include "app/Class1.h"
#include "update/Endpoint.h"

#include <QTcpServer>

using namespace std::chrono_literals;

namespace {

// Takes a port the system just handed out and frees it, so nothing listens there; falls back to
// port 1 when listening fails.
quint16 closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 1;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

namespace {

void pointUpdateCheckAtClosedPort()
{
    update::Endpoint endpoint;
    endpoint.host = QStringLiteral("127.0.0.1");
    endpoint.port = closedPort();
    // Short limits so that a check that gets no answer still ends quickly.
    endpoint.silenceTimeout = 500ms;
    endpoint.overallLimit = 1s;
    update::setEndpoint(endpoint);
}

} // namespace

void prepareQuietOpeningWork()
{
    if (!appExists())
        registerApp(std::make_unique<Class1>());
    pointUpdateCheckAtClosedPort();
}

OpeningWorkFakes::OpeningWorkFakes(bool registerApplication)
{
    if (registerApplication && !appExists())
        registerApp(std::make_unique<Class1>());
    pointUpdateCheckAtClosedPort();
}

OpeningWorkFakes::~OpeningWorkFakes()
{
    update::setEndpoint(std::nullopt);
}
