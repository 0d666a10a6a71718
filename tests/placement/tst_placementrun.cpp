// Whole jobs against the InDesign stand-in: every arrangement but the signature road, each
// compared call by call with a journal kept under tests/data/journals. In the journals the
// folder of the test's PDF files reads @DIR@.
//
// PQ_WRITE_JOURNALS=1 writes the journals anew instead of comparing; read every line of a
// new journal before keeping it.

#include "tests/placement/RunFixture.h"
#include "tests/support/MinimalPdf.h"
#include "tests/support/Recorders.h"
#include "tests/support/StandinProcess.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace runfixture;

namespace {

// setUp uses an Arrangement value as the index into its three arrangement radio buttons, in this
// order.
enum Arrangement { Tanp, Mi, Pe };
// Mode indexes setUp's three mode buttons, but Free lies past their end, so setUp must branch on
// it before indexing; Center needs no click at all.
enum Mode { Center, Fit, Pfit, Free };

// One table row: ints are widget indices, and the strings are typed into line edits as a user
// would, so scale "80" reaches the window as text.
struct Job {
    QString version;
    int arrangement = Tanp;
    int booklet = 0;
    int binding = 0;
    int mode = Center;
    int crop = 0;
    bool transparent = false;
    QString scale = QStringLiteral("100");
    QString offsetX = QStringLiteral("0");
    QString offsetY = QStringLiteral("0");
    QString gutter = QStringLiteral("0");
    bool bleed = true; // false: switched off by "不要"
    QStringList rows;  // "a3" is page 3 of a.pdf, "-" a blank page
};

// Only the version and the two fields that choose the pass are set; every other field keeps its
// default: centred, no crop, transparent off, scale 100, zero offsets and gutter, bleed on and no
// rows.
Job makeJob(const QString &version, int arrangement = Tanp, int booklet = 0)
{
    Job job;
    job.version = version;
    job.arrangement = arrangement;
    job.booklet = booklet;
    return job;
}

// PQ_TEST_DATA has to name the test data folder; when it is unset the path starts at the
// filesystem root, and opening the journal fails with QVERIFY2 printing the file name.
QString journalFolder()
{
    return qEnvironmentVariable("PQ_TEST_DATA") + QStringLiteral("/journals/");
}

} // namespace

// Needed so Job can travel through QTest::addColumn and QFETCH, which carry it in a QVariant.
Q_DECLARE_METATYPE(Job)

