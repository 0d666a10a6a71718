#pragma once

#include <QImage>
#include <QString>

// The pictures shipped in the Resources folder. Each accessor loads its file on first use and
// keeps a successful load for the program's life; a failed load is not kept, so the next call
// tries again. A null image means "no picture".
namespace pictures {

[[nodiscard]] QImage mervane();
[[nodiscard]] QImage tyou0();
[[nodiscard]] QImage tyou1();
[[nodiscard]] QImage tyou2();
[[nodiscard]] QImage tyou3();
[[nodiscard]] QImage tyou4();
[[nodiscard]] QImage tyou5();
[[nodiscard]] QImage tyou6();
[[nodiscard]] QImage tyou7();
[[nodiscard]] QImage tyou8();
[[nodiscard]] QImage icon();

// The diagram of signature layout 0..8; a null image for any other index.
[[nodiscard]] QImage tyou(int layout);

// The folder named Resources inside the parent of the folder that holds the executable,
// or an empty text when there is none.
[[nodiscard]] QString resourcesFolder();

// Makes the accessors look in another folder (tests only); an empty text restores the default.
void setResourcesFolderForTesting(const QString &folder);

} // namespace pictures
