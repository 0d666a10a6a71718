#include "standin/Journal.h"

namespace standin {

bool Journal::open(const QString &path, QString *error)
{
    if (path.isEmpty())
        return true;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        *error = QStringLiteral("cannot write the journal %1: %2").arg(path, m_file.errorString());
        return false;
    }
    return true;
}

void Journal::write(const QByteArray &line)
{
    if (m_file.isOpen())
        m_file.write(line + '\n');
}

} // namespace standin
