#pragma once

#include "update/Endpoint.h"

#include <QString>

namespace update {

// Posts the form fields app_id, ver and regi to the endpoint's "/www/ssl/vcheck.php" and waits
// for the reply: "true" when a newer version is published, "false" when this one is the newest,
// anything else (the empty text after a failed connection or a time-out) when no answer came.
// The wait ends when the server closes the connection, when the connection fails, or after the
// endpoint's time-out without progress (or at its overall limit); it returns the body received
// by then. It shows nothing.
// A call made while another is waiting returns the empty text at once.
[[nodiscard]] QString UpdateCheck(const QString &app_id, const QString &ver, const QString &regi);
[[nodiscard]] QString UpdateCheck(const Endpoint &endpoint, const QString &app_id,
                                  const QString &ver, const QString &regi);

// The id by which the endpoint knows this application, sent as app_id by every check.
[[nodiscard]] QString applicationId();

// Whether a check is waiting for its reply.
[[nodiscard]] bool updateCheckRunning();

} // namespace update
