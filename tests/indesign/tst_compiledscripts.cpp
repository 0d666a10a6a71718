// The call functions with the recording scripting component: ids, names, parameter order and
// types, and the reply handed back as the script gave it.

#include "indesign/CompiledScripts.h"
#include "tests/support/ScriptingRecorder.h"

#include <QTest>
#include <QThread>
#include <QTimer>

using indesign::ScriptParameterList;
using ScriptFunction = QString (*)(const ScriptParameterList &);
// QTest keeps row data in QVariant, so the function-pointer type must be declared as a metatype
// before it can be a data column.
Q_DECLARE_METATYPE(ScriptFunction)

namespace {

// The resource id that the table gives a script's name; 0 for a name it lacks.
int tableId(const QString &name)
{
    // Exact, case-sensitive match against each table entry in order; on a duplicate name the
    // earlier entry's id would win.
    for (const indesign::CompiledScript &script : indesign::compiledScripts) {
        if (script.name == name)
            return script.resourceId;
    }
    // The table test requires every id to be 168 or more, so a returned 0 never matches a recorded
    // id and makes the test fail.
    return 0;
}

} // namespace

class TestCompiledScripts : public QObject {
    Q_OBJECT

private slots:
    // The row tag is read back in the test as the script name, so each tag must spell its script
    // exactly, case included, as with setPDFtyou.
    void eachFunctionRunsItsScript_data()
    {
        QTest::addColumn<ScriptFunction>("function");
        const auto row = [](const char *name, ScriptFunction function) {
            QTest::newRow(name) << function;
        };
        row("makedocubooklet", indesign::makedocubooklet);
        row("makedocubookletCS3", indesign::makedocubookletCS3);
        row("makedocumihi", indesign::makedocumihi);
        row("makedocumihiCS3", indesign::makedocumihiCS3);
        row("makedocupage", indesign::makedocupage);
        row("makedocuTan", indesign::makedocuTan);
        row("makedocuTyou", indesign::makedocuTyou);
        row("makerectangle", indesign::makerectangle);
        row("SetPDF", indesign::SetPDF);
        row("SetPDFCenter", indesign::SetPDFCenter);
        row("SetPDFCenterCS5", indesign::SetPDFCenterCS5);
        row("SetPDFCenterS", indesign::SetPDFCenterS);
        row("SetPDFCenterSCS5", indesign::SetPDFCenterSCS5);
        row("SetPDFCS5", indesign::SetPDFCS5);
        row("SetPDFFit", indesign::SetPDFFit);
        row("SetPDFFitCS5", indesign::SetPDFFitCS5);
        row("SetPDFFitS", indesign::SetPDFFitS);
        row("SetPDFFitSCS5", indesign::SetPDFFitSCS5);
        row("SetPDFPfit", indesign::SetPDFPfit);
        row("SetPDFPfitCS5", indesign::SetPDFPfitCS5);
        row("SetPDFPfitS", indesign::SetPDFPfitS);
        row("SetPDFPfitSCS5", indesign::SetPDFPfitSCS5);
        row("SetPDFS", indesign::SetPDFS);
        row("SetPDFSCS5", indesign::SetPDFSCS5);
        row("setPDFtyou", indesign::setPDFtyou);
        row("setPDFtyouCS5", indesign::setPDFtyouCS5);
        row("versioncheck", indesign::versioncheck);
    }

    // Each function sends the script of its own name with the resource id that the table
    // gives that name; the stand-in's end-to-end test holds those ids against InDesign's.
    void eachFunctionRunsItsScript()
    {
        QFETCH(ScriptFunction, function);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        ScriptingRecorder recorder;
        // The reply is keyed by the tag; a function that sent some other script would not get this
        // reply and would fail the first comparison.
        recorder.replies.insert(name, QStringLiteral("reply of ") + name);

        // The list mixes an integer and a string; here only its delivery matters, and a second
        // recorded call would fail the count.
        QCOMPARE(function({7, QStringLiteral("x")}), QStringLiteral("reply of ") + name);
        QCOMPARE(recorder.calls.size(), 1);
        QCOMPARE(recorder.calls.first().script, name);
        QCOMPARE(recorder.calls.first().resourceId, tableId(name));
    }

