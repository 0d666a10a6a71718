#include "update/UpdateCheck.h"

#include "update/FormEncoding.h"
#include "update/HttpMessage.h"
#include "update/UpdateClient.h"

#include <QScopeGuard>
#include <QStringDecoder>

namespace update {

namespace {

bool &running()
{
    static bool waiting = false;
    return waiting;
}

} // namespace

QString UpdateCheck(const QString &app_id, const QString &ver, const QString &regi)
{
    return UpdateCheck(currentEndpoint(), app_id, ver, regi);
}

QString UpdateCheck(const Endpoint &endpoint, const QString &app_id, const QString &ver,
                    const QString &regi)
{
    // The wait runs the event loop; whatever runs in it must not start a second check.
    if (running())
        return {};
    running() = true;
    const auto clearRunning = qScopeGuard([] { running() = false; });

    const QByteArray body = formBody({{QStringLiteral("app_id"), app_id},
                                      {QStringLiteral("ver"), ver},
                                      {QStringLiteral("regi"), regi}});
    const QByteArray request =
        postRequest(endpoint.host, QStringLiteral("/www/ssl/vcheck.php"), body);
    UpdateClient client(endpoint);
    // The reply counts as received: a leading byte-order mark stays, so it is neither "true"
    // nor "false".
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(replyBody(client.exchange(request)));
}

QString applicationId()
{
    return QStringLiteral("2");
}

bool updateCheckRunning()
{
    return running();
}

} // namespace update
