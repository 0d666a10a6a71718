#include "standin/ReplyRules.h"

#include "standin/ScriptTable.h"

namespace standin {

std::optional<ReplyRule> parseReplyRule(QStringView rule, QString *error)
{
    const qsizetype equals = rule.indexOf(u'=');
    if (equals < 0) {
        *error = QStringLiteral("a reply rule reads SCRIPT[@K]=TEXT: %1").arg(rule);
        return std::nullopt;
    }
    QStringView script = rule.left(equals);
    ReplyRule parsed;
    parsed.text = rule.mid(equals + 1).toString();
    const qsizetype at = script.indexOf(u'@');
    if (at >= 0) {
        bool ok = false;
        parsed.call = script.mid(at + 1).toInt(&ok);
        if (!ok || parsed.call < 1) {
            *error =
                QStringLiteral("the call number K of a reply rule counts from 1: %1").arg(rule);
            return std::nullopt;
        }
        script = script.left(at);
    }
    if (!scriptByName(script)) {
        *error = QStringLiteral("no compiled script is named %1").arg(script);
        return std::nullopt;
    }
    parsed.script = script.toString();
    return parsed;
}

std::optional<QString> forcedReply(const QList<ReplyRule> &rules, const QString &script, int call)
{
    std::optional<QString> everyCall;
    std::optional<QString> thisCall;
    for (const ReplyRule &rule : rules) {
        if (rule.script != script)
            continue;
        if (rule.call == 0)
            everyCall = rule.text;
        else if (rule.call == call)
            thisCall = rule.text;
    }
    return thisCall ? thisCall : everyCall;
}

} // namespace standin
