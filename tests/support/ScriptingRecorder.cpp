/*
 * Installs a scripting component that notes each script call and Apple event in the
 * ScriptingRecorder and answers from its set-up replies. The component holds a reference to the
 * recorder, which removes it on destruction.
 */
#include "tests/support/ScriptingRecorder.h"

#include "platform/ScriptingComponent.h"

namespace {

class RecordingScriptingComponent final : public platform::ScriptingComponent {
public:
    explicit RecordingScriptingComponent(ScriptingRecorder &recorder) : m_recorder(recorder) {}

    QString runScript(const platform::ScriptRequest &request) override
    {
        // Noted before a reply is chosen, so calls holds every request whatever it gets back.
        m_recorder.calls.append({request.resourceId, request.resourceName, request.parameters});
        // operator[] inserts an empty list for a script with no queue, so queuedReplies gains a
        // key for each script called.
        QStringList &queued = m_recorder.queuedReplies[request.resourceName];
        if (!queued.isEmpty())
            return queued.takeFirst();
        if (m_recorder.replies.contains(request.resourceName))
            return m_recorder.replies.value(request.resourceName);
        // The version is the answer only when the script has neither a queued nor a standing
        // reply.
        if (request.resourceName == u"versioncheck")
            return m_recorder.version;
        return {};
    }

    std::optional<QString> sendAppleEvent(const platform::AppleEvent &event) override
    {
        m_recorder.events.append(event);
        // Events are noted even while InDesign is marked not running; they then get no reply.
        if (!m_recorder.inDesignRunning)
            return std::nullopt;
        return m_recorder.version;
    }

private:
    ScriptingRecorder &m_recorder;
};

} // namespace

ScriptingRecorder::ScriptingRecorder()
{
    platform::setScriptingComponent(std::make_unique<RecordingScriptingComponent>(*this));
}

ScriptingRecorder::~ScriptingRecorder()
{
    platform::setScriptingComponent(nullptr);
}

QStringList ScriptingRecorder::scripts() const
{
    QStringList names;
    for (const Call &call : calls)
        names.append(call.script);
    return names;
}
