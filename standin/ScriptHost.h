#pragma once

#include "standin/DocumentModel.h"
#include "standin/FilePages.h"
#include "standin/Journal.h"
#include "standin/ScriptRunner.h"
#include "standin/StandinOptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QJsonObject>

namespace standin {

// The InDesign side of the conversation, apart from any socket: takes one message, runs it,
// journals it and gives the reply line.
class ScriptHost {
public:
    // The reply line to a message, and how long it is to be held back first (--delay).
    struct Answer {
        QByteArray line;
        int delayMs = 0;
    };

    explicit ScriptHost(StandinOptions options);

    [[nodiscard]] bool openJournal(QString *error);
    [[nodiscard]] Answer handle(QByteArrayView message);
    // Notes input that never became a message (too long, or cut off).
    [[nodiscard]] QByteArray reject(const QString &error, QByteArrayView received);

    [[nodiscard]] QJsonObject model() const;
    // Writes the model to the file of --model, when one was given.
    [[nodiscard]] bool writeModel(QString *error) const;

private:
    [[nodiscard]] Answer handleScript(const ScriptMessage &message);
    [[nodiscard]] Answer handleEvent(const EventMessage &message);
    // The answer to a call once its line is in the journal; an error when the line could not
    // be written, though the call has run.
    [[nodiscard]] QByteArray journaled(const QByteArray &line, QByteArray answer);

    StandinOptions m_options;
    DocumentModel m_model;
    FilePages m_files;
    ScriptRunner m_runner;
    Journal m_journal;
    QHash<QString, int> m_callCounts;
};

} // namespace standin
