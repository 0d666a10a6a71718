// The stand-in's scripts, message parsing, reply and delay rules and options, without any socket.

#include "standin/ReplyRules.h"
#include "standin/ScriptRunner.h"
#include "standin/StandinOptions.h"
#include "standin/WireMessage.h"
#include "tests/support/DamagedPdf.h"
#include "tests/support/FileReplacement.h"
#include "tests/support/MacFixtures.h"
#include "tests/support/MinimalPdf.h"
#include "tests/support/PdfFixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace standin;

namespace {

ParameterList parametersOf(const QJsonArray &array, const QTemporaryDir &files)
{
    ParameterList parameters;
    for (const QJsonValue &value : array) {
        if (value.isDouble()) {
            parameters.append(static_cast<qint32>(value.toInt()));
            continue;
        }
        QString text = value.toString();
        text.replace(QStringLiteral("$DIR"), files.path());
        parameters.append(text);
    }
    return parameters;
}

// Four-page makedocuTan parameters, all texts, used to make the tan document before a row's script
// runs.
const QJsonArray tan4{"4", "210", "297", "-3", "-3", "300", "213", "3"};
// makedocuTyou parameters for the tyou document; its first value, 2, is the side count.
const QJsonArray tyou2{"2", "426", "600", "-3", "-3", "303", "216", "3", "2", "2"};

} // namespace

