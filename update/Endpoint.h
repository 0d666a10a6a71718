#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <chrono>
#include <optional>

namespace update {

// Where the update check connects and how long it waits.
struct Endpoint {
    QString host;
    quint16 port = 443;
    // The authorities that may vouch for the server; empty means the system's trust store.
    QList<QSslCertificate> caCertificates;
    // How long the wait may go without progress (the connection coming up, more of the body;
    // header lines are none) before it gives up.
    std::chrono::milliseconds silenceTimeout{5000};
    // However steadily the endpoint keeps sending, the wait ends here: the program's input is
    // held back while it waits.
    std::chrono::milliseconds overallLimit{60000};
};

// The maker's update-check endpoint: the build setting's host, port 443, the system's trust
// store, 5 seconds of silence, one minute in all.
[[nodiscard]] Endpoint makerEndpoint();

// The endpoint that the update check without an explicit endpoint uses: the maker's unless a
// test has put its own local server in its place.
[[nodiscard]] Endpoint currentEndpoint();
void setEndpoint(std::optional<Endpoint> endpoint);

} // namespace update
