// The start button, the job runner and the run driver against a recording scripting
// component: refusals, messages, where InDesign is brought forward, the document scripts and
// their parameters, the frames, the version thresholds and the progress window.

#include "indesign/CompiledScripts.h"
#include "tests/placement/RunFixture.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptingRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

using namespace runfixture;

namespace {

// Expected dialog texts, compared whole against what MessageRecorder captured. Each refusal test
// expects exactly one of them and nothing else.
const QString listMessage = QStringLiteral("PDFファイルを設定して下さい。");
const QString bookletMessage =
    QStringLiteral("ブックレット機能はページが4の倍数でなければなりません。");
const QString notRunningMessage = QStringLiteral("InDesign CS3を起動して下さい。");
const QString sizeMessage = QStringLiteral("ドキュメントサイズを入力して下さい。");
const QString doneMessage = QStringLiteral("貼込みが終わりました。");
const QString failedMessage = QStringLiteral("貼込みに失敗しました。");

// Indices into the radio-button array that arrange() builds, in the same order. Data columns store
// them as int.
enum Arrangement { Tanp, Mi, Pe, Tyou };

// Renders recorded parameters as strings so a whole call compares against one QStringList. Integer
// parameters get a '#' prefix (7 becomes "#7"), which sets them apart from text parameters that
// hold digits, such as the leading "4" in documentScript rows.
QStringList texts(const platform::ScriptParameterList &parameters)
{
    QStringList out;
    for (const auto &parameter : parameters)
        out << (platform::isInteger(parameter)
                    ? QStringLiteral("#%1").arg(std::get<std::int32_t>(parameter))
                    : std::get<QString>(parameter));
    return out;
}

// Looks for a visible Window3 among the top-level widgets. Tests use it to confirm that a run,
// including a failed one, leaves no progress window showing.
bool progressWindowOnScreen()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<windows::Window3 *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

// Makes every compiled script reply "true" except versioncheck. The tests control versioncheck
// through m_scripts->version instead.
void succeedEverything(ScriptingRecorder &scripts)
{
    for (const auto &script : indesign::compiledScripts) {
        if (script.name != QLatin1String("versioncheck"))
            scripts.replies[QString(script.name)] = QStringLiteral("true");
    }
}

} // namespace

// init() gives each test a fresh window, message recorder and scripting recorder, and cleanup()
// drops them again. Only the empty file made in initTestCase is shared, and every row points at
// it.
class TestJobRunner : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of an empty file that really exists, so rows added by fill() refer to a file on disk.
    QString m_pdf;
    std::unique_ptr<windows::Window1> m_window;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<ScriptingRecorder> m_scripts;

    // Appends rows 1 to rows, all naming the same file. The number of rows is the page count that
    // checks such as the booklet rule see.
    void fill(int rows)
    {
        for (int i = 1; i <= rows; ++i)
            addRow(*m_window, QStringLiteral("a.pdf"), m_pdf, i, rows);
    }
    // arrangement must be an Arrangement value from 0 to 3, because it indexes this four-element
    // array directly.
    void arrange(int arrangement)
    {
        QRadioButton *buttons[] = {&m_window->tanp(), &m_window->mi(), &m_window->pe(),
                                   &m_window->tyou()};
        choose(*buttons[arrangement]);
    }

