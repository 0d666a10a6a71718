/*
 * Runs compiled InDesign scripts through the platform scripting bridge: each call function looks
 * its script up in the table at compile time and hands it to run, which calls the script directly
 * when there are no parameters, or else builds a ScriptCall, adds each parameter and finishes it,
 * either taking the answer or not.
 */
#include "indesign/CompiledScripts.h"

#include "platform/EventLoop.h"
#include "platform/ScriptingComponent.h"

#include <string_view>

namespace indesign {

namespace {

// Whether run returns the script's reply or an empty text.
enum class Answer { Wanted, Ignored };

// The table's entry for a script, found while compiling: a name the table lacks does not
// compile.
consteval const CompiledScript &scriptNamed(std::string_view name)
{
    for (const CompiledScript &script : compiledScripts) {
        if (std::string_view(script.name.data(), std::size_t(script.name.size())) == name)
            return script;
    }
    // Reaching this in a consteval call is not a constant expression, so a misspelt name stops the
    // build.
    throw "no compiled script has this name";
}

QString run(const CompiledScript &script, const ScriptParameterList &parameters, Answer answer)
{
    const int resourceId = script.resourceId;
    const QString name = script.name;
    if (parameters.isEmpty()) {
        if (answer == Answer::Ignored) {
            platform::runScriptWithoutAnswer(resourceId, name);
            return {};
        }
        return platform::runScript(resourceId, name);
    }
    platform::ScriptCall call(resourceId, name);
    for (const platform::ScriptParameter &parameter : parameters) {
        // Int32 parameters go as integers; every other parameter is taken as a QString.
        if (const auto *integer = std::get_if<std::int32_t>(&parameter))
            call.addInteger(*integer);
        else
            call.addText(std::get<QString>(parameter));
        // Paints and timers only: input waits until the handler that calls the script returns.
        platform::yieldToEventLoop();
    }
    // An ignored answer returns an empty text, as in the branch without parameters.
    if (answer == Answer::Ignored) {
        call.finishWithoutAnswer();
        return {};
    }
    return call.finish();
}

} // namespace

// Only activate discards the answer; it uses the same lookup and run as the call functions.
void activate(const ScriptParameterList &parameters)
{
    run(scriptNamed("activate"), parameters, Answer::Ignored);
}

// Each call function runs the script of its own name.
#define PQ_CALL_FUNCTION(script)                                                                   \
    QString script(const ScriptParameterList &parameters)                                          \
    {                                                                                              \
        return run(scriptNamed(#script), parameters, Answer::Wanted);                              \
    }

// #script turns each function's name into the looked-up text, so each function name here must also
// be a name in the table.
PQ_CALL_FUNCTION(makedocubooklet)
PQ_CALL_FUNCTION(makedocubookletCS3)
PQ_CALL_FUNCTION(makedocumihi)
PQ_CALL_FUNCTION(makedocumihiCS3)
PQ_CALL_FUNCTION(makedocupage)
PQ_CALL_FUNCTION(makedocuTan)
PQ_CALL_FUNCTION(makedocuTyou)
PQ_CALL_FUNCTION(makerectangle)
PQ_CALL_FUNCTION(SetPDF)
PQ_CALL_FUNCTION(SetPDFCenter)
PQ_CALL_FUNCTION(SetPDFCenterCS5)
PQ_CALL_FUNCTION(SetPDFCenterS)
PQ_CALL_FUNCTION(SetPDFCenterSCS5)
PQ_CALL_FUNCTION(SetPDFCS5)
PQ_CALL_FUNCTION(SetPDFFit)
PQ_CALL_FUNCTION(SetPDFFitCS5)
PQ_CALL_FUNCTION(SetPDFFitS)
PQ_CALL_FUNCTION(SetPDFFitSCS5)
PQ_CALL_FUNCTION(SetPDFPfit)
PQ_CALL_FUNCTION(SetPDFPfitCS5)
PQ_CALL_FUNCTION(SetPDFPfitS)
PQ_CALL_FUNCTION(SetPDFPfitSCS5)
PQ_CALL_FUNCTION(SetPDFS)
PQ_CALL_FUNCTION(SetPDFSCS5)
PQ_CALL_FUNCTION(setPDFtyou)
PQ_CALL_FUNCTION(setPDFtyouCS5)
PQ_CALL_FUNCTION(versioncheck)

#undef PQ_CALL_FUNCTION

} // namespace indesign
