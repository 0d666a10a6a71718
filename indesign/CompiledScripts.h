#pragma once

#include "platform/ScriptParameter.h"

#include <QLatin1String>
#include <QString>

#include <array>

// The compiled scripts through which InDesign is driven, one call function each, named after
// its script; the table is the one place that gives each script's name and resource id. A
// function hands its parameters to the script in list order, an integer as an integer and a
// text as a text, with one yield to the event loop after each (an empty list runs the
// script without parameters), and returns the script's reply unexamined: the caller judges it.
// The bridge keeps nothing between calls.
namespace indesign {

using ScriptParameterList = platform::ScriptParameterList;

struct CompiledScript {
    int resourceId;
    QLatin1String name;
};

inline constexpr std::array<CompiledScript, 28> compiledScripts{{
    {168, QLatin1String("activate")},           {169, QLatin1String("makedocubooklet")},
    {170, QLatin1String("makedocubookletCS3")}, {171, QLatin1String("makedocumihi")},
    {172, QLatin1String("makedocumihiCS3")},    {173, QLatin1String("makedocupage")},
    {174, QLatin1String("makedocuTan")},        {175, QLatin1String("makedocuTyou")},
    {176, QLatin1String("makerectangle")},      {177, QLatin1String("SetPDF")},
    {178, QLatin1String("SetPDFCenter")},       {179, QLatin1String("SetPDFCenterCS5")},
    {180, QLatin1String("SetPDFCenterS")},      {181, QLatin1String("SetPDFCenterSCS5")},
    {182, QLatin1String("SetPDFCS5")},          {183, QLatin1String("SetPDFFit")},
    {184, QLatin1String("SetPDFFitCS5")},       {185, QLatin1String("SetPDFFitS")},
    {186, QLatin1String("SetPDFFitSCS5")},      {187, QLatin1String("SetPDFPfit")},
    {188, QLatin1String("SetPDFPfitCS5")},      {189, QLatin1String("SetPDFPfitS")},
    {190, QLatin1String("SetPDFPfitSCS5")},     {191, QLatin1String("SetPDFS")},
    {192, QLatin1String("SetPDFSCS5")},         {193, QLatin1String("setPDFtyou")},
    {194, QLatin1String("setPDFtyouCS5")},      {195, QLatin1String("versioncheck")},
}};

// What a document, frame or placement script answers when it did its work.
inline const QString successReply = QStringLiteral("true");

// Brings InDesign forward; it answers nothing.
void activate(const ScriptParameterList &parameters);
[[nodiscard]] QString makedocubooklet(const ScriptParameterList &parameters);
[[nodiscard]] QString makedocubookletCS3(const ScriptParameterList &parameters);
[[nodiscard]] QString makedocumihi(const ScriptParameterList &parameters);
[[nodiscard]] QString makedocumihiCS3(const ScriptParameterList &parameters);
[[nodiscard]] QString makedocupage(const ScriptParameterList &parameters);
[[nodiscard]] QString makedocuTan(const ScriptParameterList &parameters);
[[nodiscard]] QString makedocuTyou(const ScriptParameterList &parameters);
[[nodiscard]] QString makerectangle(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDF(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFCenter(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFCenterCS5(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFCenterS(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFCenterSCS5(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFCS5(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFFit(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFFitCS5(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFFitS(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFFitSCS5(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFPfit(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFPfitCS5(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFPfitS(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFPfitSCS5(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFS(const ScriptParameterList &parameters);
[[nodiscard]] QString SetPDFSCS5(const ScriptParameterList &parameters);
[[nodiscard]] QString setPDFtyou(const ScriptParameterList &parameters);
[[nodiscard]] QString setPDFtyouCS5(const ScriptParameterList &parameters);
[[nodiscard]] QString versioncheck(const ScriptParameterList &parameters);

} // namespace indesign