private slots:
    // Opening for writing creates the empty file. It stays until m_dir is destroyed with the test
    // object.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pdf = m_dir.filePath(QStringLiteral("a.pdf"));
        QFile file(m_pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    void init()
    {
        m_messages = std::make_unique<MessageRecorder>();
        m_scripts = std::make_unique<ScriptingRecorder>();
        m_window = makeWindow();
    }
    // Teardown runs in the reverse of init's order. flushClosedWindows runs last, so windows the
    // test closed do not linger into the next test's progressWindowOnScreen check.
    void cleanup()
    {
        m_window.reset();
        m_scripts.reset();
        m_messages.reset();
        flushClosedWindows();
    }

    // The empty list is refused even though the scripting target is also reported as not running.
    // The list check therefore comes first, and nothing is sent or run.
    void emptyListIsRefused()
    {
        m_window->x().clear();
        m_scripts->inDesignRunning = false;
        pressStart(*m_window);
        QCOMPARE(m_messages->texts, QStringList{listMessage});
        QVERIFY(m_scripts->events.isEmpty());
        QVERIFY(m_scripts->calls.isEmpty());
    }

    // Under Pe with booklet 1 or 2, the page count must be a multiple of four: 8 and 4 pass, 6 and
    // 5 are refused. Booklet 0 and the other arrangements skip the check, even though the booklet
    // menu still holds a non-zero index.
    void bookletRule_data()
    {
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<int>("booklet");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("refused");
        QTest::newRow("saddle, 8") << int(Pe) << 1 << 8 << false;
        QTest::newRow("saddle, 6") << int(Pe) << 1 << 6 << true;
        QTest::newRow("perfect, 5") << int(Pe) << 2 << 5 << true;
        QTest::newRow("perfect, 4") << int(Pe) << 2 << 4 << false;
        QTest::newRow("no booklet, 6") << int(Pe) << 0 << 6 << false;
        QTest::newRow("spread, saddle left over, 6") << int(Mi) << 1 << 6 << false;
        QTest::newRow("signature, 6") << int(Tyou) << 2 << 6 << false;
    }
    // An accepted list goes on to the event stage, where one event is recorded. This test checks
    // only that the booklet message is absent, not how the run ends.
    void bookletRule()
    {
        QFETCH(int, arrangement);
        QFETCH(int, booklet);
        QFETCH(int, rows);
        QFETCH(bool, refused);
        // The booklet kind is chosen while facing pages are on, then the arrangement changes.
        choose(m_window->pe());
        m_window->PopupMenu3().setCurrentIndex(booklet);
        arrange(arrangement);
        fill(rows);
        pressStart(*m_window);
        if (refused) {
            QCOMPARE(m_messages->texts, QStringList{bookletMessage});
            QVERIFY(m_scripts->events.isEmpty());
            QVERIFY(m_scripts->calls.isEmpty());
        } else {
            QCOMPARE(m_scripts->events.size(), 1);
            QVERIFY(!m_messages->texts.contains(bookletMessage));
        }
    }

    // When the target is not running, the run sends one probe event and shows only the not-running
    // message. The activate script is still called once.
    void inDesignNotRunning()
    {
        fill(1);
        m_window->x().clear();
        m_scripts->inDesignRunning = false;
        pressStart(*m_window);
        QCOMPARE(m_messages->texts, QStringList{notRunningMessage});
        QCOMPARE(m_scripts->scripts(), QStringList{"activate"});
        QCOMPARE(m_scripts->events.size(), 1);
        QCOMPARE(m_scripts->events[0].eventClass(), QStringLiteral("core"));
        QCOMPARE(m_scripts->events[0].eventId(), QStringLiteral("getd"));
        QCOMPARE(m_scripts->events[0].targetSignature(), QStringLiteral("InDn"));
    }

    // A field counts as missing only when its text is empty; a single space passes, as
    // blankWidthIsNotEmpty shows.
    void sizeMissing_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("no width") << ""
                                  << "297";
        QTest::newRow("no height") << "210"
                                   << "";
        QTest::newRow("neither") << ""
                                 << "";
    }
    // A refused size still calls activate twice and never calls versioncheck. IDver keeps its
    // preset "6.0", and no progress window stays open.
    void sizeMissing()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        fill(1);
        m_window->IDver = QStringLiteral("6.0");
        m_window->x().setText(width);
        m_window->y().setText(height);
        pressStart(*m_window);
        QCOMPARE(m_messages->texts, QStringList{sizeMessage});
        QCOMPARE(m_scripts->scripts(), QStringList({"activate", "activate"}));
        QCOMPARE(m_window->IDver, QStringLiteral("6.0"));
        QVERIFY(!progressWindowOnScreen());
    }

    // The placement script's reply decides the final message: "true" gives doneMessage and "false"
    // gives failedMessage.
    void outcome_data()
    {
        QTest::addColumn<QString>("placementReply");
        QTest::addColumn<QString>("message");
        QTest::newRow("placed") << "true" << doneMessage;
        QTest::newRow("not placed") << "false" << failedMessage;
    }
    // IDver is preset to "5.0" but the recorder reports "7.0". After the run IDver is "7.0" and
    // the SCS5 script ran, so the version that versioncheck reports picks the script family. Both
    // rows are placed even when each replies "false". The run always ends with two activate calls
    // and re-enables the start button.
    void outcome()
    {
        QFETCH(QString, placementReply);
        QFETCH(QString, message);
        fill(2);
        succeedEverything(*m_scripts);
        m_scripts->replies[QStringLiteral("SetPDFCenterSCS5")] = placementReply;
        m_scripts->version = QStringLiteral("7.0");
        m_window->IDver = QStringLiteral("5.0");
        pressStart(*m_window);
        QCOMPARE(m_messages->texts, QStringList{message});
        QCOMPARE(m_scripts->scripts(),
                 QStringList({"versioncheck", "makedocuTan", "SetPDFCenterSCS5", "SetPDFCenterSCS5",
                              "activate", "activate"}));
        QCOMPARE(m_window->IDver, QStringLiteral("7.0"));
        QVERIFY(!progressWindowOnScreen());
        QVERIFY(m_window->PushButton4().isEnabled());
    }

    // calls[0] is versioncheck and calls[1] the document script. The field text goes into its
    // second parameter untouched, so " " arrives as a single space instead of being refused as
    // empty.
    void blankWidthIsNotEmpty()
    {
        fill(1);
        succeedEverything(*m_scripts);
        m_window->x().setText(QStringLiteral(" "));
        pressStart(*m_window);
        QCOMPARE(m_scripts->calls[1].script, QStringLiteral("makedocuTan"));
        QCOMPARE(texts(m_scripts->calls[1].parameters)[1], QStringLiteral(" "));
    }

    // Without primed replies, this pins only the route of a Tyou run. versioncheck comes first,
    // any makedocu script must be makedocuTyou, the run ends with two activate calls, and exactly
    // one message appears.
    void signatureRoad()
    {
        choose(m_window->tyou());
        fill(3);
        pressStart(*m_window);
        const QStringList scripts = m_scripts->scripts();
        QCOMPARE(scripts.first(), QStringLiteral("versioncheck"));
        QCOMPARE(scripts.mid(scripts.size() - 2), QStringList({"activate", "activate"}));
        for (const QString &name : scripts)
            QVERIFY2(!name.startsWith(u"makedocu") || name == u"makedocuTyou", qPrintable(name));
        QCOMPARE(m_messages->texts.size(), 1);
        QVERIFY(!progressWindowOnScreen());
    }

    // A start press made while the page list guard is busy is refused without a message and
    // without any script call.
    void startIsIgnoredWhileTheListIsBeingFilled()
    {
        fill(2);
        succeedEverything(*m_scripts);
        m_window->ListBox1().guard().run([&] { pressStart(*m_window); },
                                         PDFAnalyze::PageListGuard::WhenBusy::Refuse);
        QVERIFY(m_messages->texts.isEmpty());
        QVERIFY(m_scripts->calls.isEmpty());
    }

    // Columns and rows must be whole numbers from 1 to 100. Zero, a fraction, empty text and 101
    // each produce the same single message.
    void signatureGridIsCheckedBeforeInDesign_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("rows");
        QTest::newRow("zero columns") << "0"
                                      << "2";
        QTest::newRow("fractional rows") << "2"
                                         << "1.5";
        QTest::newRow("empty columns") << ""
                                       << "2";
        QTest::newRow("too many rows") << "2"
                                       << "101";
    }
    // Unlike the size check, the grid check runs before any event or script, so both recorder
    // lists stay empty.
    void signatureGridIsCheckedBeforeInDesign()
    {
        QFETCH(QString, columns);
        QFETCH(QString, rows);
        choose(m_window->tyou());
        m_window->yoko().setText(columns);
        m_window->tate().setText(rows);
        fill(3);
        pressStart(*m_window);
        QCOMPARE(m_messages->texts,
                 QStringList{QStringLiteral("丁付の横・縦は1から100までの整数を入力して下さい。")});
        QVERIFY(m_scripts->events.isEmpty());
        QVERIFY(m_scripts->calls.isEmpty());
    }

    // The first parameter of every row is "4", matching the four rows that documentScript adds.
    void documentScript_data()
    {
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<int>("booklet");
        QTest::addColumn<int>("binding");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("bleed"); // empty: the bleed is switched off
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("parameters");
        // Single-page parameters are the count, width, 297, −bleed twice, 297 + bleed, width +
        // bleed and bleed. With width 210 and bleed 3 this gives −3, −3, 300, 213, 3.
        QTest::newRow("single") << int(Tanp) << 0 << 0 << "7.0"
                                << "210"
                                << "3"
                                << "makedocuTan"
                                << QStringList{"4", "210", "297", "-3", "-3", "300", "213", "3"};
        QTest::newRow("single, no bleed")
            << int(Tanp) << 0 << 0 << "7.0"
            << "210"
            << ""
            << "makedocuTan" << QStringList{"4", "210", "297", "0", "0", "297", "210", "0"};
        // The width text is passed verbatim as "210.0", while the derived sum is written in
        // shortest form as 213.
        QTest::newRow("single, width 210.0")
            << int(Tanp) << 0 << 0 << "7.0"
            << "210.0"
            << "3"
            << "makedocuTan" << QStringList{"4", "210.0", "297", "-3", "-3", "300", "213", "3"};
        QTest::newRow("single, bleed 2.5")
            << int(Tanp) << 0 << 0 << "7.0"
            << "210"
            << "2.5"
            << "makedocuTan"
            << QStringList{"4", "210", "297", "-2.5", "-2.5", "299.5", "212.5", "2.5"};
        // An unreadable width passes through as text but counts as 0 in the sum: 0 + 3 = 3.
        QTest::newRow("single, width not a number")
            << int(Tanp) << 0 << 0 << "7.0"
            << "abc"
            << "3"
            << "makedocuTan" << QStringList{"4", "abc", "297", "-3", "-3", "300", "3", "3"};
        // 1e400 overflows a double, so the derived width + bleed comes out as inf, while the text
        // itself passes unchanged.
        QTest::newRow("single, huge width")
            << int(Tanp) << 0 << 0 << "7.0"
            << "1e400"
            << "3"
            << "makedocuTan" << QStringList{"4", "1e400", "297", "-3", "-3", "300", "inf", "3"};
        // Spread parameters double the width before adding the bleed, 2 × 210 + 3 = 423. The
        // eighth value is the binding menu index.
        QTest::newRow("spread 7.0, right")
            << int(Mi) << 0 << 1 << "7.0"
            << "210"
            << "3"
            << "makedocumihiCS3"
            << QStringList{"4", "210", "297", "-3", "-3", "300", "423", "1", "3"};
        // Version 4.01 picks makedocumihiCS3 and 4.0 picks makedocumihi, so the cut lies above
        // 4.0. An empty version counts as old, and with the bleed off the width sum is 420.
        QTest::newRow("spread 4.01")
            << int(Mi) << 0 << 0 << "4.01"
            << "210"
            << "3"
            << "makedocumihiCS3"
            << QStringList{"4", "210", "297", "-3", "-3", "300", "423", "0", "3"};
        QTest::newRow("spread 4.0")
            << int(Mi) << 0 << 0 << "4.0"
            << "210"
            << "3"
            << "makedocumihi" << QStringList{"4", "210", "297", "-3", "-3", "300", "423", "0", "3"};
        QTest::newRow("spread, no version")
            << int(Mi) << 0 << 0 << ""
            << "210"
            << ""
            << "makedocumihi" << QStringList{"4", "210", "297", "0", "0", "297", "420", "0", "0"};
        // Booklet document scripts take only the count, width, 297, binding index and bleed. The
        // saddle kind at 4.0 gets the older script, and the perfect kind at 4.01 gets the CS3 one.
        QTest::newRow("saddle 4.0")
            << int(Pe) << 1 << 1 << "4.0"
            << "210"
            << "3"
            << "makedocubooklet" << QStringList{"4", "210", "297", "1", "3"};
        QTest::newRow("perfect 4.01")
            << int(Pe) << 2 << 0 << "4.01"
            << "210"
            << "3"
            << "makedocubookletCS3" << QStringList{"4", "210", "297", "0", "3"};
        QTest::newRow("facing") << int(Pe) << 0 << 1 << "4.0"
                                << "210"
                                << ""
                                << "makedocupage" << QStringList{"4", "210", "297", "1", "0"};
    }
    // No replies are primed, so the document script fails. That makes calls[1] the last script
    // before the two closing activate calls.
    void documentScript()
    {
        QFETCH(int, arrangement);
        QFETCH(int, booklet);
        QFETCH(int, binding);
        QFETCH(QString, version);
        QFETCH(QString, width);
        QFETCH(QString, bleed);
        QFETCH(QString, script);
        QFETCH(QStringList, parameters);
        choose(m_window->pe());
        m_window->PopupMenu3().setCurrentIndex(booklet);
        m_window->PopupMenu2().setCurrentIndex(binding);
        arrange(arrangement);
        // An empty bleed column means pressing the off button, not leaving the field empty.
        if (bleed.isEmpty())
            choose(m_window->off());
        else
            setTextQuietly(m_window->nuri(), bleed);
        m_window->x().setText(width);
        m_scripts->version = version;
        fill(4);
        // The document is refused: only the document script runs.
        pressStart(*m_window);
        // The four calls are versioncheck, the document script and two activate calls.
        QCOMPARE(m_scripts->calls.size(), 4);
        QCOMPARE(m_scripts->calls[1].script, script);
        QCOMPARE(texts(m_scripts->calls[1].parameters), parameters);
        QCOMPARE(m_messages->texts, QStringList{failedMessage});
        QVERIFY(!progressWindowOnScreen());
    }

    // Left binding puts page 1 alone, then alternates left and right. Right binding pairs pages
    // from 1: an even count ends on a lone page, and an odd count ends on a plain left box.
    void frames_data()
    {
        QTest::addColumn<int>("binding");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("boxes"); // L lone, l left, r right
        QTest::newRow("left, 4") << 0 << 4 << QStringList{"L", "l", "r", "l"};
        QTest::newRow("right, 4") << 1 << 4 << QStringList{"l", "r", "l", "L"};
        QTest::newRow("right, 5") << 1 << 5 << QStringList{"l", "r", "l", "r", "l"};
        QTest::newRow("left, 1") << 0 << 1 << QStringList{"L"};
        QTest::newRow("right, 1") << 1 << 1 << QStringList{"l"};
    }
    // calls[1] is the document script, and calls[2] to calls[1 + pages] are the frames. Each
    // frame's parameters are the page number as an integer, then the box for its slot. The
    // placement script runs right after the last frame.
    void frames()
    {
        QFETCH(int, binding);
        QFETCH(int, pages);
        QFETCH(QStringList, boxes);
        // The second and fourth values run 0–213 for a lone page, −3–210 for a left page and
        // 210–423 for a right page. A pair shares the edge at 210, and bleed 3 is added only on
        // outer edges.
        const QHash<QString, QStringList> box{{"L", {"-3", "0", "300", "213"}},
                                              {"l", {"-3", "-3", "300", "210"}},
                                              {"r", {"-3", "210", "300", "423"}}};
        choose(m_window->pe());
        m_window->PopupMenu2().setCurrentIndex(binding);
        fill(pages);
        succeedEverything(*m_scripts);
        pressStart(*m_window);
        QCOMPARE(m_scripts->calls[1].script, QStringLiteral("makedocupage"));
        for (int page = 1; page <= pages; ++page) {
            const ScriptingRecorder::Call &call = m_scripts->calls[1 + page];
            QCOMPARE(call.script, QStringLiteral("makerectangle"));
            QCOMPARE(texts(call.parameters),
                     QStringList{QStringLiteral("#%1").arg(page)} + box[boxes[page - 1]]);
        }
        QCOMPARE(m_scripts->calls[2 + pages].script, QStringLiteral("SetPDFCenterCS5"));
        QCOMPARE(m_messages->texts, QStringList{doneMessage});
    }

    // The third frame reply "nope" stops the run at once. Five of the eight frames are never made,
    // no placement script runs, and the run still ends with two activate calls and the failure
    // message.
    void framesStopAtTheFirstFailure()
    {
        choose(m_window->pe());
        fill(8);
        succeedEverything(*m_scripts);
        m_scripts->queuedReplies[QStringLiteral("makerectangle")] = {"true", "true", "nope"};
        pressStart(*m_window);
        QCOMPARE(m_scripts->scripts(),
                 QStringList({"versioncheck", "makedocupage", "makerectangle", "makerectangle",
                              "makerectangle", "activate", "activate"}));
        QCOMPARE(m_messages->texts, QStringList{failedMessage});
        QVERIFY(!progressWindowOnScreen());
    }

    // With no primed replies the document script fails, so no makerectangle call follows.
    void facingDocumentRefusedMakesNoFrames()
    {
        choose(m_window->pe());
        fill(2);
        pressStart(*m_window);
        QCOMPARE(m_scripts->scripts(),
                 QStringList({"versioncheck", "makedocupage", "activate", "activate"}));
    }

    // 7, 7.0 and 8.0.2 pick the SCS5 family. 6.9, empty text and non-numeric text fall back to the
    // older scripts.
    void scriptFamily_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("script");
        QTest::newRow("6.9") << "6.9"
                             << "SetPDFCenterS";
        QTest::newRow("7.0") << "7.0"
                             << "SetPDFCenterSCS5";
        QTest::newRow("7") << "7"
                           << "SetPDFCenterSCS5";
        QTest::newRow("8.0.2") << "8.0.2"
                               << "SetPDFCenterSCS5";
        QTest::newRow("empty") << ""
                               << "SetPDFCenterS";
        QTest::newRow("not a number") << "CS5"
                                      << "SetPDFCenterS";
    }
    // calls[2] is the first placement script, after versioncheck and the document script. IDver
    // takes the reported text as is, even when it is not a number.
    void scriptFamily()
    {
        QFETCH(QString, version);
        QFETCH(QString, script);
        fill(1);
        succeedEverything(*m_scripts);
        m_scripts->version = version;
        pressStart(*m_window);
        QCOMPARE(m_scripts->calls[2].script, script);
        QCOMPARE(m_window->IDver, version);
    }

    void runValueTexts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<QStringList>("tail"); // parameters after position, path and page
        // Free placement unless the gutter is tried; crop "0", bleed 3, offsets 0.
        QTest::newRow("scale not a number")
            << "scaleX"
            << "abc" << int(Tanp) << QStringList{"0", "0", "abc", "100", "3", "3"};
        // An unreadable offset counts as 0, which leaves just the bleed of 3.
        QTest::newRow("offset not a number")
            << "offsetX"
            << "abc" << int(Tanp) << QStringList{"0", "0", "100", "100", "3", "3"};
        // Offsets are sent with the bleed added: 2.5 + 3 = 5.5.
        QTest::newRow("offset 2.5")
            << "offsetX"
            << "2.5" << int(Tanp) << QStringList{"0", "0", "100", "100", "5.5", "3"};
        // An unreadable bleed counts as 0, so both offsets stay 0.
        QTest::newRow("bleed not a number")
            << "nuri"
            << "abc" << int(Tanp) << QStringList{"0", "0", "100", "100", "0", "0"};
        // The bleed is cut to a whole number before it is added, so 3.9 gives 3.
        QTest::newRow("bleed 3.9")
            << "nuri"
            << "3.9" << int(Tanp) << QStringList{"0", "0", "100", "100", "3", "3"};
        // 1e30 saturates at the largest 32-bit int instead of wrapping.
        QTest::newRow("huge bleed")
            << "nuri"
            << "1e30" << int(Tanp)
            << QStringList{"0", "0", "100", "100", "2147483647", "2147483647"};
        // An empty or unreadable gutter reads as 0, and the free shift here is 0 − 3 = −3. The
        // gutter row has one more parameter than the single-page rows.
        QTest::newRow("gutter empty")
            << "nodo"
            << "" << int(Pe) << QStringList{"0", "0", "100", "100", "3", "3", "-3"};
        QTest::newRow("gutter not a number")
            << "nodo"
            << "x5" << int(Pe) << QStringList{"0", "0", "100", "100", "3", "3", "-3"};
    }
    // Under Pe, a makerectangle call comes between the document script and the placement call, so
    // the placement call sits at index 3 instead of 2.
    void runValueTexts()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, arrangement);
        QFETCH(QStringList, tail);
        arrange(arrangement);
        // Free placement: every button released.
        m_window->center().click();
        // The field is found by object name, so each field column must match a child widget's
        // objectName.
        setTextQuietly(*m_window->qtWindow().findChild<windows::TextField *>(field), text);
        fill(1);
        succeedEverything(*m_scripts);
        pressStart(*m_window);
        const ScriptingRecorder::Call &call = m_scripts->calls.at(arrangement == Pe ? 3 : 2);
        QCOMPARE(texts(call.parameters).mid(3), tail);
    }

    // The values are those of truncating 100/total × done in floating point. 100/97 × 97 lands
    // just under 100, so 97 of 97 shows 99, while 12 of 12 reaches 100.
    void shintyoku_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("1 of 3") << 1 << 3 << 33 << "1/3";
        QTest::newRow("3 of 12") << 3 << 12 << 25 << "3/12";
        QTest::newRow("97 of 97") << 97 << 97 << 99 << "97/97";
        QTest::newRow("12 of 12") << 12 << 12 << 100 << "12/12";
    }
    // shintyoku returns false here. The progress window it opens is closed at the end so it does
    // not carry into the next row.
    void shintyoku()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(int, value);
        QFETCH(QString, label);
        QVERIFY(!m_window->shintyoku(done, total));
        QCOMPARE(Window3().ProgressBar1().value(), value);
        QCOMPARE(Window3().PageNum().text(), label);
        Window3().close();
    }

    void progressWindowStartsAfreshEveryRun()
    {
        fill(3);
        succeedEverything(*m_scripts);
        pressStart(*m_window);
        // Disposes of the first run's closed window, so Window3() below can only find the window
        // the second run opened.
        flushClosedWindows();
        // Making the document script fail stops the second run before any row reaches the progress
        // window.
        m_scripts->replies[QStringLiteral("makedocuTan")] = QStringLiteral("false");
        pressStart(*m_window);
        // The second run failed at its document: a fresh window that showed no row.
        QCOMPARE(Window3().ProgressBar1().value(), 0);
        QCOMPARE(Window3().PageNum().text(), QString());
        Window3().close();
    }
};

// These tests build widgets, so they need the full QApplication that QTEST_MAIN provides.
QTEST_MAIN(TestJobRunner)
#include "tst_jobrunner.moc"
