/*
 * Table-driven tests call the update check's text functions directly, with no connection.
 * formEncode is checked for one text, formBody for the joined fields and postRequest for the whole
 * HTTP/1.0 request. replyBody and bodyStart are checked for finding a reply's body. The version
 * and maker address texts are checked against the build configuration.
 */
#include "app/Class1.h"
#include "update/FormEncoding.h"
#include "update/HttpMessage.h"
#include "update/MakerAddresses.h"
#include "update/VersionText.h"

#include "BuildConfig.h"

#include <QTest>

class TestFormEncoding : public QObject {
    Q_OBJECT

private slots:
    // The version numbers come from the application object.
    void initTestCase() { registerApp(std::make_unique<Class1>()); }

    void encodesOneText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("plain") << "PDFQuorvel" << QByteArray("PDFQuorvel");
        QTest::newRow("empty") << "" << QByteArray();
        // The low line is escaped too, as %5F.
        QTest::newRow("low line") << "app_id" << QByteArray("app%5Fid");
        // Each of these 27 characters, the line ends included, becomes a percent sign and two
        // upper-case hex digits.
        QTest::newRow("all 27") << "%&=,/\\][{}`~-_()*^$#!+;<>\r\n"
                                << QByteArray("%25%26%3D%2C%2F%5C%5D%5B%7B%7D%60%7E%2D%5F%28%29"
                                              "%2A%5E%24%23%21%2B%3B%3C%3E%0D%0A");
        // The percent sign becomes %25 while the "2D" after it stays text, so an escape already
        // present is escaped again.
        QTest::newRow("percent not escaped twice") << "%2D-" << QByteArray("%252D%2D");
        // A space becomes a plus, so a real plus must be escaped as %2B to stay distinct.
        QTest::newRow("space and plus") << "a b+c" << QByteArray("a+b%2Bc");
        QTest::newRow("left alone") << "a.b:c?d\"e'f@g|h" << QByteArray("a.b:c?d\"e'f@g|h");
        // Characters outside ASCII go as their raw UTF-8 bytes, unescaped; only the space between
        // them becomes a plus.
        QTest::newRow("non-ASCII as UTF-8")
            << QStringLiteral("版 é") << QByteArray("\xE7\x89\x88+\xC3\xA9");
        QTest::newRow("tab passes") << "a\tb" << QByteArray("a\tb");
    }
    void encodesOneText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(update::formEncode(text), encoded);
    }

    void joinsPairs_data()
    {
        QTest::addColumn<update::FormFields>("fields");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("menu") << update::FormFields{{"app_id", "2"},
                                                    {"ver", "132"},
                                                    {"regi", "PDFQuorvel"}}
                              << QByteArray("app%5Fid=2&ver=132&regi=PDFQuorvel");
        QTest::newRow("one pair") << update::FormFields{{"a", "b"}} << QByteArray("a=b");
        QTest::newRow("none") << update::FormFields{} << QByteArray();
        // An empty name or value still keeps its equals sign, and the pairs keep their order.
        QTest::newRow("empty values")
            << update::FormFields{{"a", ""}, {"", "b"}} << QByteArray("a=&=b");
        // Names and values are encoded before joining, so an & or = inside them cannot split a
        // pair.
        QTest::newRow("separators inside")
            << update::FormFields{{"a&b", "c=d"}} << QByteArray("a%26b=c%3Dd");
    }
    void joinsPairs()
    {
        QFETCH(update::FormFields, fields);
        QFETCH(QByteArray, body);
        QCOMPARE(update::formBody(fields), body);
    }

    void writesTheWholeRequest()
    {
        const QByteArray body = "app%5Fid=2&ver=132&regi=Unregistered";
        // Content-length 36 is the body's byte count: "app%5Fid=2" is 10, "&ver=132" is 8,
        // "&regi=" is 6 and "Unregistered" is 12.
        QCOMPARE(update::postRequest("www.pdfquorvel.example", "/www/ssl/vcheck.php", body),
                 QByteArray("POST /www/ssl/vcheck.php HTTP/1.0\r\n"
                            "Accept: */*\r\n"
                            "Accept-Language: en\r\n"
                            "Host: www.pdfquorvel.example\r\n"
                            "Content-type: application/x-www-form-urlencoded\r\n"
                            "Content-length: 36\r\n"
                            "\r\n"
                            "app%5Fid=2&ver=132&regi=Unregistered"));
    }

    void countsBytesNotCharacters()
    {
        // "regi=" is 5 bytes and the character is 3 bytes of UTF-8, which gives 8; counting
        // characters would give 6.
        const QByteArray body = update::formBody({{"regi", QStringLiteral("版")}});
        QCOMPARE(body.size(), 8);
        QVERIFY(update::postRequest("h", "/p", body).contains("\r\nContent-length: 8\r\n\r\n"));
    }

    void findsTheBody_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("true") << QByteArray("HTTP/1.0 200 OK\r\nA: b\r\n\r\ntrue")
                              << QByteArray("true");
        QTest::newRow("line break kept")
            << QByteArray("HTTP/1.0 200 OK\r\n\r\ntrue\r\n") << QByteArray("true\r\n");
        QTest::newRow("empty body") << QByteArray("HTTP/1.0 200 OK\r\n\r\n") << QByteArray();
        // Without an empty line there is no body yet, and the result is empty.
        QTest::newRow("headers unfinished")
            << QByteArray("HTTP/1.0 200 OK\r\nA: b\r\n") << QByteArray();
        QTest::newRow("nothing") << QByteArray() << QByteArray();
        // Bare line feeds end lines as well.
        QTest::newRow("bare line feeds")
            << QByteArray("HTTP/1.0 200 OK\nA: b\n\nfalse") << QByteArray("false");
        // Only the first empty line ends the headers; later ones belong to the body, and the
        // status code is not looked at.
        QTest::newRow("first empty line only")
            << QByteArray("HTTP/1.0 500 Oops\r\n\r\ntrue\r\n\r\nmore")
            << QByteArray("true\r\n\r\nmore");
        QTest::newRow("no status line") << QByteArray("\r\nfalse") << QByteArray("false");
        // A carriage return with no line feed after it stays part of the header text.
        QTest::newRow("carriage return inside header")
            << QByteArray("HTTP/1.0 200 OK\r\nA: \r\r\n\r\nx") << QByteArray("x");
        QTest::newRow("bare line feed first") << QByteArray("\nfalse") << QByteArray("false");
        // A line feed followed by a carriage return and line feed also counts as the empty line.
        QTest::newRow("line feed, then carriage return and line feed")
            << QByteArray("HTTP/1.0 200 OK\n\r\nx") << QByteArray("x");
    }
    void findsTheBody()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, body);
        QCOMPARE(update::replyBody(reply), body);
        // Searched again as more arrives, resuming where the last search left off, the body
        // starts at the same place.
        const qsizetype start = update::bodyStart(reply);
        // For each prefix where no body start is found yet, a search resumed two bytes before that
        // prefix's end must find the same start in the full reply. For the two shortest prefixes
        // the resume position is negative.
        for (qsizetype searched = 0; searched <= reply.size(); ++searched) {
            if (update::bodyStart(reply.first(searched)) < 0)
                QCOMPARE(update::bodyStart(reply, searched - 2), start);
        }
    }

    void takesTheApplicationVersion()
    {
        // The version text must match the numbers built into the program.
        QCOMPARE(update::applicationVersionText(),
                 update::versionText(buildconfig::versionMajor, buildconfig::versionMinor,
                                     buildconfig::versionPatch));
    }

    void formsTheMakerAddresses()
    {
        const QString host = QString::fromUtf8(buildconfig::makerHost);
        // The site text has no trailing slash, but the site URL ends in one.
        QCOMPARE(update::makerSiteText(), "http://" + host);
        QCOMPARE(update::makerSiteUrl(), QUrl("http://" + host + "/"));
        QCOMPARE(update::makerMailText(), "mailto:" + QString::fromUtf8(buildconfig::makerMail));
        QCOMPARE(update::makerMailUrl().toString(), update::makerMailText());
        // Only the download page uses https, and its id is fixed at 2.
        QCOMPARE(update::downloadPageUrl(),
                 QUrl("https://" + host + "/download/download.php?id=2"));
    }
};

QTEST_GUILESS_MAIN(TestFormEncoding)
#include "tst_formencoding.moc"
