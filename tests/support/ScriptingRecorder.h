#pragma once

#include "platform/AppleEvent.h"
#include "platform/ScriptParameter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Stands in for the scripting component while it lives: notes every script call and Apple
// event, and answers from the replies set up beforehand.
class ScriptingRecorder {
public:
    struct Call {
        int resourceId = 0;
        QString script;
        platform::ScriptParameterList parameters;
    };

    ScriptingRecorder();
    ~ScriptingRecorder();
    ScriptingRecorder(const ScriptingRecorder &) = delete;
    ScriptingRecorder &operator=(const ScriptingRecorder &) = delete;

    // The names of the scripts called, in order.
    [[nodiscard]] QStringList scripts() const;

    QList<Call> calls;
    QList<platform::AppleEvent> events;

    // A script's reply: the next of its queued replies; when none is left, its standing reply;
    // without one, the version for "versioncheck" and the empty text for every other script.
    QHash<QString, QStringList> queuedReplies;
    QHash<QString, QString> replies;

    bool inDesignRunning = true; // false: no event can be sent
    QString version = QStringLiteral("7.0"); // InDesign's answer to the version query
};
