#pragma once

#include <QMap>
#include <QString>

namespace platform {

// The keyword of an event's direct-object parameter.
inline const QString keyDirectObject = QStringLiteral("----");

// An object specifier for a property of the target application itself (no container).
struct PropertySpecifier {
    QString property;
};

[[nodiscard]] PropertySpecifier createPropertySpecifier(const QString &propertyCode);

// An Apple event addressed to the application with a given four-character signature.
class AppleEvent {
public:
    AppleEvent(QString eventClass, QString eventId, QString targetSignature);

    void setParameter(const QString &keyword, const PropertySpecifier &specifier);

    [[nodiscard]] const QString &eventClass() const { return m_eventClass; }
    [[nodiscard]] const QString &eventId() const { return m_eventId; }
    [[nodiscard]] const QString &targetSignature() const { return m_targetSignature; }
    [[nodiscard]] const QMap<QString, PropertySpecifier> &parameters() const
    {
        return m_parameters;
    }

private:
    QString m_eventClass;
    QString m_eventId;
    QString m_targetSignature;
    QMap<QString, PropertySpecifier> m_parameters;
};

struct AppleEventReply {
    bool sent = false; // false: the event could not be sent (no such application, or it died)
    QString directParameter;

    // The reply's direct parameter as text; empty when the event was not sent or the reply
    // carried none.
    [[nodiscard]] QString directParameterText() const { return directParameter; }
};

// Sends the event and waits for the target's reply.
[[nodiscard]] AppleEventReply sendAppleEvent(const AppleEvent &event);

} // namespace platform
