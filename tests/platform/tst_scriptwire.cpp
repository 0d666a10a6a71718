// The messages of the scripting layer, byte for byte.

#include "platform/PrivateSocket.h"
#include "platform/ScriptWire.h"

#include <QStandardPaths>
#include <QTest>

using platform::ScriptParameterList;

// Each request or event becomes one JSON object line ending in a newline, with keys in a fixed
// order; replies are parsed back from such lines.
class TestScriptWire : public QObject {
    Q_OBJECT

private slots:
    // Integers are written as JSON numbers and texts as JSON strings, in the order given.
    void scriptRequest_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<ScriptParameterList>("parameters");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("no parameters")
            << 168 << "activate" << ScriptParameterList{}
            << QByteArray("{\"script\":\"activate\",\"id\":168,\"params\":[]}\n");
        QTest::newRow("integer and texts")
            << 176 << "makerectangle"
            << ScriptParameterList{1, QStringLiteral("-3"), QStringLiteral("1")}
            << QByteArray(
                   "{\"script\":\"makerectangle\",\"id\":176,\"params\":[1,\"-3\",\"1\"]}\n");
        // Both 32-bit limits are written with all of their digits.
        QTest::newRow("integer limits")
            << 177 << "SetPDF"
            << ScriptParameterList{std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max()}
            << QByteArray(
                   "{\"script\":\"SetPDF\",\"id\":177,\"params\":[-2147483648,2147483647]}\n");
        QTest::newRow("escapes") << 185 << "SetPDFFitS"
                                 << ScriptParameterList{QStringLiteral("a\"b\\c\nd\te\x01"),
                                                        QStringLiteral("")}
                                 << QByteArray(
                                        "{\"script\":\"SetPDFFitS\",\"id\":185,"
                                        "\"params\":[\"a\\\"b\\\\c\\nd\\te\\u0001\",\"\"]}\n");
        QTest::newRow("Japanese")
            << 193 << "setPDFtyou" << ScriptParameterList{QStringLiteral("/白ページ.pdf")}
            << QByteArray(
                   "{\"script\":\"setPDFtyou\",\"id\":193,\"params\":[\"/白ページ.pdf\"]}\n");
    }

    void scriptRequest()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(ScriptParameterList, parameters);
        QFETCH(QByteArray, line);
        // The request is built from the id, script name and parameters in that order.
        QCOMPARE(scriptwire::encodeScriptRequest({id, name, parameters}), line);
    }

    // Without a direct object the event cannot be encoded; with the 'vers' property specifier it
    // becomes a single line naming event, class, target and property.
    void versionEvent()
    {
        platform::AppleEvent event(QStringLiteral("core"), QStringLiteral("getd"),
                                   QStringLiteral("InDn"));
        QCOMPARE(scriptwire::encodeAppleEvent(event), std::nullopt);
        event.setParameter(platform::keyDirectObject,
                           platform::createPropertySpecifier(QStringLiteral("vers")));
        QCOMPARE(scriptwire::encodeAppleEvent(event),
                 QByteArray("{\"event\":\"getd\",\"class\":\"core\",\"target\":\"InDn\","
                            "\"property\":\"vers\"}\n"));
        // An extra 'from' parameter makes the same event unencodable again.
        event.setParameter(QStringLiteral("from"),
                           platform::createPropertySpecifier(QStringLiteral("pnam")));
        QCOMPARE(scriptwire::encodeAppleEvent(event), std::nullopt);
    }

    // A line is accepted only as an object whose "reply" value is a string. An error object, a
    // number, cut-off JSON or a top-level array gives no value.
    void reply_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        QTest::newRow("true") << QByteArray("{\"reply\":\"true\"}") << true << "true";
        QTest::newRow("empty") << QByteArray("{\"reply\":\"\"}") << true << "";
        QTest::newRow("escaped") << QByteArray("{\"reply\":\"\\u767d\\n\"}") << true << "白\n";
        QTest::newRow("error") << QByteArray("{\"error\":\"bad\"}") << false << "";
        QTest::newRow("number") << QByteArray("{\"reply\":7}") << false << "";
        QTest::newRow("not JSON") << QByteArray("{\"reply\":") << false << "";
        QTest::newRow("array") << QByteArray("[\"true\"]") << false << "";
    }

    void reply()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        const std::optional<QString> decoded = scriptwire::decodeReply(line);
        QCOMPARE(decoded.has_value(), valid);
        // The text is compared only for valid lines, because an invalid one has none.
        if (valid)
            QCOMPARE(*decoded, text);
    }

    // The signature is percent-encoded after the "aevt-" prefix: blank becomes %20, slash %2F and
    // question mark %3F, while letters stay as they are.
    void socketPath_data()
    {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("name");
        QTest::newRow("InDn") << "InDn"
                              << "aevt-InDn";
        QTest::newRow("blank") << "PDF "
                               << "aevt-PDF%20";
        QTest::newRow("slash") << "a/b?"
                               << "aevt-a%2Fb%3F";
    }

    void socketPath()
    {
        QFETCH(QString, signature);
        QFETCH(QString, name);
        QCOMPARE(privatesocket::applicationSocketPath(signature),
                 QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' + name);
        // The expected path assumes the runtime location is the folder named by XDG_RUNTIME_DIR.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                 qEnvironmentVariable("XDG_RUNTIME_DIR"));
    }
};

QTEST_GUILESS_MAIN(TestScriptWire)
#include "tst_scriptwire.moc"
