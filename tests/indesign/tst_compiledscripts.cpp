// The call functions with the recording scripting component: ids, names, parameter order and
// types, and the reply handed back as the script gave it.

#include "indesign/CompiledScripts.h"
#include "tests/support/ScriptingRecorder.h"

#include <QTest>
#include <QThread>
#include <QTimer>

using indesign::ScriptParameterList;
using ScriptFunction = QString (*)(const ScriptParameterList &);
Q_DECLARE_METATYPE(ScriptFunction)

class TestCompiledScripts : public QObject {
    Q_OBJECT

private slots:
    void eachFunctionRunsItsScript_data()
    {
        QTest::addColumn<ScriptFunction>("function");
        QTest::addColumn<int>("id");
        const auto row = [](const char *name, ScriptFunction function, int id) {
            QTest::newRow(name) << function << id;
        };
        row("makedocubooklet", indesign::makedocubooklet, 169);
        row("makedocubookletCS3", indesign::makedocubookletCS3, 170);
        row("makedocumihi", indesign::makedocumihi, 171);
        row("makedocumihiCS3", indesign::makedocumihiCS3, 172);
        row("makedocupage", indesign::makedocupage, 173);
        row("makedocuTan", indesign::makedocuTan, 174);
        row("makedocuTyou", indesign::makedocuTyou, 175);
        row("makerectangle", indesign::makerectangle, 176);
        row("SetPDF", indesign::SetPDF, 177);
        row("SetPDFCenter", indesign::SetPDFCenter, 178);
        row("SetPDFCenterCS5", indesign::SetPDFCenterCS5, 179);
        row("SetPDFCenterS", indesign::SetPDFCenterS, 180);
        row("SetPDFCenterSCS5", indesign::SetPDFCenterSCS5, 181);
        row("SetPDFCS5", indesign::SetPDFCS5, 182);
        row("SetPDFFit", indesign::SetPDFFit, 183);
        row("SetPDFFitCS5", indesign::SetPDFFitCS5, 184);
        row("SetPDFFitS", indesign::SetPDFFitS, 185);
        row("SetPDFFitSCS5", indesign::SetPDFFitSCS5, 186);
        row("SetPDFPfit", indesign::SetPDFPfit, 187);
        row("SetPDFPfitCS5", indesign::SetPDFPfitCS5, 188);
        row("SetPDFPfitS", indesign::SetPDFPfitS, 189);
        row("SetPDFPfitSCS5", indesign::SetPDFPfitSCS5, 190);
        row("SetPDFS", indesign::SetPDFS, 191);
        row("SetPDFSCS5", indesign::SetPDFSCS5, 192);
        row("setPDFtyou", indesign::setPDFtyou, 193);
        row("setPDFtyouCS5", indesign::setPDFtyouCS5, 194);
        row("versioncheck", indesign::versioncheck, 195);
    }

    void eachFunctionRunsItsScript()
    {
        QFETCH(ScriptFunction, function);
        QFETCH(int, id);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        ScriptingRecorder recorder;
        recorder.replies.insert(name, QStringLiteral("reply of ") + name);

        QCOMPARE(function({7, QStringLiteral("x")}), QStringLiteral("reply of ") + name);
        QCOMPARE(recorder.calls.size(), 1);
        QCOMPARE(recorder.calls.first().resourceId, id);
        QCOMPARE(recorder.calls.first().script, name);

        const auto entry =
            std::find_if(indesign::compiledScripts.begin(), indesign::compiledScripts.end(),
                         [id](const auto &script) { return script.resourceId == id; });
        QVERIFY(entry != indesign::compiledScripts.end());
        QCOMPARE(QString(entry->name), name);
    }

    void activateRunsScript168AndAnswersNothing()
    {
        ScriptingRecorder recorder;
        recorder.replies.insert(QStringLiteral("activate"), QStringLiteral("ignored"));
        indesign::activate({});
        indesign::activate({QStringLiteral("front")});
        QCOMPARE(recorder.calls.size(), 2);
        QCOMPARE(recorder.calls.at(0).resourceId, 168);
        QCOMPARE(recorder.calls.at(0).script, QStringLiteral("activate"));
        QVERIFY(recorder.calls.at(0).parameters.isEmpty());
        QCOMPARE(recorder.calls.at(1).parameters, ScriptParameterList{QStringLiteral("front")});
    }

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
        QVERIFY(!platform::isInteger(sent.at(1)));
        QCOMPARE(std::get<std::int32_t>(sent.at(2)), std::numeric_limits<std::int32_t>::min());
        QCOMPARE(std::get<std::int32_t>(sent.at(3)), std::numeric_limits<std::int32_t>::max());
    }

    void emptyListRunsWithoutParameters()
    {
        ScriptingRecorder recorder;
        recorder.version = QStringLiteral("6.0");
        QCOMPARE(indesign::versioncheck({}), QStringLiteral("6.0"));
        QVERIFY(recorder.calls.first().parameters.isEmpty());
    }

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
        QTimer::singleShot(0, this, [&ran] { ran = true; });
        // Past the event-loop hand-over's own rate limit, so the first parameter yields.
        QThread::msleep(10);
        [[maybe_unused]] const QString reply = indesign::makerectangle({1});
        QVERIFY(ran);
    }
};

QTEST_GUILESS_MAIN(TestCompiledScripts)
#include "tst_compiledscripts.moc"
