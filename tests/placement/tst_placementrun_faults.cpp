// Placement jobs that go wrong, against the InDesign stand-in: a file gone from the list, a
// document or frame script that fails, placements that fail, InDesign versions at the
// thresholds, the stand-in dying mid-run, a second press of the start button and changes to
// the settings and the list while a job runs.

#include "placement/PagePlacementEngine.h"
#include "platform/MessageBox.h"
#include "tests/placement/RunFixture.h"
#include "tests/support/MinimalPdf.h"
#include "tests/support/Recorders.h"
#include "tests/support/StandinProcess.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace runfixture;

namespace {

// The texts a finished and a failed run end with; most tests expect exactly one of them as the
// last message.
const QString doneMessage = QStringLiteral("貼込みが終わりました。");
const QString failedMessage = QStringLiteral("貼込みに失敗しました。");

// Notes every message with what the progress window shows meanwhile.
class ProgressSnapshotBox final : public platform::MessageBox {
public:
    // Three parallel lists with one entry per message shown, appended together in show.
    QStringList texts;
    QStringList progressTexts;
    QList<bool> progressVisible;

    // Besides the text, records whether any Window3 is visible at that moment and its PageNum
    // text, so a test can tell at which row the run stood; with none visible the entry is false
    // with an empty count, and with several the last one found wins.
    void show(const QString &text) override
    {
        texts.append(text);
        bool visible = false;
        QString count;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<windows::Window3 *>(widget);
                window && window->isVisible()) {
                visible = true;
                count = window->PageNum().text();
            }
        }
        progressVisible.append(visible);
        progressTexts.append(count);
    }
};

class ProgressSnapshotScope {
public:
    // Ownership of the box passes to setMessageBox; the scope keeps only a raw pointer to read the
    // records through operator->.
    ProgressSnapshotScope()
    {
        auto box = std::make_unique<ProgressSnapshotBox>();
        m_box = box.get();
        platform::setMessageBox(std::move(box));
    }
    // Installs nullptr when the scope ends, so this box stops receiving messages.
    ~ProgressSnapshotScope() { platform::setMessageBox(nullptr); }
    ProgressSnapshotScope(const ProgressSnapshotScope &) = delete;
    ProgressSnapshotScope &operator=(const ProgressSnapshotScope &) = delete;
    ProgressSnapshotBox *operator->() const { return m_box; }

private:
    ProgressSnapshotBox *m_box = nullptr;
};

// One name per journal entry, in order: entries with an "event" key read "event", others their
// "script" value, giving lists such as event, versioncheck, makedocuTan, SetPDFCenterSCS5.
QStringList scriptsOf(const StandinProcess &standin)
{
    QStringList names;
    for (const QJsonObject &entry : standin.journal())
        names.append(entry.contains(u"event") ? QStringLiteral("event")
                                              : entry.value(u"script").toString());
    return names;
}

// The params array of every journal entry for one script, in call order; events and other scripts
// are skipped.
QList<QJsonArray> paramsOf(const StandinProcess &standin, const QString &script)
{
    QList<QJsonArray> lists;
    for (const QJsonObject &entry : standin.journal()) {
        if (entry.value(u"script").toString() == script)
            lists.append(entry.value(u"params").toArray());
    }
    return lists;
}

// Every placement script these tests meet starts with SetPDF: SetPDFCenterS, SetPDFCenterSCS5,
// SetPDFFitSCS5 and SetPDFSCS5.
bool isPlacement(const platform::ScriptRequest &request)
{
    return request.resourceName.startsWith(u"SetPDF");
}

// True while any progress window still shows; the tests expect it closed once a run has ended,
// even after a fault.
bool progressWindowOnScreen()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<windows::Window3 *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

// Runs action from the event loop while the job hands control to it after the current call.
void duringTheNextYield(const std::function<void()> &action)
{
    // A zero timeout queues the action instead of running it inside the script hook; the sleep
    // lets the job's next yield come due, so the action lands after the current placement and
    // before the next, which is why the mid-run changes below take effect from row 3.
    QTimer::singleShot(0, action);
    // The job hands control over at most every few milliseconds.
    QThread::msleep(6);
}

} // namespace

