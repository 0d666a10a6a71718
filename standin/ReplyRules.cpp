/*
 * Parses reply and delay rules of the form SCRIPT[@K]=VALUE and picks the one that applies to a
 * call. Both parsers share parseCallRule, which checks the script name, and both lookups share
 * ruleFor, which applies the precedence.
 */
#include "standin/ReplyRules.h"

#include "standin/ScriptTable.h"

namespace standin {

namespace {

// The name of the version query's event, which delay rules may name like a script.
constexpr QStringView versionEvent = u"getd";

// value is a view into the rule text, so the parsers turn it into a QString or an int before they
// return.
struct CallRule {
    QString script;
    int call = 0;
    QStringView value;
};

// The SCRIPT[@K]= part that reply and delay rules share; kind and form name the rule in errors.
std::optional<CallRule> parseCallRule(QStringView rule, QStringView kind, QStringView form,
                                      bool eventAllowed, QString *error)
{
    // The first '=' ends the script part, so the value may itself hold '='; for example S@2=a=b
    // gives script S, call 2 and value a=b.
    const qsizetype equals = rule.indexOf(u'=');
    if (equals < 0) {
        *error = QStringLiteral("a %1 rule reads %2: %3").arg(kind, form, rule);
        return std::nullopt;
    }
    QStringView script = rule.left(equals);
    CallRule parsed;
    parsed.value = rule.mid(equals + 1);
    const qsizetype at = script.indexOf(u'@');
    if (at >= 0) {
        bool ok = false;
        parsed.call = script.mid(at + 1).toInt(&ok);
        // Call 0 is kept for rules without @K, meaning every call, so a K that is given must be at
        // least 1.
        if (!ok || parsed.call < 1) {
            *error =
                QStringLiteral("the call number K of a %1 rule counts from 1: %2").arg(kind, rule);
            return std::nullopt;
        }
        script = script.left(at);
    }
    // The version event's name passes only when eventAllowed is set, which holds for delay rules
    // alone.
    if (!scriptByName(script) && !(eventAllowed && script == versionEvent)) {
        *error = QStringLiteral("no compiled script is named %1").arg(script);
        return std::nullopt;
    }
    parsed.script = script.toString();
    return parsed;
}

// A rule for that very call wins over a rule for every call; the last of a kind wins.
template <typename Rule, typename Value>
std::optional<Value> ruleFor(const QList<Rule> &rules, const QString &script, int call,
                             Value Rule::*value)
{
    // Both results are overwritten as the loop goes on, so the last matching rule wins; for
    // example rules S=a, S@2=b, S=c give b on call 2 and c on call 3.
    std::optional<Value> everyCall;
    std::optional<Value> thisCall;
    for (const Rule &rule : rules) {
        if (rule.script != script)
            continue;
        if (rule.call == 0)
            everyCall = rule.*value;
        else if (rule.call == call)
            thisCall = rule.*value;
    }
    return thisCall ? thisCall : everyCall;
}

} // namespace

std::optional<ReplyRule> parseReplyRule(QStringView rule, QString *error)
{
    const std::optional<CallRule> parsed =
        parseCallRule(rule, u"reply", u"SCRIPT[@K]=TEXT", false, error);
    if (!parsed)
        return std::nullopt;
    return ReplyRule{parsed->script, parsed->call, parsed->value.toString()};
}

std::optional<DelayRule> parseDelayRule(QStringView rule, QString *error)
{
    const std::optional<CallRule> parsed =
        parseCallRule(rule, u"delay", u"SCRIPT[@K]=MS", true, error);
    if (!parsed)
        return std::nullopt;
    bool ok = false;
    // The value must read as an int: 1.5 fails to parse, and -1 parses but fails the bound.
    const int milliseconds = parsed->value.toInt(&ok);
    if (!ok || milliseconds < 0) {
        *error =
            QStringLiteral("the delay MS is a whole number of milliseconds from 0: %1").arg(rule);
        return std::nullopt;
    }
    return DelayRule{parsed->script, parsed->call, milliseconds};
}

std::optional<QString> forcedReply(const QList<ReplyRule> &rules, const QString &script, int call)
{
    return ruleFor(rules, script, call, &ReplyRule::text);
}

int answerDelay(const QList<DelayRule> &rules, const QString &script, int call)
{
    return ruleFor(rules, script, call, &DelayRule::milliseconds).value_or(0);
}

} // namespace standin
