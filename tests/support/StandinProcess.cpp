#include "tests/support/StandinProcess.h"

#include "platform/PrivateSocket.h"
#include "platform/ScriptWire.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>

#include <csignal>

StandinProcess::StandinProcess(QStringList arguments) : m_arguments(std::move(arguments)) {}

StandinProcess::~StandinProcess()
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        stop();
}

QString StandinProcess::executable()
{
    return QStringLiteral(PQ_STANDIN_PATH);
}

QString StandinProcess::socketPath()
{
    return privatesocket::applicationSocketPath(QStringLiteral("InDn"));
}

bool StandinProcess::start()
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // When m_limit is set, limitChild is applied with its two values before the process starts.
    if (m_limit)
        limitChild(*m_process, m_limit->first, m_limit->second);
    m_process->start(executable(), QStringList{QStringLiteral("--journal"), journalPath(),
                                               QStringLiteral("--model"), modelPath()} +
                                       m_arguments);
    // Waits up to ten seconds, in 100 ms waits, for a full first line on standard output; a
    // process that ends first or stays silent makes start return false.
    const QDeadlineTimer deadline(10'000);
    while (!m_process->canReadLine()) {
        if (deadline.hasExpired() || m_process->state() == QProcess::NotRunning)
            return false;
        m_process->waitForReadyRead(100);
    }
    // Only a first line announcing that it listens counts as started; any other first line returns
    // false with the process still running.
    return m_process->readLine().startsWith("indesign-standin: listening on ");
}

int StandinProcess::stop()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return -1;
    ::kill(static_cast<pid_t>(m_process->processId()), SIGTERM);
    // SIGTERM first lets the process end by itself; after ten seconds without ending it is killed
    // and -1 is returned.
    if (!m_process->waitForFinished(10'000)) {
        m_process->kill();
        m_process->waitForFinished();
        return -1;
    }
    // Also -1 when the process ended by a signal rather than by exiting.
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}

void StandinProcess::kill()
{
    if (!m_process)
        return;
    m_process->kill();
    m_process->waitForFinished();
}

QString StandinProcess::journalPath() const
{
    return m_folder.filePath(QStringLiteral("journal.jsonl"));
}

QString StandinProcess::modelPath() const
{
    return m_folder.filePath(QStringLiteral("model.json"));
}

QStringList StandinProcess::journalLines() const
{
    QFile file(journalPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // For a file that opens but is empty, split gives one empty element, so the result is an empty
    // list.
    lines.removeLast(); // empty after the last line feed, or a line not ended
    return lines;
}

QList<QJsonObject> StandinProcess::journal() const
{
    QList<QJsonObject> entries;
    for (const QString &line : journalLines())
        entries.append(QJsonDocument::fromJson(line.toUtf8()).object());
    return entries;
}

QJsonObject StandinProcess::model() const
{
    QFile file(modelPath());
    // Empty when the model file cannot be opened or does not hold a JSON object.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
