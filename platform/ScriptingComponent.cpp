/*
 * Keeps the one scripting component in a function-local static. It is created on first use as the
 * local-socket kind unless a replacement was installed, and every free function and ScriptCall
 * reaches it through scriptingComponent().
 */
#include "platform/ScriptingComponent.h"

#include "platform/LocalSocketScripting.h"

namespace platform {

namespace {

std::unique_ptr<ScriptingComponent> &installed()
{
    static std::unique_ptr<ScriptingComponent> component;
    return component;
}

} // namespace

void setScriptingComponent(std::unique_ptr<ScriptingComponent> component)
{
    installed() = std::move(component);
}

ScriptingComponent &scriptingComponent()
{
    // After setScriptingComponent(nullptr) the pointer is empty again, so the next use builds a
    // fresh local-socket component.
    if (!installed())
        installed() = std::make_unique<LocalSocketScripting>();
    return *installed();
}

QString runScript(int resourceId, const QString &resourceName)
{
    return scriptingComponent().runScript(ScriptRequest{resourceId, resourceName, {}});
}

void runScriptWithoutAnswer(int resourceId, const QString &resourceName)
{
    [[maybe_unused]] const QString ignored = runScript(resourceId, resourceName);
}

ScriptCall::ScriptCall(int resourceId, const QString &resourceName)
    : m_request{resourceId, resourceName, {}}
{
}

void ScriptCall::addInteger(std::int32_t value)
{
    m_request.parameters.append(value);
}

void ScriptCall::addText(const QString &value)
{
    m_request.parameters.append(value);
}

QString ScriptCall::finish()
{
    // m_request is kept, not consumed, so a second finish sends the same script and parameters
    // again.
    return scriptingComponent().runScript(m_request);
}

void ScriptCall::finishWithoutAnswer()
{
    [[maybe_unused]] const QString ignored = finish();
}

} // namespace platform
