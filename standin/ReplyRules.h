#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace standin {

// A forced reply: the call-th call of the script (from 1), or every call when call is 0.
struct ReplyRule {
    QString script;
    int call = 0;
    QString text;
};

// An answer held back, for as many milliseconds, on the calls a rule of the same form as a
// ReplyRule names. The script may also be "getd", the version query.
struct DelayRule {
    QString script;
    int call = 0;
    int milliseconds = 0;
};

// Parses SCRIPT[@K]=TEXT; the reason in error when the rule is not of that form or names no
// compiled script.
[[nodiscard]] std::optional<ReplyRule> parseReplyRule(QStringView rule, QString *error);

// Parses SCRIPT[@K]=MS, MS a whole number of milliseconds from 0.
[[nodiscard]] std::optional<DelayRule> parseDelayRule(QStringView rule, QString *error);

// The reply that the rules force for a call, if any. A rule for that very call wins over a rule
// for every call; among rules of the same kind the last one given wins.
[[nodiscard]] std::optional<QString> forcedReply(const QList<ReplyRule> &rules,
                                                 const QString &script, int call);

// How long the answer to a call is held back, with the same precedence; 0 without a rule.
[[nodiscard]] int answerDelay(const QList<DelayRule> &rules, const QString &script, int call);

} // namespace standin
