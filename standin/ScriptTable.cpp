/*
 * Builds once, and then serves, the fixed list of compiled scripts: the parameters each one
 * expects and the replies it gives. Small builder functions assemble the parameter lists. The
 * placement lists are made from a shared head of five parameters plus a tail. buildTable pairs
 * each list with an id, name, kind, replies and highest crop choice, and scriptTable keeps the
 * result in a function-local static. scriptById and scriptByName search that static, and
 * describeKind words a kind for use beside a failure reply.
 */
#include "standin/ScriptTable.h"

#include <initializer_list>

namespace standin {

namespace {

using K = ParameterKind;

// Highest crop choices: crop runs from 0 to this value, so 0 to 5 gives six entries before CS5 and
// 0 to 6 gives seven from CS5 on.
constexpr int preCS5 = 5;
constexpr int cs5 = 6;

// The name is a QLatin1String over a string literal, which lives for the whole program, so a spec
// never points at freed text.
ParameterSpec p(const char *name, ParameterKind kind)
{
    return ParameterSpec{QLatin1String(name), kind};
}

// Shared by makedocubooklet, makedocubookletCS3 and makedocupage: five parameters, with binding as
// a 0/1 flag and bleed allowed to be 0.
std::vector<ParameterSpec> bookletDocument()
{
    return {p("pageCount", K::Whole), p("width", K::Positive), p("height", K::Positive),
            p("binding", K::Flag), p("bleed", K::NonNegative)};
}

std::vector<ParameterSpec> spreadDocument()
{
    return {p("pageCount", K::Whole), p("width", K::Positive), p("height", K::Positive),
            p("top", K::Number),      p("left", K::Number),    p("bottom", K::Number),
            p("right", K::Number),    p("binding", K::Flag),   p("bleed", K::NonNegative)};
}

std::vector<ParameterSpec> singlePageDocument()
{
    return {p("pageCount", K::Whole), p("width", K::Positive),   p("height", K::Positive),
            p("top", K::Number),      p("left", K::Number),      p("bottom", K::Number),
            p("right", K::Number),    p("bleed", K::NonNegative)};
}

// Every count here must be at least 1, including columns and rows, while the origin may be any
// number, negative included.
std::vector<ParameterSpec> signatureDocument()
{
    return {p("sideCount", K::Whole),      p("sheetWidth", K::Positive),
            p("sheetHeight", K::Positive), p("originX", K::Number),
            p("originY", K::Number),       p("cellHeight", K::Positive),
            p("cellWidth", K::Positive),   p("bleed", K::NonNegative),
            p("columns", K::Whole),        p("rows", K::Whole)};
}

// page is the only parameter here sent as an integer; the four edges accept any number, negative
// included.
std::vector<ParameterSpec> rectangle()
{
    return {p("page", K::Integer), p("top", K::Number), p("left", K::Number),
            p("bottom", K::Number), p("right", K::Number)};
}

// The placement scripts share their first five parameters and differ in what follows.
std::vector<ParameterSpec> placement(std::initializer_list<ParameterSpec> tail)
{
    std::vector<ParameterSpec> parameters{p("page", K::Integer), p("filePath", K::Path),
                                          p("pageInFile", K::Whole), p("crop", K::Crop),
                                          p("transparent", K::Flag)};
    // The tail follows the shared head, so positions 1 to 5 mean the same in every placement
    // script built here.
    parameters.insert(parameters.end(), tail);
    return parameters;
}

// With the gutter shift this gives 5 + 4 + 1 = 10 parameters, without it 9; the shift always comes
// last.
std::vector<ParameterSpec> freePlacement(bool gutter)
{
    auto parameters = placement({p("scaleX", K::Positive), p("scaleY", K::Positive),
                                 p("offsetX", K::Number), p("offsetY", K::Number)});
    if (gutter)
        parameters.push_back(p("gutterShift", K::Number));
    return parameters;
}

// Scales only, no offsets: 7 parameters, or 8 with the gutter shift.
std::vector<ParameterSpec> centre(bool gutter)
{
    auto parameters = placement({p("scaleX", K::Positive), p("scaleY", K::Positive)});
    if (gutter)
        parameters.push_back(p("gutterShift", K::Number));
    return parameters;
}

// Only the shared head: 5 parameters, or 6 with the gutter shift; used by both the Fit and the
// Pfit scripts.
std::vector<ParameterSpec> fit(bool gutter)
{
    auto parameters = placement({});
    if (gutter)
        parameters.push_back(p("gutterShift", K::Number));
    return parameters;
}

// Written out on its own because it addresses a side and position instead of a page and ends with
// a placement mode, 11 parameters in all.
std::vector<ParameterSpec> signaturePlacement()
{
    return {p("side", K::Whole),       p("position", K::Whole),    p("filePath", K::Path),
            p("pageInFile", K::Whole), p("crop", K::Crop),         p("transparent", K::Flag),
            p("scaleX", K::Positive),  p("scaleY", K::Positive),   p("offsetX", K::Number),
            p("offsetY", K::Number),   p("placementMode", K::Mode)};
}

// Ids run from 168 to 195 in order and without gaps, so each id names exactly one entry.
std::vector<ScriptSpec> buildTable()
{
    const QString t = QStringLiteral("true");
    const QString f = QStringLiteral("false");
    // Leaving highestCrop out gives the pre-CS5 limit; only the CS5 variants pass cs5.
    const auto s = [](int id, const char *name, ScriptKind kind,
                      std::vector<ParameterSpec> parameters, QString success, QString failure,
                      int highestCrop = preCS5) {
        return ScriptSpec{id,      QLatin1String(name), kind, std::move(parameters), success,
                          failure, highestCrop};
    };
    using S = ScriptKind;
    // activate and versioncheck take no parameters and have empty replies, as their answer is not
    // fixed; makedocuTyou alone fails with "False" rather than "false".
    return {
        s(168, "activate", S::Activate, {}, {}, {}),
        s(169, "makedocubooklet", S::Document, bookletDocument(), t, f),
        s(170, "makedocubookletCS3", S::Document, bookletDocument(), t, f),
        s(171, "makedocumihi", S::Document, spreadDocument(), t, f),
        s(172, "makedocumihiCS3", S::Document, spreadDocument(), t, f),
        s(173, "makedocupage", S::Document, bookletDocument(), t, f),
        s(174, "makedocuTan", S::Document, singlePageDocument(), t, f),
        s(175, "makedocuTyou", S::SignatureDocument, signatureDocument(), t,
          QStringLiteral("False")),
        s(176, "makerectangle", S::Rectangle, rectangle(), t, f),
        s(177, "SetPDF", S::Placement, freePlacement(true), t, f),
        s(178, "SetPDFCenter", S::Placement, centre(true), t, f),
        s(179, "SetPDFCenterCS5", S::Placement, centre(true), t, f, cs5),
        s(180, "SetPDFCenterS", S::Placement, centre(false), t, f),
        s(181, "SetPDFCenterSCS5", S::Placement, centre(false), t, f, cs5),
        s(182, "SetPDFCS5", S::Placement, freePlacement(true), t, f, cs5),
        s(183, "SetPDFFit", S::Placement, fit(true), t, f),
        s(184, "SetPDFFitCS5", S::Placement, fit(true), t, f, cs5),
        s(185, "SetPDFFitS", S::Placement, fit(false), t, f),
        s(186, "SetPDFFitSCS5", S::Placement, fit(false), t, f, cs5),
        s(187, "SetPDFPfit", S::Placement, fit(true), t, f),
        s(188, "SetPDFPfitCS5", S::Placement, fit(true), t, f, cs5),
        s(189, "SetPDFPfitS", S::Placement, fit(false), t, f),
        s(190, "SetPDFPfitSCS5", S::Placement, fit(false), t, f, cs5),
        s(191, "SetPDFS", S::Placement, freePlacement(false), t, f),
        s(192, "SetPDFSCS5", S::Placement, freePlacement(false), t, f, cs5),
        s(193, "setPDFtyou", S::SignaturePlacement, signaturePlacement(), t, f),
        s(194, "setPDFtyouCS5", S::SignaturePlacement, signaturePlacement(), t, f, cs5),
        s(195, "versioncheck", S::VersionCheck, {}, {}, {}),
    };
}

} // namespace

const std::vector<ScriptSpec> &scriptTable()
{
    // Built on the first call only and never changed afterwards, so the pointers handed out by the
    // lookups stay valid for the program's life.
    static const std::vector<ScriptSpec> table = buildTable();
    return table;
}

// A linear scan over the 28 entries; nullptr when no script has the id.
const ScriptSpec *scriptById(int id)
{
    for (const ScriptSpec &spec : scriptTable()) {
        if (spec.id == id)
            return &spec;
    }
    return nullptr;
}

const ScriptSpec *scriptByName(QStringView name)
{
    // Exact, case-sensitive comparison: "setpdf" finds nothing, and "setPDFtyou" differs from the
    // SetPDF names by its first letter.
    for (const ScriptSpec &spec : scriptTable()) {
        if (name == spec.name)
            return &spec;
    }
    return nullptr;
}

// Gives the wording placed beside a failure reply to say what a parameter should have been.
QString describeKind(ParameterKind kind)
{
    switch (kind) {
    case K::Integer:
        return QStringLiteral("a 32-bit integer");
    case K::Whole:
        return QStringLiteral("a text holding a whole number of at least 1");
    case K::Number:
        return QStringLiteral("a text holding a number");
    case K::Positive:
        return QStringLiteral("a text holding a number above 0");
    case K::NonNegative:
        return QStringLiteral("a text holding a number of at least 0");
    case K::Flag:
        return QStringLiteral("the text \"0\" or \"1\"");
    case K::Crop:
        return QStringLiteral("a text holding a crop choice");
    case K::Mode:
        return QStringLiteral("a text holding a placement mode from 0 to 3");
    case K::Path:
        return QStringLiteral("a text holding an absolute file path");
    }
    // Reached only for a value outside the enumerators, and the caller then gets an empty text.
    return {};
}

} // namespace standin