    // activate yields no reply to its caller, even though the recorder holds one for it. Two calls
    // check that an empty list and a one-string list each arrive as given and in call order.
    void activateRunsItsScriptAndAnswersNothing()
    {
        ScriptingRecorder recorder;
        recorder.replies.insert(QStringLiteral("activate"), QStringLiteral("ignored"));
        indesign::activate({});
        indesign::activate({QStringLiteral("front")});
        QCOMPARE(recorder.calls.size(), 2);
        QCOMPARE(recorder.calls.at(0).resourceId, tableId(QStringLiteral("activate")));
        QCOMPARE(recorder.calls.at(0).script, QStringLiteral("activate"));
        QVERIFY(recorder.calls.at(0).parameters.isEmpty());
        QCOMPARE(recorder.calls.at(1).parameters, ScriptParameterList{QStringLiteral("front")});
    }

    // Ids must rise by one from 168 in table order. Collecting the names in a set means a repeated
    // name lowers the count, so 28 distinct names are required.
    void tableHoldsTwentyEightScriptsWithIds168To195()
    {
        QSet<QString> names;
        int id = 168;
        for (const auto &script : indesign::compiledScripts) {
            QCOMPARE(script.resourceId, id++);
            names.insert(script.name);
        }
        QCOMPARE(names.size(), 28);
    }

    void parametersGoInListOrderWithTheirTypes()
    {
        ScriptingRecorder recorder;
        // Numeric-looking text stays text: the recorded list must equal the one sent, and
        // std::get<QString> on index 8 throws std::bad_variant_access if that value arrived as an
        // integer.
        const ScriptParameterList parameters{
            QStringLiteral("4"),   QStringLiteral("210"), QStringLiteral("297"),
            QStringLiteral("-3"),  QStringLiteral("-3"),  QStringLiteral("300"),
            QStringLiteral("423"), QStringLiteral("1"),   QStringLiteral("3")};
        [[maybe_unused]] const QString reply = indesign::makedocumihi(parameters);
        QCOMPARE(recorder.calls.first().parameters, parameters);
        QCOMPARE(std::get<QString>(recorder.calls.first().parameters.at(8)), QStringLiteral("3"));

        [[maybe_unused]] const QString frame =
            indesign::makerectangle({1, QStringLiteral("1"), -2147483647 - 1, 2147483647});
        const ScriptParameterList sent = recorder.calls.last().parameters;
        QCOMPARE(sent.size(), 4);
        QVERIFY(platform::isInteger(sent.at(0)));
        // The integer 1 and the string "1" must keep their own types.
        QVERIFY(!platform::isInteger(sent.at(1)));
        QCOMPARE(std::get<std::int32_t>(sent.at(2)), std::numeric_limits<std::int32_t>::min());
        QCOMPARE(std::get<std::int32_t>(sent.at(3)), std::numeric_limits<std::int32_t>::max());
    }

    void emptyListRunsWithoutParameters()
    {
        ScriptingRecorder recorder;
        // versioncheck's answer comes from the recorder's version field, not from its replies, and
        // an empty list must send no parameters at all.
        recorder.version = QStringLiteral("6.0");
        QCOMPARE(indesign::versioncheck({}), QStringLiteral("6.0"));
        QVERIFY(recorder.calls.first().parameters.isEmpty());
    }

    // Variants that a caller might read as true, such as capitalised, padded or empty text and
    // non-Latin text, must come back exactly as the script gave them.
    void replyIsReturnedUnexamined_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("true") << "true";
        QTest::newRow("capitalised") << "True";
        QTest::newRow("blanks") << " true ";
        QTest::newRow("empty") << "";
        QTest::newRow("Japanese") << "失敗";
    }

    void replyIsReturnedUnexamined()
    {
        QFETCH(QString, reply);
        ScriptingRecorder recorder;
        recorder.replies.insert(QStringLiteral("SetPDFFitS"), reply);
        QCOMPARE(indesign::SetPDFFitS({1, QStringLiteral("/a.pdf"), QStringLiteral("1"),
                                       QStringLiteral("0"), QStringLiteral("0")}),
                 reply);
    }

    void eventLoopRunsWhileParametersAreAdded()
    {
        ScriptingRecorder recorder;
        bool ran = false;
        // A zero-delay timer fires only when events are processed; no event loop runs here, so ran
        // becomes true only if adding parameters inside makerectangle yields to the loop.
        QTimer::singleShot(0, this, [&ran] { ran = true; });
        // Past the event-loop yield's own rate limit, so the first parameter yields.
        QThread::msleep(10);
        [[maybe_unused]] const QString reply = indesign::makerectangle({1});
        QVERIFY(ran);
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, which is enough for QTimer and event processing
// without a display.
QTEST_GUILESS_MAIN(TestCompiledScripts)
#include "tst_compiledscripts.moc"
