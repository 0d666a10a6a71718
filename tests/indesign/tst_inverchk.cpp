// The InDesign probe: its event, and its messages for what InDesign answers.

#include "indesign/InDesignVersion.h"
#include "indesign/InVerChk.h"
#include "platform/LocalSocketScripting.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptingRecorder.h"
#include "tests/support/StandinProcess.h"

#include <QTest>

namespace {
// The expected message when nothing answers the version query, including when the recorder reports
// InDesign as not running.
const QString notRunning = QStringLiteral("InDesign CS3以降を起動して下さい。");
// The expected message for any reply that is not a version of at least 5, whether empty,
// non-numeric or just below 5.
const QString tooOld = QStringLiteral("InDesign書類の扱いはInDesign CS3以降でなければなりません。");
} // namespace

class TestInVerChk : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        platform::setScriptingComponent(std::make_unique<platform::LocalSocketScripting>());
    }
    // Clearing the component keeps one test's scripting setup from reaching the next.
    void cleanup() { platform::setScriptingComponent(nullptr); }

    void versionQueryIsGetDataOfVersToInDn()
    {
        const platform::AppleEvent event = indesign::InDesignVersionQuery();
        QCOMPARE(event.eventClass(), QStringLiteral("core"));
        QCOMPARE(event.eventId(), QStringLiteral("getd"));
        QCOMPARE(event.targetSignature(), QStringLiteral("InDn"));
        QCOMPARE(event.parameters().size(), 1);
        // "----" is the Apple Event key of the direct parameter, here the property "vers" of the
        // target "InDn".
        QCOMPARE(event.parameters().value(QStringLiteral("----")).property, QStringLiteral("vers"));
    }

    void withTheRealStandin_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("messages");
        // No process is started, so nothing listens and only the not-running message appears.
        QTest::newRow("no listener") << false << "" << QStringList{notRunning};
        QTest::newRow("4.9") << true << "4.9" << QStringList{tooOld};
        QTest::newRow("5.0") << true << "5.0" << QStringList{};
        QTest::newRow("5") << true << "5" << QStringList{};
        QTest::newRow("7.0.4") << true << "7.0.4" << QStringList{};
        QTest::newRow("empty") << true << "" << QStringList{tooOld};
        QTest::newRow("abc") << true << "abc" << QStringList{tooOld};
        // 4.99999 must not be rounded up to 5, so it still counts as too old.
        QTest::newRow("4.99999") << true << "4.99999" << QStringList{tooOld};
    }

    void withTheRealStandin()
    {
        QFETCH(bool, running);
        QFETCH(QString, version);
        QFETCH(QStringList, messages);
        // The version comes from the command line, and the StandinProcess replies with it as
        // given; empty and non-numeric replies are tested this way too.
        StandinProcess standin({QStringLiteral("--version"), version});
        if (running)
            QVERIFY(standin.start());
        MessageRecorder recorder;

        PDFAnalyze::InVerChk();

        QCOMPARE(recorder.texts, messages);
        if (running) {
            const QStringList journal = standin.journalLines();
            // Each probe sends exactly one event, and the journal records the reply the
            // StandinProcess gave.
            QCOMPARE(journal.size(), 1);
            QCOMPARE(journal.first(), QStringLiteral(R"({"event":"getd","target":"InDn",)"
                                                     R"("property":"vers","reply":"%1"})")
                                          .arg(version));
        }
    }

    void notRunningShowsOnlyTheFirstMessage()
    {
        ScriptingRecorder scripting;
        scripting.inDesignRunning = false;
        scripting.version = QStringLiteral("1.0");
        MessageRecorder messages;
        PDFAnalyze::InVerChk();
        QCOMPARE(messages.texts, QStringList{notRunning});
        // Even when InDesign is reported as not running the query event is still sent once, but no
        // script call follows.
        QCOMPARE(scripting.events.size(), 1);
        QVERIFY(scripting.calls.isEmpty());
    }

    // A new-enough version produces no message, and the probe never runs a script.
    void runsNoScript()
    {
        ScriptingRecorder scripting;
        scripting.version = QStringLiteral("7.0");
        MessageRecorder messages;
        PDFAnalyze::InVerChk();
        QVERIFY(messages.texts.isEmpty());
        QVERIFY(scripting.calls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestInVerChk)
#include "tst_inverchk.moc"
