/*
 * Answers one message at a time. It parses the message, sends script calls to the runner and
 * version queries to a fixed reply, and writes a journal line for each call before giving the
 * reply line. Call counts per script name drive the reply and delay rules. A model request writes
 * the model file and returns the model inline.
 */
#include "standin/ScriptHost.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace standin {

namespace {

// Enough of a rejected message to recognise it in the journal.
constexpr qsizetype quotedBytes = 200;

// The version query counts its calls, for delay rules, under the name of its event.
const QString versionEvent = QStringLiteral("getd");

} // namespace

// m_runner takes m_model and m_files by reference and reads the version from m_options; the header
// declares all three before it, so they exist when it is built.
ScriptHost::ScriptHost(StandinOptions options)
    : m_options(std::move(options)), m_runner(m_model, m_files, m_options.version)
{
}

bool ScriptHost::openJournal(QString *error)
{
    return m_journal.open(m_options.journalPath, error);
}

ScriptHost::Answer ScriptHost::handle(QByteArrayView message)
{
    const Message parsed = parseMessage(message);
    if (const auto *script = std::get_if<ScriptMessage>(&parsed))
        return handleScript(*script);
    if (const auto *event = std::get_if<EventMessage>(&parsed))
        return handleEvent(*event);
    if (std::holds_alternative<ModelRequest>(parsed)) {
        QString error;
        // The model file is written before the reply, and a failed write answers with the error
        // instead of the model.
        if (!writeModel(&error))
            return {errorLine(error)};
        return {"{\"model\":" + QJsonDocument(model()).toJson(QJsonDocument::Compact) + "}\n"};
    }
    return {reject(std::get<MalformedMessage>(parsed).error, message)};
}

QByteArray ScriptHost::reject(const QString &error, QByteArrayView received)
{
    return journaled(
        "{\"error\":" + jsonString(error) + ",\"received\":" +
            jsonString(QString::fromUtf8(received.first(std::min(received.size(), quotedBytes)))) +
            '}',
        errorLine(error));
}

ScriptHost::Answer ScriptHost::handleScript(const ScriptMessage &message)
{
    const QByteArray call = "{\"script\":" + jsonString(message.script) +
                            ",\"id\":" + QByteArray::number(message.id) +
                            ",\"params\":" + jsonParameters(message.parameters);
    // The id and the name must both match one compiled script; a mismatch is journaled and
    // answered with an error, and no call is counted.
    const ScriptSpec *spec = scriptById(message.id);
    QString error;
    if (!spec)
        error = QStringLiteral("no compiled script has the id %1").arg(message.id);
    else if (message.script != spec->name)
        error = QStringLiteral("the compiled script with the id %1 is %2, not %3")
                    .arg(message.id)
                    .arg(spec->name, message.script);
    if (!error.isEmpty()) {
        return {journaled(call + ",\"error\":" + jsonString(error) + '}', errorLine(error))};
    }

    // Counting starts at 1 for each script name and includes forced calls: with the rule S@2=x,
    // the second call of S is answered x and the third runs the script.
    const int number = ++m_callCounts[message.script];
    const int delay = answerDelay(m_options.delayRules, message.script, number);
    if (const std::optional<QString> forced =
            forcedReply(m_options.replyRules, message.script, number)) {
        return {journaled(call + ",\"reply\":" + jsonString(*forced) + ",\"forced\":true}",
                          replyLine(*forced)),
                delay};
    }
    // A failure reason goes only to the journal; the caller sees the reply the outcome carries.
    const ScriptOutcome outcome = m_runner.run(*spec, message.parameters);
    QByteArray line = call + ",\"reply\":" + jsonString(outcome.reply);
    if (!outcome.failure.isEmpty())
        line += ",\"failure\":" + jsonString(outcome.failure);
    return {journaled(line + '}', replyLine(outcome.reply)), delay};
}

ScriptHost::Answer ScriptHost::handleEvent(const EventMessage &message)
{
    QString error;
    if (message.target != u"InDn")
        error = QStringLiteral("this is InDn, not %1").arg(message.target);
    else if (message.eventClass != u"core" || message.event != u"getd")
        error =
            QStringLiteral("the event %1/%2 is not handled").arg(message.eventClass, message.event);
    else if (message.property != u"vers")
        error = QStringLiteral("the application has no property %1").arg(message.property);
    // The event class is journaled only with an error, since a handled query always has the class
    // core.
    QByteArray line = "{\"event\":" + jsonString(message.event);
    if (!error.isEmpty())
        line += ",\"class\":" + jsonString(message.eventClass);
    line += ",\"target\":" + jsonString(message.target) +
            ",\"property\":" + jsonString(message.property);
    if (!error.isEmpty()) {
        return {journaled(line + ",\"error\":" + jsonString(error) + '}', errorLine(error))};
    }
    // Only a well-formed version query is counted, under getd, for the delay rules.
    const int number = ++m_callCounts[versionEvent];
    return {journaled(line + ",\"reply\":" + jsonString(m_options.version) + '}',
                      replyLine(m_options.version)),
            answerDelay(m_options.delayRules, versionEvent, number)};
}

QByteArray ScriptHost::journaled(const QByteArray &line, QByteArray answer)
{
    QString error;
    // The call's effects on the model stay even when the journal error replaces the answer.
    if (!m_journal.write(line, &error))
        return errorLine(error);
    return answer;
}

QJsonObject ScriptHost::model() const
{
    return m_model.toJson(m_options.version);
}

bool ScriptHost::writeModel(QString *error) const
{
    if (m_options.modelPath.isEmpty())
        return true;
    // QSaveFile replaces the model file only on commit, so a failed write leaves the earlier file
    // as it was.
    QSaveFile file(m_options.modelPath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(model()).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write the model %1: %2")
                     .arg(m_options.modelPath, file.errorString());
        return false;
    }
    return true;
}

} // namespace standin
