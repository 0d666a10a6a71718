#include "platform/MacJapanese.h"

#include <Poco/MacJapaneseEncoding.h>
#include <Poco/TextConverter.h>
#include <Poco/UTF8Encoding.h>

#include <QList>

namespace platform {

namespace {

const Poco::MacJapaneseEncoding &macJapanese()
{
    static const Poco::MacJapaneseEncoding encoding;
    return encoding;
}

const Poco::UTF8Encoding &utf8()
{
    static const Poco::UTF8Encoding encoding;
    return encoding;
}

} // namespace

std::string toMacJapanese(const QString &text)
{
    // The converter puts its default character in place of a missing one without saying so;
    // each character is therefore asked about first, so that "?" stands exactly for the
    // missing ones, whatever the converter's default.
    std::string known;
    const QList<uint> characters = text.normalized(QString::NormalizationForm_C).toUcs4();
    for (const uint code : characters) {
        const auto character = char32_t(code);
        if (macJapanese().convert(int(character), nullptr, 0) > 0)
            known += QString::fromUcs4(&character, 1).toStdString();
        else
            known += '?';
    }
    Poco::TextConverter converter(utf8(), macJapanese(), '?');
    std::string bytes;
    converter.convert(known, bytes);
    return bytes;
}

QString macJapaneseLabelText(const QString &text)
{
    Poco::TextConverter converter(macJapanese(), utf8(), '?');
    std::string shown;
    converter.convert(toMacJapanese(text), shown);
    return QString::fromStdString(shown);
}

} // namespace platform
