#include "update/VersionText.h"

#include "app/Class1.h"

namespace update {

QString versionText(std::int32_t major, std::int32_t minor, std::int32_t bug)
{
    return QString::number(major) + QString::number(minor) + QString::number(bug);
}

// The application object gives the version numbers, as it does to every other caller.
QString applicationVersionText()
{
    const Class1 &application = App();
    return versionText(application.majorVersion(), application.minorVersion(),
                       application.bugVersion());
}

QString applicationLongVersion()
{
    return App().longVersion();
}

} // namespace update
