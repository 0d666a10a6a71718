#include "indesign/CompiledScripts.h"

#include "platform/EventLoop.h"
#include "platform/ScriptingComponent.h"

namespace indesign {

namespace {

enum class Answer { Wanted, Ignored };

QString run(int resourceId, const QString &name, const ScriptParameterList &parameters,
            Answer answer)
{
    if (parameters.isEmpty()) {
        if (answer == Answer::Ignored) {
            platform::runScriptWithoutAnswer(resourceId, name);
            return {};
        }
        return platform::runScript(resourceId, name);
    }
    platform::ScriptCall call(resourceId, name);
    for (const platform::ScriptParameter &parameter : parameters) {
        if (const auto *integer = std::get_if<std::int32_t>(&parameter))
            call.addInteger(*integer);
        else
            call.addText(std::get<QString>(parameter));
        platform::yieldToEventLoop();
    }
    if (answer == Answer::Ignored) {
        call.finishWithoutAnswer();
        return {};
    }
    return call.finish();
}

} // namespace

QString callCompiledScript(int resourceId, const QString &name,
                           const ScriptParameterList &parameters)
{
    return run(resourceId, name, parameters, Answer::Wanted);
}

void activate(const ScriptParameterList &parameters)
{
    run(168, QStringLiteral("activate"), parameters, Answer::Ignored);
}

QString makedocubooklet(const ScriptParameterList &parameters)
{
    return callCompiledScript(169, QStringLiteral("makedocubooklet"), parameters);
}

QString makedocubookletCS3(const ScriptParameterList &parameters)
{
    return callCompiledScript(170, QStringLiteral("makedocubookletCS3"), parameters);
}

QString makedocumihi(const ScriptParameterList &parameters)
{
    return callCompiledScript(171, QStringLiteral("makedocumihi"), parameters);
}

QString makedocumihiCS3(const ScriptParameterList &parameters)
{
    return callCompiledScript(172, QStringLiteral("makedocumihiCS3"), parameters);
}

QString makedocupage(const ScriptParameterList &parameters)
{
    return callCompiledScript(173, QStringLiteral("makedocupage"), parameters);
}

QString makedocuTan(const ScriptParameterList &parameters)
{
    return callCompiledScript(174, QStringLiteral("makedocuTan"), parameters);
}

QString makedocuTyou(const ScriptParameterList &parameters)
{
    return callCompiledScript(175, QStringLiteral("makedocuTyou"), parameters);
}

QString makerectangle(const ScriptParameterList &parameters)
{
    return callCompiledScript(176, QStringLiteral("makerectangle"), parameters);
}

QString SetPDF(const ScriptParameterList &parameters)
{
    return callCompiledScript(177, QStringLiteral("SetPDF"), parameters);
}

QString SetPDFCenter(const ScriptParameterList &parameters)
{
    return callCompiledScript(178, QStringLiteral("SetPDFCenter"), parameters);
}

QString SetPDFCenterCS5(const ScriptParameterList &parameters)
{
    return callCompiledScript(179, QStringLiteral("SetPDFCenterCS5"), parameters);
}

QString SetPDFCenterS(const ScriptParameterList &parameters)
{
    return callCompiledScript(180, QStringLiteral("SetPDFCenterS"), parameters);
}

QString SetPDFCenterSCS5(const ScriptParameterList &parameters)
{
    return callCompiledScript(181, QStringLiteral("SetPDFCenterSCS5"), parameters);
}

QString SetPDFCS5(const ScriptParameterList &parameters)
{
    return callCompiledScript(182, QStringLiteral("SetPDFCS5"), parameters);
}

QString SetPDFFit(const ScriptParameterList &parameters)
{
    return callCompiledScript(183, QStringLiteral("SetPDFFit"), parameters);
}

QString SetPDFFitCS5(const ScriptParameterList &parameters)
{
    return callCompiledScript(184, QStringLiteral("SetPDFFitCS5"), parameters);
}

QString SetPDFFitS(const ScriptParameterList &parameters)
{
    return callCompiledScript(185, QStringLiteral("SetPDFFitS"), parameters);
}

QString SetPDFFitSCS5(const ScriptParameterList &parameters)
{
    return callCompiledScript(186, QStringLiteral("SetPDFFitSCS5"), parameters);
}

QString SetPDFPfit(const ScriptParameterList &parameters)
{
    return callCompiledScript(187, QStringLiteral("SetPDFPfit"), parameters);
}

QString SetPDFPfitCS5(const ScriptParameterList &parameters)
{
    return callCompiledScript(188, QStringLiteral("SetPDFPfitCS5"), parameters);
}

QString SetPDFPfitS(const ScriptParameterList &parameters)
{
    return callCompiledScript(189, QStringLiteral("SetPDFPfitS"), parameters);
}

QString SetPDFPfitSCS5(const ScriptParameterList &parameters)
{
    return callCompiledScript(190, QStringLiteral("SetPDFPfitSCS5"), parameters);
}

QString SetPDFS(const ScriptParameterList &parameters)
{
    return callCompiledScript(191, QStringLiteral("SetPDFS"), parameters);
}

QString SetPDFSCS5(const ScriptParameterList &parameters)
{
    return callCompiledScript(192, QStringLiteral("SetPDFSCS5"), parameters);
}

QString setPDFtyou(const ScriptParameterList &parameters)
{
    return callCompiledScript(193, QStringLiteral("setPDFtyou"), parameters);
}

QString setPDFtyouCS5(const ScriptParameterList &parameters)
{
    return callCompiledScript(194, QStringLiteral("setPDFtyouCS5"), parameters);
}

QString versioncheck(const ScriptParameterList &parameters)
{
    return callCompiledScript(195, QStringLiteral("versioncheck"), parameters);
}

} // namespace indesign
