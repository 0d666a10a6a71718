// The program's real scripting layer against the real stand-in, through the local socket.

#include "indesign/CompiledScripts.h"
#include "indesign/InDesignVersion.h"
#include "platform/LocalSocketScripting.h"
#include "tests/support/MinimalPdf.h"
#include "tests/support/StandinProcess.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <thread>

using indesign::ScriptParameterList;
using ScriptFunction = QString (*)(const ScriptParameterList &);

namespace {

// Wraps indesign::activate, whose result is not used here, in the ScriptFunction shape. It returns
// an empty QString, so its step's reply is empty and matches the empty "reply" the journal records
// for activate.
QString activateAndAnswerNothing(const ScriptParameterList &parameters)
{
    indesign::activate(parameters);
    return {};
}

// Builds the JSON form of a parameter list the way the journal records it: int32 values become
// JSON numbers and every other value is read as a QString. A parameter whose type changes in
// transit therefore fails the comparison.
QJsonArray jsonOf(const ScriptParameterList &parameters)
{
    QJsonArray array;
    for (const auto &parameter : parameters) {
        if (const auto *integer = std::get_if<std::int32_t>(&parameter))
            array.append(*integer);
        else
            array.append(std::get<QString>(parameter));
    }
    return array;
}

// One row of the end-to-end table: the script name and id the journal must show, the function to
// call, its parameters, and the reply that must be both returned and journaled.
struct Step {
    QString script;
    int id;
    ScriptFunction call;
    ScriptParameterList parameters;
    QString reply;
};

} // namespace

class TestBridgeEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh layer for every test, so that no connection outlives its stand-in.
        platform::setScriptingComponent(std::make_unique<platform::LocalSocketScripting>());
        m_standin = std::make_unique<StandinProcess>();
        QVERIFY(m_standin->start());
    }

    void cleanup()
    {
        m_standin.reset();
        platform::setScriptingComponent(nullptr);
    }

    void everyScriptAndTheVersionQueryReachTheStandinAsSent()
    {
        QTemporaryDir files;
        // A file name with a quote, a backslash and Japanese text, so texts must travel intact.
        const QString pdf = files.filePath(QStringLiteral("白ページ \"案\\1\".pdf"));
        // The PDF lives inside the temporary directory, so it is removed when the test returns.
        QVERIFY(writeMinimalPdf(pdf, 3));
        // Shared texts reused by many steps; the pdf path itself also repeats, so every SetPDF
        // variant gets the awkward file name.
        const QString one = QStringLiteral("1");
        const QString crop = QStringLiteral("2");
        const QString opaque = QStringLiteral("0");
        const QString t = QStringLiteral("true");
        // Turns a UTF-8 literal into a QString, keeping the table short.
        const auto s = [](const char *text) { return QString::fromUtf8(text); };

        const QList<Step> steps{
            {s("activate"), 168, activateAndAnswerNothing, {}, {}},
            {s("versioncheck"), 195, indesign::versioncheck, {}, s("7.0")},
            {s("makedocuTan"),
             174,
             indesign::makedocuTan,
             {s("4"), s("210"), s("297"), s("-3"), s("-3"), s("300"), s("213"), s("3")},
             t},
            {s("SetPDFCenterS"),
             180,
             indesign::SetPDFCenterS,
             {1, pdf, one, crop, opaque, s("100"), s("100")},
             t},
            {s("SetPDFCenterSCS5"),
             181,
             indesign::SetPDFCenterSCS5,
             {2, pdf, s("2"), s("6"), s("1"), s("50"), s("75.5")},
             t},
            {s("SetPDFFitS"), 185, indesign::SetPDFFitS, {3, pdf, s("3"), crop, opaque}, t},
            {s("SetPDFFitSCS5"), 186, indesign::SetPDFFitSCS5, {4, pdf, one, crop, opaque}, t},
            {s("SetPDFPfitS"), 189, indesign::SetPDFPfitS, {1, pdf, one, crop, opaque}, t},
            {s("SetPDFPfitSCS5"), 190, indesign::SetPDFPfitSCS5, {2, pdf, one, crop, opaque}, t},
            {s("SetPDFS"),
             191,
             indesign::SetPDFS,
             {3, pdf, one, crop, opaque, s("100"), s("100"), s("8"), s("-2.5")},
             t},
            {s("SetPDFSCS5"),
             192,
             indesign::SetPDFSCS5,
             {4, pdf, one, crop, opaque, s("100"), s("100"), s("8"), s("3")},
             t},
            {s("makedocumihi"),
             171,
             indesign::makedocumihi,
             {s("2"), s("210"), s("297"), s("-3"), s("-3"), s("300"), s("423"), s("0"), s("3")},
             t},
            {s("makedocumihiCS3"),
             172,
             indesign::makedocumihiCS3,
             {s("2"), s("210"), s("297"), s("0"), s("0"), s("297"), s("420"), s("1"), s("0")},
             t},
            {s("makedocubooklet"),
             169,
             indesign::makedocubooklet,
             {s("8"), s("148"), s("210"), s("0"), s("3")},
             t},
            {s("makedocubookletCS3"),
             170,
             indesign::makedocubookletCS3,
             {s("8"), s("148"), s("210"), s("1"), s("3")},
             t},
            {s("makedocupage"),
             173,
             indesign::makedocupage,
             {s("2"), s("210"), s("297"), s("0"), s("3")},
             t},
            {s("makerectangle"),
             176,
             indesign::makerectangle,
             {1, s("-3"), s("0"), s("300"), s("213")},
             t},
            {s("SetPDF"),
             177,
             indesign::SetPDF,
             {1, pdf, one, crop, opaque, s("100"), s("100"), s("8"), s("3"), s("2")},
             t},
            {s("SetPDFCS5"),
             182,
             indesign::SetPDFCS5,
             {2, pdf, one, crop, opaque, s("100"), s("100"), s("8"), s("3"), s("-5")},
             t},
            {s("SetPDFCenter"),
             178,
             indesign::SetPDFCenter,
             {1, pdf, one, crop, opaque, s("100"), s("100"), s("3.5")},
             t},
            {s("SetPDFCenterCS5"),
             179,
             indesign::SetPDFCenterCS5,
             {2, pdf, one, crop, opaque, s("100"), s("100"), s("-3.5")},
             t},
            {s("SetPDFFit"), 183, indesign::SetPDFFit, {1, pdf, one, crop, opaque, s("5.0")}, t},
            {s("SetPDFFitCS5"),
             184,
             indesign::SetPDFFitCS5,
             {2, pdf, one, crop, opaque, s("-5")},
             t},
            {s("SetPDFPfit"), 187, indesign::SetPDFPfit, {1, pdf, one, crop, opaque, s("5")}, t},
            {s("SetPDFPfitCS5"),
             188,
             indesign::SetPDFPfitCS5,
             {2, pdf, one, crop, opaque, s("-5")},
             t},
            {s("makedocuTyou"),
             175,
             indesign::makedocuTyou,
             {s("2"), s("426"), s("600"), s("-3"), s("-3"), s("303"), s("216"), s("3"), s("2"),
              s("2")},
             t},
            {s("setPDFtyou"),
             193,
             indesign::setPDFtyou,
             {s("1"), s("4"), pdf, s("3"), s("2"), s("0"), s("100"), s("100"), s("0"), s("0"),
              s("0")},
             t},
            {s("setPDFtyouCS5"),
             194,
             indesign::setPDFtyouCS5,
             {s("2"), s("1"), pdf, s("1"), s("6"), s("1"), s("120"), s("80"), s("5"), s("-5"),
              s("3")},
             t},
        };

        QSet<int> ids;
        for (const Step &step : steps) {
            ids.insert(step.id);
            QCOMPARE(step.call(step.parameters), step.reply);
        }
        // The table has 28 rows, so a set of 28 ids proves that no two steps share an id.
        QCOMPARE(ids.size(), 28);
        // The version query goes out as an event rather than a script, and is journaled after the
        // 28 script calls.
        const platform::AppleEventReply version =
            platform::sendAppleEvent(indesign::InDesignVersionQuery());
        QVERIFY(version.sent);
        QCOMPARE(version.directParameterText(), QStringLiteral("7.0"));

        const QList<QJsonObject> journal = m_standin->journal();
        // One journal entry per step, plus one for the version query at the end.
        QCOMPARE(journal.size(), steps.size() + 1);
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const Step &step = steps.at(i);
            // QJsonObject equality also fails on extra keys, so a successful call's entry must
            // carry exactly these four fields and no "failure" field.
            const QJsonObject expected{{QStringLiteral("script"), step.script},
                                       {QStringLiteral("id"), step.id},
                                       {QStringLiteral("params"), jsonOf(step.parameters)},
                                       {QStringLiteral("reply"), step.reply}};
            // Only the first steps.size() entries are checked here; the version entry is checked
            // as a raw line below.
            QCOMPARE(journal.at(i), expected);
        }
        // The two lines that the journal's documentation gives as examples, byte for byte.
        const QStringList lines = m_standin->journalLines();
        // Raw lines also fix the key order, the integer form of the id and the array layout, none
        // of which a parsed comparison would catch.
        QCOMPARE(lines.at(2), QStringLiteral(R"({"script":"makedocuTan","id":174,)"
                                             R"("params":["4","210","297","-3","-3","300","213",)"
                                             R"("3"],"reply":"true"})"));
        QCOMPARE(
            lines.last(),
            QStringLiteral(R"({"event":"getd","target":"InDn","property":"vers","reply":"7.0"})"));
    }

    void parametersKeepTheirOrderAndType_data()
    {
        // An empty failure text marks a row that is expected to succeed.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QJsonArray>("params");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("failure");

        // The integer 1 and the text "1" must arrive as such: each script refuses the other.
        QTest::newRow("makerectangle integer page")
            << "makerectangle" << QJsonArray{1, "-3", "0", "300", "213"} << "true"
            << "";
        QTest::newRow("makerectangle text page")
            << "makerectangle" << QJsonArray{"1", "-3", "0", "300", "213"} << "false"
            << "parameter 1 (page) must be a 32-bit integer but is a text";
        // "$PDF" stands for the temporary file's path, which only the test function knows, and is
        // swapped in there.
        QTest::newRow("setPDFtyou text side")
            << "setPDFtyou"
            << QJsonArray{"1", "1", "$PDF", "1", "2", "0", "100", "100", "0", "0", "0"} << "true"
            << "";
        QTest::newRow("setPDFtyou integer side")
            << "setPDFtyou"
            << QJsonArray{1, "1", "$PDF", "1", "2", "0", "100", "100", "0", "0", "0"} << "false"
            << "parameter 1 (side) must be a text holding a whole number of at least 1 but is "
               "an integer";
    }

    void parametersKeepTheirOrderAndType()
    {
        QFETCH(QString, script);
        QFETCH(QJsonArray, params);
        QFETCH(QString, reply);
        QFETCH(QString, failure);
        QTemporaryDir files;
        const QString pdf = files.filePath(QStringLiteral("one.pdf"));
        QVERIFY(writeMinimalPdf(pdf, 1));

        // A document of each kind, so that both scripts have something to work on.
        const QString document = script == u"makerectangle"
                                     ? indesign::makedocupage({"2", "210", "297", "0", "3"})
                                     : indesign::makedocuTyou({"1", "426", "600", "-3", "-3", "303",
                                                               "216", "3", "2", "2"});
        // If the preparing document fails, the tested call's result would mean nothing, so the
        // test stops here.
        QCOMPARE(document, QStringLiteral("true"));

        // Rebuilds a typed list from the row. QJsonArray keeps numbers as doubles, so isDouble
        // picks out the integers, which go back in as int32. Strings stay texts, apart from the
        // "$PDF" swap.
        ScriptParameterList parameters;
        for (const QJsonValue &value : params) {
            if (value.isDouble())
                parameters.append(value.toInt());
            else
                parameters.append(value.toString() == u"$PDF" ? pdf : value.toString());
        }
        const QString answer = script == u"makerectangle" ? indesign::makerectangle(parameters)
                                                          : indesign::setPDFtyou(parameters);
        QCOMPARE(answer, reply);

        // The preparing document call came first, so the last journal entry belongs to the script
        // under test.
        const QJsonObject entry = m_standin->journal().last();
        QCOMPARE(entry.value(u"script").toString(), script);
        QCOMPARE(entry.value(u"params").toArray(), jsonOf(parameters));
        // toString gives an empty text for an absent key, so success rows pass when no failure is
        // journaled.
        QCOMPARE(entry.value(u"failure").toString(), failure);
    }

    void emptyListRunsTheScriptWithoutParameters()
    {
        indesign::activate({});
        QCOMPARE(indesign::versioncheck({}), QStringLiteral("7.0"));
        const QStringList lines = m_standin->journalLines();
        // An empty list must travel as "params":[], and activate's reply is journaled as an empty
        // text.
        QCOMPARE(lines, (QStringList{R"({"script":"activate","id":168,"params":[],"reply":""})",
                                     R"({"script":"versioncheck","id":195,"params":[],)"
                                     R"("reply":"7.0"})"}));
    }

    void ninthParameterOfMakedocumihiIsTheBleed()
    {
        QCOMPARE(indesign::makedocumihi({"4", "210", "297", "-3", "-3", "300", "423", "1", "3"}),
                 QStringLiteral("true"));
        const QJsonArray params = m_standin->journal().last().value(u"params").toArray();
        QCOMPARE(params.size(), 9);
        QCOMPARE(params.at(7), QJsonValue("1")); // binding
        QCOMPARE(params.at(8), QJsonValue("3")); // bleed
        QCOMPARE(m_standin->stop(), 0);
        // The first document in the model is taken to be the one makedocumihi just made.
        const QJsonObject document =
            m_standin->model().value(u"documents").toArray().first().toObject();
        QCOMPARE(document.value(u"parameters").toObject().value(u"bleed"), QJsonValue("3"));
        QCOMPARE(document.value(u"parameters").toObject().value(u"binding"), QJsonValue("1"));
    }

    void standinFailureReachesTheCallerUnexamined()
    {
        // A document made first, so that the placing call below fails only because its file is
        // missing.
        QCOMPARE(indesign::makedocuTan({"2", "210", "297", "-3", "-3", "300", "213", "3"}),
                 QStringLiteral("true"));
        QCOMPARE(indesign::SetPDFFitS({3, "/no/such/file.pdf", "1", "2", "0"}),
                 QStringLiteral("false"));
        // The first parameter is "0", and the reply "False" comes back with its capital letter
        // untouched. This shows the layer passes the text through without normalising it.
        QCOMPARE(
            indesign::makedocuTyou({"0", "426", "600", "-3", "-3", "303", "216", "3", "2", "2"}),
            QStringLiteral("False"));
    }

    void noListener()
    {
        QCOMPARE(m_standin->stop(), 0);
        QVERIFY(!QFile::exists(StandinProcess::socketPath()));
        // With nothing listening, a script call returns an empty QString rather than a reply.
        QCOMPARE(indesign::makerectangle({1, "0", "0", "297", "210"}), QString());
        QCOMPARE(indesign::versioncheck({}), QString());
        indesign::activate({});
        // The event path reports the failure through the sent flag.
        QVERIFY(!platform::sendAppleEvent(indesign::InDesignVersionQuery()).sent);
    }

    void peerKilledDuringACallEndsTheCallAtOnce()
    {
        QCOMPARE(indesign::versioncheck({}), QStringLiteral("7.0"));
        // kill needs the pid_t type, while Qt reports the id as a qint64.
        const auto pid = static_cast<pid_t>(m_standin->process().processId());
        // Stopped, the stand-in takes the message but cannot answer; then it dies mid-call.
        QCOMPARE(::kill(pid, SIGSTOP), 0);
        std::thread killer([pid] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ::kill(pid, SIGKILL);
        });
        // The clock covers only the blocked call, measuring how long it waited after the peer
        // died.
        QElapsedTimer clock;
        clock.start();
        const QString reply =
            indesign::makedocuTan({"4", "210", "297", "-3", "-3", "300", "213", "3"});
        const qint64 elapsed = clock.elapsed();
        // Joined before any check, because a failing QCOMPARE returns early, and destroying a
        // joinable std::thread calls std::terminate.
        killer.join();
        QCOMPARE(reply, QString());
        // Far below the layer's two-minute time-out: the call ended with the peer.
        QVERIFY2(elapsed < 10'000, qPrintable(QString::number(elapsed)));
        // Ends the process through its holder as well, before cleanup resets it.
        m_standin->kill();
    }

    void peerGoneBetweenCallsAndBackAgain()
    {
        QCOMPARE(indesign::versioncheck({}), QStringLiteral("7.0"));
        m_standin->kill();
        // After the peer is killed, the same layer returns empty text instead of a reply.
        QCOMPARE(indesign::versioncheck({}), QString());
        QVERIFY(!platform::sendAppleEvent(indesign::InDesignVersionQuery()).sent);

        // A new InDesign takes over the socket the dead one left behind.
        StandinProcess second({QStringLiteral("--version"), QStringLiteral("8.0")});
        QVERIFY(second.start());
        // The same scripting component, never replaced, now reaches the new process. It does not
        // hold on to the dead connection.
        QCOMPARE(indesign::versioncheck({}), QStringLiteral("8.0"));
        QCOMPARE(second.journal().size(), 1);
    }

private:
    // Owned by the fixture: created in init and reset in cleanup, so each test has its own
    // process.
    std::unique_ptr<StandinProcess> m_standin;
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestBridgeEndToEnd)
#include "tst_bridge_endtoend.moc"
