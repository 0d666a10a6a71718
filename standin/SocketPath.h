#pragma once

#include <QString>

namespace standin {

// Where the application with the given signature listens: "aevt-" and the signature, letters
// and digits as they are and every other byte as %XX, in the user's runtime folder
// ($XDG_RUNTIME_DIR). The program's scripting layer looks in the same place.
[[nodiscard]] QString applicationSocketPath(const QString &signature);

} // namespace standin
