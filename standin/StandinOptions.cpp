/*
 * Turns the command-line arguments into StandinOptions in one pass, stopping at the first problem
 * and returning its description instead. Each known option takes its value either after an equals
 * sign or from the next argument. Reply and delay values go through their own rule parsers and
 * collect in the order given.
 */
#include "standin/StandinOptions.h"

namespace standin {

std::variant<StandinOptions, QString> parseOptions(const QStringList &arguments)
{
    static const QStringList known{QStringLiteral("--version"), QStringLiteral("--journal"),
                                   QStringLiteral("--model"), QStringLiteral("--reply"),
                                   QStringLiteral("--delay")};
    StandinOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Help is noted, but parsing goes on, so a bad option after --help still yields an error.
        if (argument == u"--help" || argument == u"-h") {
            options.help = true;
            continue;
        }
        QString name = argument;
        QString value;
        const qsizetype equals = argument.indexOf(u'=');
        // Only arguments starting with -- are split, at the first equals sign: "--delay=x=5" gives
        // the name --delay and the value "x=5".
        const bool inlineValue = argument.startsWith(u"--") && equals > 0;
        if (inlineValue) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        }
        if (!known.contains(name))
            return QStringLiteral("unknown option %1").arg(argument);
        if (!inlineValue) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("%1 needs a value").arg(name);
            // The next argument is taken whatever it looks like, so "--journal --model" sets the
            // journal path to "--model".
            value = arguments.at(++i);
        }
        // Single-valued options keep the last value given; --reply and --delay may repeat, each
        // adding a rule.
        if (name == u"--version") {
            options.version = value;
        } else if (name == u"--journal") {
            options.journalPath = value;
        } else if (name == u"--model") {
            options.modelPath = value;
        } else if (name == u"--delay") {
            QString error;
            const std::optional<DelayRule> rule = parseDelayRule(value, &error);
            if (!rule)
                return error;
            options.delayRules.append(*rule);
        } else {
            QString error;
            const std::optional<ReplyRule> rule = parseReplyRule(value, &error);
            if (!rule)
                return error;
            options.replyRules.append(*rule);
        }
    }
    return options;
}

} // namespace standin