class TestPlacementRun : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    void setUp(windows::Window1 &window, const Job &job)
    {
        QRadioButton *arrangements[] = {&window.tanp(), &window.mi(), &window.pe()};
        // pe is chosen before the two menus are set and the job's own arrangement only afterwards,
        // so the menu indices are always applied in the same window state whatever arrangement the
        // row asks for.
        choose(window.pe());
        window.PopupMenu3().setCurrentIndex(job.booklet);
        window.PopupMenu2().setCurrentIndex(job.binding);
        choose(*arrangements[job.arrangement]);
        QPushButton *modes[] = {&window.center(), &window.fit(), &window.Pfit()};
        if (job.mode == Free)
            window.center().click(); // releases the centre button
        else if (job.mode != Center)
            modes[job.mode]->click();
        setCrop(window, job.crop);
        window.PDFbackground().setChecked(job.transparent);
        window.scaleX().setText(job.scale);
        window.scaleY().setText(job.scale);
        window.offsetX().setText(job.offsetX);
        window.offsetY().setText(job.offsetY);
        window.nodo().setText(job.gutter);
        if (!job.bleed)
            choose(window.off());
        // A "-" row adds a blank row; any other row splits after its first character, so "b3"
        // becomes addRow with b.pdf in the temporary folder, page 3 and a declared count of 4,
        // matching the files written in initTestCase. File names can therefore be one letter only.
        for (const QString &row : job.rows) {
            if (row == u"-") {
                addBlank(window);
                continue;
            }
            const QString name = row.left(1) + QStringLiteral(".pdf");
            addRow(window, name, m_dir.filePath(name), row.mid(1).toInt(), 4);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Both files get four pages, so every page a row names, 1 to 4, exists in its file.
        QVERIFY(writeMinimalPdf(m_dir.filePath(QStringLiteral("a.pdf")), 4));
        QVERIFY(writeMinimalPdf(m_dir.filePath(QStringLiteral("b.pdf")), 4));
    }
    // Runs after every row, so windows closed by one job do not linger into the next.
    void cleanup() { flushClosedWindows(); }

    void job_data()
    {
        QTest::addColumn<Job>("job");
        QTest::addColumn<QString>("journal");
        // eight lists every page of both files in order, enough for the booklet runs; withBlank
        // puts a blank row second.
        const QStringList eight{"a1", "a2", "a3", "a4", "b1", "b2", "b3", "b4"};
        const QStringList withBlank{"a1", "-", "a3", "b1", "b2"};

        Job single = makeJob(QStringLiteral("7.0"));
        single.rows = {"a1", "a2", "b1"};
        single.crop = 1;
        single.transparent = true;
        single.scale = QStringLiteral("80");
        QTest::newRow("single page") << single << "single-page.jsonl";

        Job spread = makeJob(QStringLiteral("5.0"), Mi);
        spread.binding = 1;
        spread.mode = Free;
        spread.offsetX = QStringLiteral("2");
        spread.offsetY = QStringLiteral("-1");
        spread.rows = {"a1", "a2", "a3", "a4"};
        QTest::newRow("spread") << spread << "spread.jsonl";

        Job facingLeft = makeJob(QStringLiteral("7.0"), Pe);
        facingLeft.mode = Fit;
        facingLeft.gutter = QStringLiteral("5");
        facingLeft.rows = withBlank;
        QTest::newRow("facing pages, left") << facingLeft << "facing-left.jsonl";

        Job facingRight = makeJob(QStringLiteral("6.0"), Pe);
        facingRight.binding = 1;
        facingRight.gutter = QStringLiteral("5");
        facingRight.rows = withBlank;
        QTest::newRow("facing pages, right") << facingRight << "facing-right.jsonl";

        Job facingNoBleed = makeJob(QStringLiteral("7.0"), Pe);
        facingNoBleed.bleed = false;
        facingNoBleed.mode = Free;
        facingNoBleed.offsetX = QStringLiteral("2");
        facingNoBleed.offsetY = QStringLiteral("-1");
        facingNoBleed.gutter = QStringLiteral("5");
        facingNoBleed.rows = {"a1", "a2", "b1"};
        QTest::newRow("facing pages, no bleed") << facingNoBleed << "facing-no-bleed.jsonl";

        Job saddle = makeJob(QStringLiteral("7.0"), Pe, 1);
        saddle.mode = Pfit;
        saddle.gutter = QStringLiteral("4");
        saddle.crop = 6;
        saddle.rows = eight;
        QTest::newRow("saddle stitch") << saddle << "saddle-stitch.jsonl";

        // Document pages 3 and 8 receive the blank rows 2 and 5: nothing is placed on them,
        // and the blank last page makes the run a success.
        Job saddleBlank = makeJob(QStringLiteral("6.0"), Pe, 1);
        saddleBlank.binding = 1;
        saddleBlank.gutter = QStringLiteral("5");
        saddleBlank.rows = {"a1", "-", "a3", "a4", "-", "b2", "b3", "b4"};
        QTest::newRow("saddle stitch, blank pages") << saddleBlank << "saddle-stitch-blank.jsonl";

        Job perfect = makeJob(QStringLiteral("4.0"), Pe, 2);
        perfect.binding = 1;
        perfect.mode = Free;
        perfect.gutter = QStringLiteral("5");
        perfect.crop = 2;
        perfect.rows = eight;
        QTest::newRow("perfect binding") << perfect << "perfect-binding.jsonl";
    }
    void job()
    {
        QFETCH(Job, job);
        QFETCH(QString, journal);
        // The reported version decides which script names the run sends, so it is part of what
        // each golden journal records.
        StandinProcess standin({QStringLiteral("--version"), job.version});
        QVERIFY(standin.start());
        MessageRecorder messages;
        auto window = makeWindow();
        setUp(*window, job);

        pressStart(*window);

        QCOMPARE(messages.texts, QStringList{QStringLiteral("貼込みが終わりました。")});
        QStringList lines = standin.journalLines();
        // The temporary folder differs from run to run, so its path is replaced before comparing
        // or writing.
        for (QString &line : lines)
            line.replace(m_dir.path(), QStringLiteral("@DIR@"));
        QFile golden(journalFolder() + journal);
        // In writing mode the golden file is overwritten and the row skipped, so nothing is
        // compared against what was just written.
        if (qEnvironmentVariableIsSet("PQ_WRITE_JOURNALS")) {
            QVERIFY(golden.open(QIODevice::WriteOnly));
            golden.write((lines.join(u'\n') + u'\n').toUtf8());
            QSKIP("journal written");
        }
        QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
        QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n');
        // The written file ends in a newline, which split turns into a trailing empty entry;
        // dropping it keeps the counts equal.
        if (expected.last().isEmpty())
            expected.removeLast();
        // Comparing line by line first reports the earliest differing call; the size check
        // afterwards catches calls missing or added at the end.
        for (int i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines[i], expected[i]);
        QCOMPARE(lines.size(), expected.size());
    }
};

// QTEST_MAIN builds a full QApplication, which the placement window needs.
QTEST_MAIN(TestPlacementRun)
#include "tst_placementrun.moc"