// Each test starts its own StandinProcess and window and drives a whole run with pressStart, then
// reads the messages and the journal of script calls.
class TestPlacementRunFaults : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the four-page a.pdf written once in initTestCase and shared by every test.
    QString m_pdf;

    void fill(windows::Window1 &window, int rows)
    {
        // Page numbers cycle 1, 2, 3, 4, 1, and so on; with rows = 6 the pages are 1, 2, 3, 4, 1,
        // 2, always inside a.pdf's four pages.
        for (int i = 1; i <= rows; ++i)
            addRow(window, QStringLiteral("a.pdf"), m_pdf, (i - 1) % 4 + 1, 4);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pdf = m_dir.filePath(QStringLiteral("a.pdf"));
        QVERIFY(writeMinimalPdf(m_pdf, 4));
    }
    void cleanup() { flushClosedWindows(); }

    void missingFileAtRow3Of5()
    {
        StandinProcess standin;
        QVERIFY(standin.start());
        ProgressSnapshotScope messages;
        auto window = makeWindow();
        const QString gone = m_dir.filePath(QStringLiteral("gone.pdf"));
        // The file exists when its row is added and is removed only afterwards, so the list
        // accepts it and the run meets the gap only at row 3.
        QVERIFY(writeMinimalPdf(gone, 1));
        fill(*window, 2);
        addRow(*window, QStringLiteral("gone.pdf"), gone, 1, 1);
        fill(*window, 2);
        QVERIFY(QFile::remove(gone));

        pressStart(*window);

        QCOMPARE(messages->texts, QStringList({placement::missingFileMessage, failedMessage}));
        QCOMPARE(messages->texts[0],
                 QStringLiteral("ファイルが見つかりません。\r作業を中止します。"));
        QCOMPARE(messages->progressVisible, QList<bool>({true, false}));
        QCOMPARE(messages->progressTexts[0], QStringLiteral("3/5"));
        // Rows 1 and 2 are placed and nothing after; the two activate entries close every run in
        // these journals, failed or not.
        QCOMPARE(scriptsOf(standin),
                 QStringList({"event", "versioncheck", "makedocuTan", "SetPDFCenterSCS5",
                              "SetPDFCenterSCS5", "activate", "activate"}));
    }

    // --reply makes the named script return the given text; a capitalised or padded true is
    // expected to count as refusal just as false and an empty reply do.
    void documentRefused_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("arrangement"); // 0 single, 1 spread, 2 facing, 3 booklet
        QTest::addColumn<QString>("script");
        QTest::newRow("single, false") << "makedocuTan=false" << 0 << "makedocuTan";
        QTest::newRow("spread, empty") << "makedocumihiCS3=" << 1 << "makedocumihiCS3";
        QTest::newRow("facing, True") << "makedocupage=True" << 2 << "makedocupage";
        QTest::newRow("booklet, padded") << "makedocubookletCS3=true " << 3 << "makedocubookletCS3";
    }
    // A refused document ends the run at once: only the failure message, shown with no progress
    // window, and no frame or placement scripts.
    void documentRefused()
    {
        QFETCH(QString, rule);
        QFETCH(int, arrangement);
        QFETCH(QString, script);
        StandinProcess standin({QStringLiteral("--reply"), rule});
        QVERIFY(standin.start());
        ProgressSnapshotScope messages;
        auto window = makeWindow();
        choose(window->pe());
        // Arrangements 2 and 3 choose the same button; only the menu index, 1 for 3 and 0
        // otherwise, tells them apart.
        window->PopupMenu3().setCurrentIndex(arrangement == 3 ? 1 : 0);
        QRadioButton *buttons[] = {&window->tanp(), &window->mi(), &window->pe(), &window->pe()};
        choose(*buttons[arrangement]);
        fill(*window, 4);

        pressStart(*window);

        QCOMPARE(messages->texts, QStringList{failedMessage});
        QCOMPARE(messages->progressVisible, QList<bool>{false});
        QCOMPARE(scriptsOf(standin),
                 QStringList({"event", "versioncheck", script, "activate", "activate"}));
    }

    void frameRefusedAtPage3Of8()
    {
        // The @3 rule makes only the third makerectangle call return nope.
        StandinProcess standin({QStringLiteral("--reply"), QStringLiteral("makerectangle@3=nope")});
        QVERIFY(standin.start());
        ProgressSnapshotScope messages;
        auto window = makeWindow();
        choose(window->pe());
        fill(*window, 8);

        pressStart(*window);

        QCOMPARE(messages->texts, QStringList{failedMessage});
        QCOMPARE(messages->progressVisible, QList<bool>{false});
        // The run stops at the refused frame: three makerectangle calls and no placement at all.
        QCOMPARE(scriptsOf(standin),
                 QStringList({"event", "versioncheck", "makedocupage", "makerectangle",
                              "makerectangle", "makerectangle", "activate", "activate"}));
        // The first parameter of that last call is its page number, 3.
        QCOMPARE(paramsOf(standin, QStringLiteral("makerectangle")).last().first().toInt(), 3);
    }

    void placementReplies_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("message");
        // A failed placement does not stop the run, since all four are sent either way; the rows
        // expect a failure on the second of four still to end done, while one on the fourth ends
        // failed.
        QTest::newRow("second of four fails") << "SetPDFCenterSCS5@2=false" << doneMessage;
        QTest::newRow("last of four fails") << "SetPDFCenterSCS5@4=false" << failedMessage;
        QTest::newRow("every one fails") << "SetPDFCenterSCS5=false" << failedMessage;
    }
    void placementReplies()
    {
        QFETCH(QString, rule);
        QFETCH(QString, message);
        StandinProcess standin({QStringLiteral("--reply"), rule});
        QVERIFY(standin.start());
        MessageRecorder messages;
        auto window = makeWindow();
        fill(*window, 4);
        pressStart(*window);
        QCOMPARE(messages.texts, QStringList{message});
        QCOMPARE(paramsOf(standin, QStringLiteral("SetPDFCenterSCS5")).size(), 4);
    }

    void placementOutsideTheFile()
    {
        // Page 9 of a four-page file: InDesign refuses it, the run goes on and fails at its end.
        StandinProcess standin;
        QVERIFY(standin.start());
        MessageRecorder messages;
        auto window = makeWindow();
        fill(*window, 1);
        addRow(*window, QStringLiteral("a.pdf"), m_pdf, 9, 4);
        pressStart(*window);
        QCOMPARE(messages.texts, QStringList{failedMessage});
        // Journal entry 4 is the second placement, after the event, versioncheck, the document and
        // row 1.
        QCOMPARE(standin.journal()[4].value(u"reply").toString(), QStringLiteral("false"));
    }

    void versionThresholds_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("spread");
        QTest::addColumn<QStringList>("scripts");
        // 6.9 and 7.0 straddle the switch of the single-page placement script, 4.0 and 4.01 that
        // of the spread document script, and an empty version is expected to pick the same scripts
        // as 4.0.
        QTest::newRow("6.9") << "6.9" << false << QStringList{"makedocuTan", "SetPDFCenterS"};
        QTest::newRow("7.0") << "7.0" << false << QStringList{"makedocuTan", "SetPDFCenterSCS5"};
        QTest::newRow("4.0") << "4.0" << true << QStringList{"makedocumihi", "SetPDFCenterS"};
        QTest::newRow("4.01") << "4.01" << true << QStringList{"makedocumihiCS3", "SetPDFCenterS"};
        QTest::newRow("empty") << "" << true << QStringList{"makedocumihi", "SetPDFCenterS"};
    }
    void versionThresholds()
    {
        QFETCH(QString, version);
        QFETCH(bool, spread);
        QFETCH(QStringList, scripts);
        StandinProcess standin({QStringLiteral("--version"), version});
        QVERIFY(standin.start());
        MessageRecorder messages;
        auto window = makeWindow();
        if (spread)
            choose(window->mi());
        fill(*window, 1);
        pressStart(*window);
        // mid(2, 2) skips the event and versioncheck and keeps the document script and the first
        // placement script.
        QCOMPARE(scriptsOf(standin).mid(2, 2), scripts);
        // The window keeps the version text as reported, empty included.
        QCOMPARE(window->IDver, version);
        QCOMPARE(messages.texts, QStringList{doneMessage});
    }

    void tooManyPages()
    {
        // More pages than the document takes: the document is refused and nothing is placed.
        StandinProcess standin;
        QVERIFY(standin.start());
        MessageRecorder messages;
        auto window = makeWindow();
        // fill keeps every page within a.pdf, so only the row count is at fault.
        fill(*window, 10'000);
        pressStart(*window);
        QCOMPARE(messages.texts, QStringList{failedMessage});
        QCOMPARE(scriptsOf(standin),
                 QStringList({"event", "versioncheck", "makedocuTan", "activate", "activate"}));
        // The row count reaches the document script as text in its first parameter.
        QCOMPARE(paramsOf(standin, QStringLiteral("makedocuTan"))[0][0].toString(),
                 QStringLiteral("10000"));
    }

    void inDesignGoneBeforeTheJob()
    {
        StandinProcess standin;
        QVERIFY(standin.start());
        standin.kill(); // leaves its socket behind
        MessageRecorder messages;
        auto window = makeWindow();
        fill(*window, 2);
        pressStart(*window);
        // The run ends with just the message naming InDesign CS3 and no failure message after it.
        QCOMPARE(messages.texts, QStringList{QStringLiteral("InDesign CS3を起動して下さい。")});
    }

    void standinDiesMidRun_data()
    {
        QTest::addColumn<bool>("booklet");
        QTest::newRow("single page") << false;
        QTest::newRow("saddle stitch") << true;
    }
    void standinDiesMidRun()
    {
        QFETCH(bool, booklet);
        StandinProcess standin;
        QVERIFY(standin.start());
        MessageRecorder messages;
        ForwardingScope scripting;
        int placements = 0;
        // Kills the StandinProcess just before the third placement is sent, so only two placements
        // reach the journal.
        scripting->beforeScript = [&](const platform::ScriptRequest &request) {
            if (isPlacement(request) && ++placements == 3)
                standin.kill();
        };
        auto window = makeWindow();
        if (booklet) {
            choose(window->pe());
            window->PopupMenu3().setCurrentIndex(1);
        }
        fill(*window, 8);
        QElapsedTimer clock;
        clock.start();

        pressStart(*window);

        // The run must give up within ten seconds, so each call after the kill has to fail without
        // a long wait.
        QVERIFY(clock.elapsed() < 10'000);
        QCOMPARE(messages.texts, QStringList{failedMessage});
        // The hook still sees all eight placements: the run keeps requesting each remaining row
        // and reports failure only at its end.
        QCOMPARE(placements, 8);
        QVERIFY(!progressWindowOnScreen());
        const QStringList journal = scriptsOf(standin);
        QCOMPARE(journal.size(), 5); // the event, versioncheck, the document, two placements
        QVERIFY(journal.last().startsWith(u"SetPDF"));
    }

    void secondPressDuringARunIsIgnored()
    {
        StandinProcess standin;
        QVERIFY(standin.start());
        MessageRecorder messages;
        ForwardingScope scripting;
        auto window = makeWindow();
        int placements = 0;
        int pressesDuringTheRun = 0;
        // At the second placement a press of start is queued for the job's next yield.
        scripting->beforeScript = [&](const platform::ScriptRequest &request) {
            if (isPlacement(request) && ++placements == 2) {
                duringTheNextYield([&] {
                    ++pressesDuringTheRun;
                    pressStart(*window);
                });
            }
        };
        fill(*window, 4);

        pressStart(*window);

        // The queued press did run mid-job, yet the journal holds one document and four
        // placements, so it started nothing.
        QCOMPARE(pressesDuringTheRun, 1);
        QCOMPARE(messages.texts, QStringList{doneMessage});
        QCOMPARE(scriptsOf(standin),
                 QStringList({"event", "versioncheck", "makedocuTan", "SetPDFCenterSCS5",
                              "SetPDFCenterSCS5", "SetPDFCenterSCS5", "SetPDFCenterSCS5",
                              "activate", "activate"}));

        // Once the job has ended the button starts the next one.
        scripting->beforeScript = {};
        pressStart(*window);
        QCOMPARE(messages.texts, QStringList({doneMessage, doneMessage}));
        // A second document in the journal shows the later press ran a whole new job.
        QCOMPARE(paramsOf(standin, QStringLiteral("makedocuTan")).size(), 2);
    }

    // keep is how many rows remain after the second placement; placed is how many placement
    // requests the hook then sees.
    void listChangedDuringARun_data()
    {
        QTest::addColumn<bool>("booklet");
        QTest::addColumn<int>("keep");
        QTest::addColumn<int>("placed");
        QTest::addColumn<QStringList>("messageTexts");
        QTest::newRow("single page, cleared")
            << false << 0 << 2 << QStringList{placement::missingFileMessage, failedMessage};
        // With three rows kept, row 3 is still placed and the run then finds row 4 gone, ending as
        // with a deleted file.
        QTest::newRow("single page, three kept")
            << false << 3 << 3 << QStringList{placement::missingFileMessage, failedMessage};
        // The booklet places from the copy it took before its first page.
        QTest::newRow("saddle stitch, cleared") << true << 0 << 8 << QStringList{doneMessage};
    }
    void listChangedDuringARun()
    {
        QFETCH(bool, booklet);
        QFETCH(int, keep);
        QFETCH(int, placed);
        QFETCH(QStringList, messageTexts);
        StandinProcess standin;
        QVERIFY(standin.start());
        MessageRecorder messages;
        ForwardingScope scripting;
        auto window = makeWindow();
        int placements = 0;
        // At the second placement, rows are removed from the end until keep remain, taking effect
        // before the next placement.
        scripting->beforeScript = [&](const platform::ScriptRequest &request) {
            if (isPlacement(request) && ++placements == 2) {
                duringTheNextYield([&] {
                    windows::PageListBox &list = window->ListBox1();
                    while (list.listCount() > keep)
                        list.removeRow(list.listCount() - 1);
                });
            }
        };
        if (booklet) {
            choose(window->pe());
            window->PopupMenu3().setCurrentIndex(1);
        }
        fill(*window, 8);

        pressStart(*window);

        QCOMPARE(window->ListBox1().listCount(), keep);
        QCOMPARE(placements, placed);
        QCOMPARE(messages.texts, messageTexts);
        QVERIFY(!progressWindowOnScreen());
    }

    // Changes scale, offset, background, bleed, crop and more after the second placement, then
    // checks what the four free placements carried.
    void settingsChangedDuringARun()
    {
        StandinProcess standin;
        QVERIFY(standin.start());
        MessageRecorder messages;
        ForwardingScope scripting;
        auto window = makeWindow();
        window->center().click(); // free placement
        window->offsetX().setText(QStringLiteral("2"));
        int placements = 0;
        scripting->beforeScript = [&](const platform::ScriptRequest &request) {
            if (isPlacement(request) && ++placements == 2) {
                duringTheNextYield([&] {
                    window->scaleX().setText(QStringLiteral("50"));
                    window->offsetX().setText(QStringLiteral("9"));
                    window->PDFbackground().setChecked(true);
                    window->off().click();
                    setCrop(*window, 3);
                    window->x().clear();
                });
            }
        };
        fill(*window, 4);

        pressStart(*window);

        QCOMPARE(messages.texts, QStringList{doneMessage});
        // Free placement under the default version sends SetPDFSCS5, once per row.
        const QList<QJsonArray> calls = paramsOf(standin, QStringLiteral("SetPDFSCS5"));
        QCOMPARE(calls.size(), 4);
        for (int row = 0; row < 4; ++row) {
            const QJsonArray &parameters = calls[row];
            // The crop choice is read at every row; the rest stays as the run found it.
            QCOMPARE(parameters[3].toString(), row < 2 ? QStringLiteral("0") : QStringLiteral("3"));
            // Indices 4, 5, 7 and 8 hold the same values in all four calls, so whatever those
            // carry keeps its start-of-run value despite the mid-run changes.
            QCOMPARE(parameters[4].toString(), QStringLiteral("0"));
            QCOMPARE(parameters[5].toString(), QStringLiteral("100"));
            QCOMPARE(parameters[7].toString(), QStringLiteral("5"));
            QCOMPARE(parameters[8].toString(), QStringLiteral("3"));
        }
    }

    // Unlike most settings above, the placement mode is read per row: after a mid-run click, rows
    // 3 and 4 use the Fit script.
    void placementModeChangedDuringARun()
    {
        StandinProcess standin;
        QVERIFY(standin.start());
        MessageRecorder messages;
        ForwardingScope scripting;
        auto window = makeWindow();
        int placements = 0;
        scripting->beforeScript = [&](const platform::ScriptRequest &request) {
            if (isPlacement(request) && ++placements == 2)
                duringTheNextYield([&] { window->fit().click(); });
        };
        fill(*window, 4);
        pressStart(*window);
        // mid(3, 4) skips the event, versioncheck and document entries and keeps the four
        // placements.
        QCOMPARE(scriptsOf(standin).mid(3, 4), QStringList({"SetPDFCenterSCS5", "SetPDFCenterSCS5",
                                                            "SetPDFFitSCS5", "SetPDFFitSCS5"}));
        QCOMPARE(messages.texts, QStringList{doneMessage});
    }
};

QTEST_MAIN(TestPlacementRunFaults)
#include "tst_placementrun_faults.moc"
