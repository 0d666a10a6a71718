/*
 * Reads version numbers from InDesign's version text and builds the Apple event that asks InDesign
 * for that text.
 */
#include "indesign/InDesignVersion.h"

#include "platform/TextNumber.h"

namespace indesign {

double versionNumber(QStringView versionText)
{
    return textnumber::toDouble(versionText);
}

platform::AppleEvent InDesignVersionQuery()
{
    platform::AppleEvent event(QStringLiteral("core"), QStringLiteral("getd"),
                               QStringLiteral("InDn"));
    // The direct object names the property to read.
    event.setParameter(platform::keyDirectObject,
                       platform::createPropertySpecifier(QStringLiteral("vers")));
    return event;
}

} // namespace indesign
