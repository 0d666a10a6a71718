/*
 * Builds the socket path for an application signature from the signature's UTF-8 bytes. Each ASCII
 * letter or digit is kept, and every other byte becomes %XX in upper-case hex, so "a b" becomes
 * aevt-a%20b inside the runtime folder.
 */
#include "standin/SocketPath.h"

#include <QStandardPaths>

namespace standin {

QString applicationSocketPath(const QString &signature)
{
    QString name = QStringLiteral("aevt-");
    for (const char byte : signature.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            name += QLatin1Char(byte);
        else
            name += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' + name;
}

} // namespace standin