class TestStandinScripts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        // three.pdf has 3 pages, which the page-beyond-the-file rows rely on.
        QVERIFY(writeMinimalPdf(m_files.filePath(QStringLiteral("three.pdf")), 3));
        QFile eps(m_files.filePath(QStringLiteral("art.eps")));
        QVERIFY(eps.open(QIODevice::WriteOnly));
        // A two-line EPS header; the rows expect an EPS file to count as one page.
        eps.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n");
        eps.close();
        QFile broken(m_files.filePath(QStringLiteral("broken.pdf")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // Starts like a PDF but holds no PDF structure, so opening it must fail.
        broken.write("%PDF-1.4\nthis is no PDF at all\n");
        // claiming.pdf holds two pages; the row naming it expects it to fail to open.
        QVERIFY(macfixtures::writeFile(
            m_files.filePath(QStringLiteral("claiming.pdf")),
            pdffixtures::pdf({QSizeF(100, 200), QSizeF(100, 200)}, 1048574)));
    }

    void tableHoldsTheTwentyEightScripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("integerFirst");
        // Only 18 of the 28 scripts have rows; the size check covers the total. integerFirst marks
        // scripts whose first parameter is an integer while every other parameter is text.
        QTest::newRow("activate") << "activate" << 0 << false;
        QTest::newRow("makedocubooklet") << "makedocubooklet" << 5 << false;
        QTest::newRow("makedocumihi") << "makedocumihi" << 9 << false;
        QTest::newRow("makedocupage") << "makedocupage" << 5 << false;
        QTest::newRow("makedocuTan") << "makedocuTan" << 8 << false;
        QTest::newRow("makedocuTyou") << "makedocuTyou" << 10 << false;
        QTest::newRow("makerectangle") << "makerectangle" << 5 << true;
        QTest::newRow("SetPDF") << "SetPDF" << 10 << true;
        QTest::newRow("SetPDFCS5") << "SetPDFCS5" << 10 << true;
        QTest::newRow("SetPDFCenter") << "SetPDFCenter" << 8 << true;
        QTest::newRow("SetPDFCenterS") << "SetPDFCenterS" << 7 << true;
        QTest::newRow("SetPDFFit") << "SetPDFFit" << 6 << true;
        QTest::newRow("SetPDFFitS") << "SetPDFFitS" << 5 << true;
        QTest::newRow("SetPDFPfit") << "SetPDFPfit" << 6 << true;
        QTest::newRow("SetPDFPfitSCS5") << "SetPDFPfitSCS5" << 5 << true;
        QTest::newRow("SetPDFS") << "SetPDFS" << 9 << true;
        QTest::newRow("setPDFtyou") << "setPDFtyou" << 11 << false;
        QTest::newRow("versioncheck") << "versioncheck" << 0 << false;
    }

    void tableHoldsTheTwentyEightScripts()
    {
        QFETCH(QString, script);
        QFETCH(int, count);
        QFETCH(bool, integerFirst);
        QCOMPARE(scriptTable().size(), std::size_t{28});
        const ScriptSpec *spec = scriptByName(script);
        QVERIFY(spec);
        // Looking the spec up by its id must return the same entry as looking it up by name.
        QCOMPARE(scriptById(spec->id), spec);
        QCOMPARE(static_cast<int>(spec->parameters.size()), count);
        for (std::size_t i = 0; i < spec->parameters.size(); ++i)
            QCOMPARE(spec->parameters[i].kind == ParameterKind::Integer, integerFirst && i == 0);
    }

    void scriptsAnswerAsInDesignWould_data()
    {
        QTest::addColumn<QString>("document"); // made first: "", "tan" (4 pages), "tyou"
        QTest::addColumn<QString>("script");
        QTest::addColumn<QJsonArray>("params");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("failure"); // a part of the reason; empty for success

        // $DIR is replaced by parametersOf when the row runs.
        const QString pdf = QStringLiteral("$DIR/three.pdf");
        const QString eps = QStringLiteral("$DIR/art.eps");
        const auto row = [](const char *name, const char *document, const char *script,
                            const QJsonArray &params, const char *reply, const char *failure) {
            QTest::newRow(name) << document << script << params << reply << failure;
        };

        // activate answers with an empty reply both on success and when given a parameter.
        row("activate", "", "activate", {}, "", "");
        row("activate with a parameter", "", "activate", {"x"}, "",
            "expects 0 parameters, received 1");
        row("versioncheck", "", "versioncheck", {}, "6.0", "");
        // A wrong count for versioncheck gives an empty reply, not its version.
        row("versioncheck with a parameter", "", "versioncheck", {1}, "", "expects 0");

        row("single-page document", "", "makedocuTan", tan4, "true", "");
        // A failed document script answers false and names the count it expected.
        row("one parameter short", "", "makedocuTan", {"4", "210", "297", "-3", "-3", "300", "213"},
            "false", "expects 8 parameters, received 7");
        // A page count given as a JSON number fails: document parameters must all be texts.
        row("integer page count", "", "makedocuTan",
            {4, "210", "297", "-3", "-3", "300", "213", "3"}, "false",
            "parameter 1 (pageCount) must be a text holding a whole number of at least 1 "
            "but is an integer");
        row("no pages", "", "makedocuTan", {"0", "210", "297", "-3", "-3", "300", "213", "3"},
            "false", "parameter 1 (pageCount)");
        // 9999 pages is the top; 10000 fails.
        row("too many pages", "", "makedocuTan",
            {"10000", "210", "297", "-3", "-3", "300", "213", "3"}, "false", "at most 9999");
        row("width with a unit", "", "makedocuTan",
            {"4", "210mm", "297", "-3", "-3", "300", "213", "3"}, "false",
            "parameter 2 (width) must be a text holding a number above 0 but is \"210mm\"");
        row("zero height", "", "makedocuTan", {"4", "210", "0", "-3", "-3", "300", "213", "3"},
            "false", "parameter 3 (height)");
        row("negative bleed", "", "makedocuTan",
            {"4", "210", "297", "-3", "-3", "300", "213", "-1"}, "false", "parameter 8 (bleed)");
        // Reordering the frame values from -3,-3,300,213 to 300,-3,-3,213 leaves a frame that
        // encloses nothing.
        row("frame upside down", "", "makedocuTan",
            {"4", "210", "297", "300", "-3", "-3", "213", "3"}, "false", "encloses nothing");
        row("spread bleed not a number", "", "makedocumihi",
            {"4", "210", "297", "-3", "-3", "300", "423", "0", "abc"}, "false",
            "parameter 9 (bleed)");
        // makedocumihiCS3 has no table row above but is found by name; a binding of 2 is refused.
        row("spread binding 2", "", "makedocumihiCS3",
            {"4", "210", "297", "-3", "-3", "300", "423", "2", "3"}, "false",
            "parameter 8 (binding)");
        row("booklet", "", "makedocubookletCS3", {"8", "148", "210", "1", "0"}, "true", "");
        row("signature document", "", "makedocuTyou", tyou2, "true", "");
        // makedocuTyou reports failure as "False" with a capital F, unlike the other document
        // scripts.
        row("signature document without sides", "", "makedocuTyou",
            {"0", "426", "600", "-3", "-3", "303", "216", "3", "2", "2"}, "False",
            "parameter 1 (sideCount)");

        // Frame and placement scripts need an open document; rows naming tan or tyou get one
        // first.
        row("frame without a document", "", "makerectangle", {1, "0", "0", "297", "210"}, "false",
            "no document is open");
        row("frame on the last page", "tan", "makerectangle", {4, "-3", "0", "300", "213"}, "true",
            "");
        // Page numbers count from 1: in a 4-page document both page 5 and page 0 fail.
        row("frame beyond the document", "tan", "makerectangle", {5, "-3", "0", "300", "213"},
            "false", "page 5 is outside the document (4 pages)");
        row("frame on page 0", "tan", "makerectangle", {0, "-3", "0", "300", "213"}, "false",
            "page 0 is outside");

        // SetPDFFitS takes page, file path, page in the file, crop and transparent, as the failure
        // texts below name them.
        row("placed", "tan", "SetPDFFitS", {1, pdf, "3", "5", "1"}, "true", "");
        row("page beyond the document", "tan", "SetPDFFitS", {5, pdf, "1", "2", "0"}, "false",
            "page 5 is outside the document (4 pages)");
        row("missing file", "tan", "SetPDFFitS", {1, "$DIR/none.pdf", "1", "2", "0"}, "false",
            "file does not exist");
        // A relative path fails as a parameter error rather than as a missing file.
        row("relative path", "tan", "SetPDFFitS", {1, "three.pdf", "1", "2", "0"}, "false",
            "parameter 2 (filePath) must be a text holding an absolute file path");
        row("page beyond the file", "tan", "SetPDFFitS", {1, pdf, "4", "2", "0"}, "false",
            "page 4 is beyond the file's 3 pages");
        // The EPS file counts as one page, so only page 1 can be placed.
        row("EPS page 1", "tan", "SetPDFFitS", {1, eps, "1", "2", "0"}, "true", "");
        row("EPS page 2", "tan", "SetPDFFitS", {1, eps, "2", "2", "0"}, "false",
            "page 2 is beyond the file's 1 pages");
        row("broken PDF", "tan", "SetPDFFitS", {1, "$DIR/broken.pdf", "1", "2", "0"}, "false",
            "cannot be opened as a PDF");
        row("PDF whose page tree claims pages it lacks", "tan", "SetPDFFitS",
            {1, "$DIR/claiming.pdf", "1", "2", "0"}, "false", "cannot be opened as a PDF");
        // crop 6 is accepted only by the CS5 variant, while 7 fails in both.
        row("crop 6 before CS5", "tan", "SetPDFFitS", {1, pdf, "1", "6", "0"}, "false",
            "parameter 4 (crop)");
        row("crop 6 from CS5", "tan", "SetPDFFitSCS5", {1, pdf, "1", "6", "0"}, "true", "");
        row("crop 7 from CS5", "tan", "SetPDFFitSCS5", {1, pdf, "1", "7", "0"}, "false",
            "parameter 4 (crop)");
        row("transparent flag 2", "tan", "SetPDFPfitS", {1, pdf, "1", "2", "2"}, "false",
            "parameter 5 (transparent)");
        row("scale not a number", "tan", "SetPDFS", {1, pdf, "1", "2", "0", "abc", "100", "0", "0"},
            "false", "parameter 6 (scaleX)");
        // A negative gutter shift given as text is accepted.
        row("gutter shift", "tan", "SetPDF",
            {2, pdf, "1", "2", "0", "100", "100", "8", "3", "-3.5"}, "true", "");
        // Only the first parameter may be a JSON integer; one in third place fails.
        row("integer after the first", "tan", "SetPDFCenter",
            {2, pdf, 1, "2", "0", "100", "100", "1.5"}, "false",
            "parameter 3 (pageInFile) must be a text holding a whole number of at least 1 but is "
            "an integer");

        // setPDFtyou begins with side and grid position; the tyou document has 2 sides and 4
        // positions, as the failure texts below give them.
        const QJsonArray tyou{"2", "4", pdf, "2", "2", "0", "100", "100", "0", "0", "3"};
        row("signature placement", "tyou", "setPDFtyou", tyou, "true", "");
        // A signature placement needs a document made by makedocuTyou.
        row("signature placement into a plain document", "tan", "setPDFtyou", tyou, "false",
            "no signature document");
        row("side beyond the sheets", "tyou", "setPDFtyouCS5",
            {"3", "1", pdf, "1", "2", "0", "100", "100", "0", "0", "0"}, "false",
            "side 3 is outside the document (2 sides)");
        row("position beyond the grid", "tyou", "setPDFtyou",
            {"1", "5", pdf, "1", "2", "0", "100", "100", "0", "0", "0"}, "false",
            "position 5 is outside the grid (4 positions)");
        row("placement mode 4", "tyou", "setPDFtyou",
            {"1", "1", pdf, "1", "2", "0", "100", "100", "0", "0", "4"}, "false",
            "parameter 11 (placementMode)");
    }

    void scriptsAnswerAsInDesignWould()
    {
        QFETCH(QString, document);
        QFETCH(QString, script);
        QFETCH(QJsonArray, params);
        QFETCH(QString, reply);
        QFETCH(QString, failure);
        // A fresh model and FilePages per row keep rows from seeing each other's documents.
        DocumentModel model;
        FilePages files;
        // 6.0 is the version versioncheck answers with here.
        ScriptRunner runner(model, files, QStringLiteral("6.0"));
        // The setup script's own reply is checked, so a broken setup fails here and not as a
        // puzzling row failure.
        if (document == u"tan")
            QCOMPARE(runner.run(*scriptByName(u"makedocuTan"), parametersOf(tan4, m_files)).reply,
                     QStringLiteral("true"));
        if (document == u"tyou")
            QCOMPARE(runner.run(*scriptByName(u"makedocuTyou"), parametersOf(tyou2, m_files)).reply,
                     QStringLiteral("true"));

        const ScriptOutcome outcome =
            runner.run(*scriptByName(script), parametersOf(params, m_files));
        QCOMPARE(outcome.reply, reply);
        // Success rows demand an empty failure text; failing rows need only contain the expected
        // part.
        if (failure.isEmpty())
            QCOMPARE(outcome.failure, QString());
        else
            QVERIFY2(outcome.failure.contains(failure), qPrintable(outcome.failure));
    }

    // A PDF on which the PDF library spins fails its count once the worker's time limit has
    // passed; the next file is counted as usual.
    void spinningPdfFailsItsCount()
    {
        // One file makes the PDF library spin; the other is a sound two-page file.
        const QString damaged = damagedpdf::make(m_files.path(), damagedpdf::Damage::CatalogQuote);
        const QString sound = damagedpdf::make(m_files.path(), damagedpdf::Damage::None);
        QVERIFY(!damaged.isEmpty() && !sound.isEmpty());
        FilePages files;
        // A 400 ms limit keeps the test short; the clock check below allows six times that, 2400
        // ms.
        files.worker().setTimeLimit(std::chrono::milliseconds(400));
        QElapsedTimer clock;
        clock.start();
        const FilePages::Count count = files.count(damaged);
        QVERIFY2(clock.elapsed() < 2400, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(count.pages, 0);
        // The failure gives a fixed prefix followed by the file path.
        QCOMPARE(count.failure, QStringLiteral("file cannot be opened as a PDF: ") + damaged);
        // The same FilePages counts the next file as usual after the timed-out count.
        QCOMPARE(files.count(sound).pages, 2);
    }

    // A file replaced by one of the same size and modification time, as cp -p or rsync -t
    // leave it, is counted afresh.
    void countsAReplacedFileAfresh_data()
    {
        QTest::addColumn<bool>("byRename");
        QTest::newRow("in place") << false;
        QTest::newRow("by rename") << true;
    }
    void countsAReplacedFileAfresh()
    {
        QFETCH(bool, byRename);
        const QByteArray two = pdffixtures::pdf({QSizeF(100, 200), QSizeF(100, 200)});
        // Both fixtures have pages of 100 by 200; the one-page file is padded to the two-page
        // file's size, so size alone cannot tell them apart.
        QByteArray one = pdffixtures::pdf({QSizeF(100, 200)});
        // Line ends after the end-of-file marker, where readers allow them.
        one.append(two.size() - one.size(), '\n');
        const QString file = m_files.filePath(QStringLiteral("replaced.pdf"));
        QVERIFY(macfixtures::writeFile(file, one));
        FilePages files;
        // The second count must find 2 pages although size and modification time stay the same.
        QCOMPARE(files.count(file).pages, 1);
        using filereplacement::Way;
        QVERIFY(filereplacement::replaceKeepingTime(file, two,
                                                    byRename ? Way::ByRename : Way::InPlace));
        QCOMPARE(files.count(file).pages, 2);
    }

    void modelKeepsEveryParameterReceived()
    {
        DocumentModel model;
        FilePages files;
        ScriptRunner runner(model, files, QStringLiteral("7.0"));
        const QString pdf = m_files.filePath(QStringLiteral("three.pdf"));
        // A two-page document of 210 by 297, then a frame on page 2, then page 3 of three.pdf
        // placed on page 2.
        QCOMPARE(runner
                     .run(*scriptByName(u"makedocupage"),
                          {QStringLiteral("2"), QStringLiteral("210"), QStringLiteral("297"),
                           QStringLiteral("1"), QStringLiteral("3")})
                     .reply,
                 QStringLiteral("true"));
        QCOMPARE(runner
                     .run(*scriptByName(u"makerectangle"),
                          {2, QStringLiteral("-3"), QStringLiteral("210"), QStringLiteral("300"),
                           QStringLiteral("423")})
                     .reply,
                 QStringLiteral("true"));
        QCOMPARE(
            runner
                .run(*scriptByName(u"SetPDFFit"), {2, pdf, QStringLiteral("3"), QStringLiteral("1"),
                                                   QStringLiteral("1"), QStringLiteral("5.0")})
                .reply,
            QStringLiteral("true"));

        // The version passed to toJson is stored under version.
        const QJsonObject json = model.toJson(QStringLiteral("7.0"));
        QCOMPARE(json.value(u"version").toString(), QStringLiteral("7.0"));
        const QJsonObject document = json.value(u"documents").toArray().first().toObject();
        QCOMPARE(document.value(u"script").toString(), QStringLiteral("makedocupage"));
        QCOMPARE(document.value(u"pageCount").toInt(), 2);
        QCOMPARE(document.value(u"pageWidth").toDouble(), 210.0);
        QCOMPARE(document.value(u"pageHeight").toDouble(), 297.0);
        const QJsonArray pages = document.value(u"pages").toArray();
        // Page 1 had no calls yet still appears, with an empty frame list.
        QVERIFY(pages.at(0).toObject().value(u"frames").toArray().isEmpty());
        const QJsonObject page2 = pages.at(1).toObject();
        // Frame values stay as received texts, mapped in order to top, left, bottom and right.
        QCOMPARE(
            page2.value(u"frames").toArray().first().toObject(),
            (QJsonObject{{"top", "-3"}, {"left", "210"}, {"bottom", "300"}, {"right", "423"}}));
        const QJsonObject placed = page2.value(u"placed").toArray().first().toObject();
        QCOMPARE(placed.value(u"script").toString(), QStringLiteral("SetPDFFit"));
        // filePageCount records the placed file's page count, 3 for three.pdf.
        QCOMPARE(placed.value(u"filePageCount").toInt(), 3);
        // Parameters are kept by name with their received types: page as an integer, the rest as
        // texts.
        QCOMPARE(placed.value(u"parameters").toObject(), (QJsonObject{{"page", 2},
                                                                      {"filePath", pdf},
                                                                      {"pageInFile", "3"},
                                                                      {"crop", "1"},
                                                                      {"transparent", "1"},
                                                                      {"gutterShift", "5.0"}}));
    }

    void parseMessage_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("error"); // empty: parsed

        QTest::newRow("script") << QByteArray(
                                       R"({"script":"makerectangle","id":176,"params":[1,"0"]})")
                                << "";
        QTest::newRow("event")
            << QByteArray(R"({"event":"getd","class":"core","target":"InDn","property":"vers"})")
            << "";
        QTest::newRow("model") << QByteArray(R"({"request":"model"})") << "";
        QTest::newRow("not JSON") << QByteArray("hello") << "not JSON";
        QTest::newRow("cut off") << QByteArray(R"({"script":"makedo)") << "not JSON";
        QTest::newRow("array") << QByteArray("[1,2]") << "not a JSON object";
        QTest::newRow("empty object") << QByteArray("{}") << "neither a script call";
        // An empty line fails like any other unparsable text.
        QTest::newRow("empty line") << QByteArray("") << "not JSON";
        QTest::newRow("id missing")
            << QByteArray(R"({"script":"activate","params":[]})") << "\"id\" must be an integer";
        QTest::newRow("id as text") << QByteArray(R"({"script":"activate","id":"168","params":[]})")
                                    << "\"id\" must be an integer";
        QTest::newRow("params missing")
            << QByteArray(R"({"script":"activate","id":168})") << "\"params\" must be an array";
        QTest::newRow("boolean parameter")
            << QByteArray(R"({"script":"activate","id":168,"params":["a",true]})")
            << "parameter 2 is neither a 32-bit integer nor a text";
        // 1.5 and 2147483648 are JSON numbers that do not fit a 32-bit integer, so they count as
        // neither.
        QTest::newRow("fraction") << QByteArray(R"({"script":"activate","id":168,"params":[1.5]})")
                                  << "parameter 1 is neither";
        QTest::newRow("beyond 32 bits")
            << QByteArray(R"({"script":"activate","id":168,"params":[2147483648]})")
            << "parameter 1 is neither";
        QTest::newRow("event without property")
            << QByteArray(R"({"event":"getd","class":"core","target":"InDn"})")
            << "\"property\" must be a text";
        // Length is checked before JSON parsing, since blanks alone would otherwise fail as not
        // JSON.
        QTest::newRow("too long") << QByteArray(maximumMessageBytes + 1, ' ') << "longer than";
    }

    void parseMessage()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, error);
        const Message message = standin::parseMessage(line);
        if (error.isEmpty()) {
            // Success only requires a result other than MalformedMessage; which kind it parsed as
            // is not checked.
            QVERIFY(!std::holds_alternative<MalformedMessage>(message));
        } else {
            QVERIFY(std::holds_alternative<MalformedMessage>(message));
            const QString text = std::get<MalformedMessage>(message).error;
            QVERIFY2(text.contains(error), qPrintable(text));
        }
    }

    void parsedParametersKeepTheirTypes()
    {
        const Message message =
            standin::parseMessage("{\"script\":\"makerectangle\",\"id\":176,\"params\":[-"
                                  "2147483648,\"1\",\"\\u767d\\\"\\\\\"]}");
        const auto &script = std::get<ScriptMessage>(message);
        QCOMPARE(script.script, QStringLiteral("makerectangle"));
        QCOMPARE(script.id, 176);
        // -2147483647 - 1 writes the lowest qint32 without an out-of-range literal.
        QCOMPARE(script.parameters, (ParameterList{qint32{-2147483647 - 1}, QStringLiteral("1"),
                                                   QStringLiteral("白\"\\")}));
        // jsonParameters writes the list back compactly, keeping non-ASCII text as is and escaping
        // the quote and backslash.
        QCOMPARE(jsonParameters(script.parameters),
                 QByteArray("[-2147483648,\"1\",\"白\\\"\\\\\"]"));
    }

    void replyRule_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // A parsed call of 0 stands for every call; numbered calls count from 1.
        QTest::newRow("every call") << "makerectangle=false"
                                    << "makerectangle" << 0 << "false"
                                    << "";
        QTest::newRow("third call") << "SetPDF@3=nope"
                                    << "SetPDF" << 3 << "nope"
                                    << "";
        QTest::newRow("empty text") << "setPDFtyou@2="
                                    << "setPDFtyou" << 2 << ""
                                    << "";
        // Only the first = splits, so the text may hold more of them.
        QTest::newRow("equals in text") << "versioncheck=a=b"
                                        << "versioncheck" << 0 << "a=b"
                                        << "";
        QTest::newRow("call 0") << "SetPDF@0=x"
                                << "" << 0 << ""
                                << "counts from 1";
        QTest::newRow("call not a number") << "SetPDF@x=x"
                                           << "" << 0 << ""
                                           << "counts from 1";
        // Names must match exactly: SetPdf is not SetPDF.
        QTest::newRow("unknown script") << "SetPdf=x"
                                        << "" << 0 << ""
                                        << "no compiled script";
        // Without = the error shows the expected SCRIPT[@K]=TEXT form.
        QTest::newRow("no text") << "SetPDF"
                                 << "" << 0 << ""
                                 << "SCRIPT[@K]=TEXT";
    }

    void replyRule()
    {
        QFETCH(QString, rule);
        QFETCH(QString, script);
        QFETCH(int, call);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QString why;
        const std::optional<ReplyRule> parsed = parseReplyRule(rule, &why);
        QCOMPARE(parsed.has_value(), error.isEmpty());
        if (parsed) {
            QCOMPARE(parsed->script, script);
            QCOMPARE(parsed->call, call);
            QCOMPARE(parsed->text, text);
        } else {
            QVERIFY2(why.contains(error), qPrintable(why));
        }
    }

    void ruleForOneCallWinsOverRuleForEveryCall()
    {
        const QList<ReplyRule> rules{{QStringLiteral("SetPDF"), 2, QStringLiteral("second")},
                                     {QStringLiteral("SetPDF"), 0, QStringLiteral("every")},
                                     {QStringLiteral("makerectangle"), 1, QStringLiteral("x")}};
        // SetPDF call 1 has no numbered rule, so the every-call rule answers; call 2 matches both,
        // and the numbered rule wins.
        QCOMPARE(forcedReply(rules, QStringLiteral("SetPDF"), 1), QStringLiteral("every"));
        QCOMPARE(forcedReply(rules, QStringLiteral("SetPDF"), 2), QStringLiteral("second"));
        // makerectangle has a rule only for call 1, so call 2 gets none.
        QCOMPARE(forcedReply(rules, QStringLiteral("makerectangle"), 2), std::nullopt);
        // A SetPDF rule does not cover SetPDFS.
        QCOMPARE(forcedReply(rules, QStringLiteral("SetPDFS"), 1), std::nullopt);
    }

    void delayRule_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<QString>("error");
        QTest::newRow("every call") << "SetPDFCenterSCS5=600"
                                    << "SetPDFCenterSCS5" << 0 << 600 << "";
        QTest::newRow("third call") << "setPDFtyouCS5@3=250"
                                    << "setPDFtyouCS5" << 3 << 250 << "";
        // getd, the version query, is accepted in delay rules although it is no script.
        QTest::newRow("version query") << "getd=100"
                                       << "getd" << 0 << 100 << "";
        // A zero delay is allowed; a negative, suffixed or empty value is not.
        QTest::newRow("no wait") << "activate=0"
                                 << "activate" << 0 << 0 << "";
        QTest::newRow("negative") << "activate=-1"
                                  << "" << 0 << 0 << "from 0";
        QTest::newRow("not a number") << "activate=1s"
                                      << "" << 0 << 0 << "from 0";
        QTest::newRow("empty") << "activate="
                               << "" << 0 << 0 << "from 0";
        QTest::newRow("call 0") << "SetPDF@0=5"
                                << "" << 0 << 0 << "counts from 1";
        // setd is neither a script nor getd.
        QTest::newRow("unknown script") << "setd=5"
                                        << "" << 0 << 0 << "no compiled script";
        QTest::newRow("no value") << "SetPDF"
                                  << "" << 0 << 0 << "SCRIPT[@K]=MS";
    }

    void delayRule()
    {
        QFETCH(QString, rule);
        QFETCH(QString, script);
        QFETCH(int, call);
        QFETCH(int, milliseconds);
        QFETCH(QString, error);
        QString why;
        const std::optional<DelayRule> parsed = parseDelayRule(rule, &why);
        QCOMPARE(parsed.has_value(), error.isEmpty());
        if (parsed) {
            QCOMPARE(parsed->script, script);
            QCOMPARE(parsed->call, call);
            QCOMPARE(parsed->milliseconds, milliseconds);
        } else {
            QVERIFY2(why.contains(error), qPrintable(why));
        }
    }

    // Only delay rules may name the version query.
    void replyRuleCannotNameTheVersionQuery()
    {
        QString why;
        QVERIFY(!parseReplyRule(u"getd=8.0", &why));
        QVERIFY2(why.contains(u"no compiled script"), qPrintable(why));
    }

    void delayForOneCallWinsOverDelayForEveryCall()
    {
        const QList<DelayRule> rules{{QStringLiteral("SetPDF"), 2, 50},
                                     {QStringLiteral("SetPDF"), 0, 300},
                                     {QStringLiteral("getd"), 1, 70}};
        // The every-call delay covers call 1 and the numbered one wins for call 2; with no
        // matching rule the delay is 0, as for getd call 2 and SetPDFS.
        QCOMPARE(answerDelay(rules, QStringLiteral("SetPDF"), 1), 300);
        QCOMPARE(answerDelay(rules, QStringLiteral("SetPDF"), 2), 50);
        QCOMPARE(answerDelay(rules, QStringLiteral("getd"), 1), 70);
        QCOMPARE(answerDelay(rules, QStringLiteral("getd"), 2), 0);
        QCOMPARE(answerDelay(rules, QStringLiteral("SetPDFS"), 1), 0);
    }

    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("rules");
        QTest::addColumn<int>("delays");
        QTest::addColumn<QString>("error");
        QTest::newRow("none") << QStringList{} << "7.0" << 0 << 0 << "";
        // An empty version is kept rather than replaced by 7.0.
        QTest::newRow("empty version") << QStringList{"--version", ""} << "" << 0 << 0 << "";
        QTest::newRow("inline version") << QStringList{"--version=abc"} << "abc" << 0 << 0 << "";
        QTest::newRow("two rules")
            << QStringList{"--reply", "SetPDF@2=x", "--reply=SetPDF=y"} << "7.0" << 2 << 0 << "";
        // --reply and --delay may interleave and are counted apart: 1 reply rule and 2 delays.
        QTest::newRow("two delays and a rule")
            << QStringList{"--delay", "SetPDF@2=400", "--reply=SetPDF=y", "--delay=getd=10"}
            << "7.0" << 1 << 2 << "";
        // Every error row yields an error text instead of options.
        QTest::newRow("unknown option")
            << QStringList{"--socket", "x"} << "" << 0 << 0 << "unknown option --socket";
        QTest::newRow("value missing")
            << QStringList{"--journal"} << "" << 0 << 0 << "needs a value";
        QTest::newRow("delay missing") << QStringList{"--delay"} << "" << 0 << 0 << "needs a value";
        QTest::newRow("bad rule") << QStringList{"--reply", "nothing"} << "" << 0 << 0
                                  << "SCRIPT[@K]=TEXT";
        QTest::newRow("bad delay")
            << QStringList{"--delay", "SetPDF=soon"} << "" << 0 << 0 << "milliseconds";
    }

    void options()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, version);
        QFETCH(int, rules);
        QFETCH(int, delays);
        QFETCH(QString, error);
        // parseOptions returns either the options or an error text, never both.
        const auto parsed = parseOptions(arguments);
        if (!error.isEmpty()) {
            QVERIFY(std::holds_alternative<QString>(parsed));
            QVERIFY2(std::get<QString>(parsed).contains(error),
                     qPrintable(std::get<QString>(parsed)));
            return;
        }
        QVERIFY(std::holds_alternative<StandinOptions>(parsed));
        QCOMPARE(std::get<StandinOptions>(parsed).version, version);
        QCOMPARE(std::get<StandinOptions>(parsed).replyRules.size(), rules);
        QCOMPARE(std::get<StandinOptions>(parsed).delayRules.size(), delays);
    }

private:
    // Fixture directory for the whole run: initTestCase fills it, later tests add files to it, and
    // rows reach it through $DIR.
    QTemporaryDir m_files;
};

QTEST_GUILESS_MAIN(TestStandinScripts)
#include "tst_standinscripts.moc"
