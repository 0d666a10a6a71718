#pragma once

#include "platform/ScriptParameter.h"

#include <QString>

#include <memory>
#include <optional>

namespace platform {

class AppleEvent;

// One run of a compiled script: the resource that holds it and its parameters in order.
struct ScriptRequest {
    int resourceId = 0;
    QString resourceName;
    ScriptParameterList parameters;
};

// The platform's scripting component, which runs the application's compiled scripts, and the
// Apple-event sender. Both reach the scripted application by the same road, so one object
// serves both. Every call blocks until the other side has answered.
class ScriptingComponent {
public:
    virtual ~ScriptingComponent() = default;

    // The script's text answer; the empty text when the script could not be run.
    [[nodiscard]] virtual QString runScript(const ScriptRequest &request) = 0;

    // The direct parameter of the reply as text (empty when the reply carries none); no value
    // when the event could not be sent.
    [[nodiscard]] virtual std::optional<QString> sendAppleEvent(const AppleEvent &event) = 0;
};

// Replaces the component used by the functions below; nullptr brings back the local-socket one.
void setScriptingComponent(std::unique_ptr<ScriptingComponent> component);
[[nodiscard]] ScriptingComponent &scriptingComponent();

// Runs a script without parameters and answers its text.
[[nodiscard]] QString runScript(int resourceId, const QString &resourceName);
// Runs a script without parameters, waiting for it to finish but ignoring any answer.
void runScriptWithoutAnswer(int resourceId, const QString &resourceName);

// A call of a compiled script with parameters, which reach the script in the order added.
class ScriptCall {
public:
    ScriptCall(int resourceId, const QString &resourceName);

    void addInteger(std::int32_t value);
    void addText(const QString &value);

    [[nodiscard]] QString finish();
    void finishWithoutAnswer();

private:
    ScriptRequest m_request;
};

} // namespace platform
