/*
 * Keeps Apple events as plain data (class, id, target signature and keyword-to-specifier
 * parameters) and hands them to the scripting component, which sends them and returns the reply
 * text.
 */
#include "platform/AppleEvent.h"

#include "platform/ScriptingComponent.h"

#include <utility>

namespace platform {

PropertySpecifier createPropertySpecifier(const QString &propertyCode)
{
    return PropertySpecifier{propertyCode};
}

AppleEvent::AppleEvent(QString eventClass, QString eventId, QString targetSignature)
    : m_eventClass(std::move(eventClass)), m_eventId(std::move(eventId)),
      m_targetSignature(std::move(targetSignature))
{
}

void AppleEvent::setParameter(const QString &keyword, const PropertySpecifier &specifier)
{
    // QMap::insert replaces an earlier specifier under the same keyword, so each keyword carries
    // one parameter.
    m_parameters.insert(keyword, specifier);
}

AppleEventReply sendAppleEvent(const AppleEvent &event)
{
    const std::optional<QString> reply = scriptingComponent().sendAppleEvent(event);
    // No reply text means the event was not sent; the default reply has sent false and empty text.
    if (!reply)
        return {};
    return AppleEventReply{true, *reply};
}

} // namespace platform
