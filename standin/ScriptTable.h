#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <vector>

namespace standin {

// What a script expects of one parameter. Integer is the one kind that travels as an integer;
// every other kind is a text whose content must read as described.
enum class ParameterKind {
    Integer,     // a 32-bit integer
    Whole,       // a whole number of at least 1
    Number,      // any finite decimal number
    Positive,    // a number above 0
    NonNegative, // a number of at least 0
    Flag,        // "0" or "1"
    Crop,        // a whole number from 0 to the script's highest crop choice
    Mode,        // a placement mode, 0 to 3
    Path,        // an absolute file path
};

struct ParameterSpec {
    QLatin1String name;
    ParameterKind kind;
};

enum class ScriptKind {
    Activate,
    VersionCheck,
    Document,
    SignatureDocument,
    Rectangle,
    Placement,
    SignaturePlacement,
};

struct ScriptSpec {
    int id;
    QLatin1String name;
    ScriptKind kind;
    std::vector<ParameterSpec> parameters;
    QString successReply; // empty for the two scripts whose answer is not fixed
    QString failureReply;
    int highestCrop; // the crop pop-up has six entries before CS5, seven from CS5 on
};

// The 28 compiled scripts, in id order from 168 to 195.
[[nodiscard]] const std::vector<ScriptSpec> &scriptTable();
[[nodiscard]] const ScriptSpec *scriptById(int id);
[[nodiscard]] const ScriptSpec *scriptByName(QStringView name);

[[nodiscard]] QString describeKind(ParameterKind kind);

} // namespace standin
