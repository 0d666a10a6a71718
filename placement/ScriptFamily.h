#pragma once

namespace placement {

// The two sets of placement scripts: the scripts written for InDesign before CS5 and their
// twins for CS5 and later, which bear the same names followed by "CS5" and take the same
// parameters.
enum class ScriptFamily {
    PreCS5Scripts,
    CS5Scripts,
};

} // namespace placement
