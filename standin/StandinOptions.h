#pragma once

#include "standin/ReplyRules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace standin {

struct StandinOptions {
    QString version = QStringLiteral("7.0");
    QString journalPath; // empty: no journal
    QString modelPath;   // empty: the model is only sent on request
    QList<ReplyRule> replyRules;
    QList<DelayRule> delayRules;
    bool help = false;
};

inline constexpr const char *usage =
    "usage: indesign-standin [--version V] [--journal FILE] [--reply SCRIPT[@K]=TEXT]... "
    "[--delay SCRIPT[@K]=MS]... [--model FILE]\n";

// The options after the program name; a text saying what is wrong when they do not parse.
[[nodiscard]] std::variant<StandinOptions, QString> parseOptions(const QStringList &arguments);

} // namespace standin
