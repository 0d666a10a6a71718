/*
 * Drives PagePlacementEngine against FakeSource, which holds the page list and settings in plain
 * values, while a ScriptingRecorder made in each test captures every placement call and its
 * parameters. run() reads the run values once, then walks the rows. It reports progress before
 * each row, and mode, crop, binding and gutter changes made there take effect from that row on.
 * Tests therefore alter FakeSource from onProgress to probe what reaches the run mid-way. The
 * cases cover script naming, the reply that decides the result, blank and missing files, booklet
 * order and page sides, and a list shortened during the run.
 */
#include "placement/PagePlacementEngine.h"
#include "placement/PlacementMode.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptingRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using placement::PlacementPass;
using placement::ScriptFamily;
using platform::ScriptParameterList;

// Registers the two enums so QFETCH can carry them through data columns.
Q_DECLARE_METATYPE(placement::PlacementPass)
Q_DECLARE_METATYPE(placement::ScriptFamily)

namespace {

// A row whose file name equals this text is a blank page. It calls no script and its path is never
// checked, but it still counts toward progress and the result.
const QString blank = QStringLiteral("白ページ");

// A page list and job settings held in plain values; the test changes them between rows
// through onProgress, as an operator would while the run hands control to the event loop.
class FakeSource final : public placement::PlacementSource {
public:
    // Returned whole by runValues(). Changes made after the engine's one read never reach the run.
    placement::PlacementRunValues values;
    QList<QStringList> rows; // EntryNumber, FileName, FilePath, PageInFile
    // Per-row settings that stay live during a run. Tests change them from onProgress to see from
    // which row they apply.
    std::int32_t mode = placement::PlaceCenter;
    QString crop = QStringLiteral("0");
    std::int32_t binding = 0;
    QString gutter = QStringLiteral("0");
    // Every progress(done, total) call, in order. Tests count these even when no script runs.
    QList<QPair<int, int>> progressCalls;
    // Bumped through const_cast because runValues() is const. It lets a test assert the engine
    // reads the run values once.
    int runValueReads = 0;
    // Called after each progress call is recorded, so changes made here land just before that row
    // is placed.
    std::function<void(int done)> onProgress;

    placement::PlacementRunValues runValues() const override
    {
        ++const_cast<FakeSource *>(this)->runValueReads;
        return values;
    }
    // An index or column out of range returns empty text, so a list shortened mid-run reads as
    // rows with an empty path.
    QString cell(std::int32_t listIndex, int column) const override
    {
        if (listIndex < 0 || listIndex >= rows.size() || column < 0 ||
            column >= rows[listIndex].size())
            return {};
        return rows[listIndex][column];
    }
    std::int32_t listCount() const override { return std::int32_t(rows.size()); }
    std::int32_t placementMode() const override { return mode; }
    QString pdfCrop() const override { return crop; }
    std::int32_t bindingIndex() const override { return binding; }
    QString gutterText() const override { return gutter; }
    void progress(std::int32_t done, std::int32_t total) override
    {
        progressCalls.append({done, total});
        if (onProgress)
            onProgress(done);
    }
};

// Shared defaults: bleed 3, scale 100 by 90, offsets 5 and −2. These distinct values let a test
// tell each parameter's slot apart in the recorded call.
placement::PlacementRunValues baseValues(PlacementPass pass, int rowCount, int bookletIndex = 0)
{
    placement::PlacementRunValues values;
    values.transparentFlag = QStringLiteral("0");
    values.bleed = 3;
    values.scaleX = QStringLiteral("100");
    values.scaleY = QStringLiteral("90");
    values.offsetX = QStringLiteral("5");
    values.offsetY = QStringLiteral("-2");
    values.rowCount = rowCount;
    values.pass = pass;
    values.bookletIndex = bookletIndex;
    return values;
}

// Same rendering as in the job runner tests: integers as "#n", text unchanged.
QString integerText(const platform::ScriptParameter &parameter)
{
    return platform::isInteger(parameter)
               ? QStringLiteral("#%1").arg(std::get<std::int32_t>(parameter))
               : std::get<QString>(parameter);
}

QStringList texts(const ScriptParameterList &parameters)
{
    QStringList out;
    for (const auto &parameter : parameters)
        out << integerText(parameter);
    return out;
}

} // namespace

class TestPagePlacementEngine : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Indexed 1 to 8 to match row numbers; slot 0 stays empty.
    QString m_files[9];

    // Row i gets entry number 0001 and up, name f<i>.pdf, the real path m_files[i] and page "1".
    // count must not exceed 8.
    void addRows(FakeSource &source, int count)
    {
        for (int i = 1; i <= count; ++i)
            source.rows.append({QString::asprintf("%04d", i), QStringLiteral("f%1.pdf").arg(i),
                                m_files[i], QStringLiteral("1")});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (int i = 1; i <= 8; ++i) {
            m_files[i] = m_dir.filePath(QStringLiteral("f%1.pdf").arg(i));
            QFile file(m_files[i]);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    // Mode 0 to 3 picks Center, Fit, Pfit or no infix. Only the single-page pass adds S, and the
    // CS5 family appends CS5. Centre sends crop, flag and both scales, fit sends crop and flag,
    // and free adds both offsets. Passes other than single-page append the gutter shift: 5 − 3/2 =
    // 3.5 for centre, 5 for fit, 5 − 3 = 2 for free.
    void scriptAndParameters_data()
    {
        QTest::addColumn<ScriptFamily>("family");
        QTest::addColumn<PlacementPass>("pass");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("tail"); // the parameters after position, path and page

        const auto pre = ScriptFamily::PreCS5Scripts;
        const auto cs5 = ScriptFamily::CS5Scripts;
        const auto single = PlacementPass::SinglePage;
        const auto facing = PlacementPass::FacingPage;
        const auto booklet = PlacementPass::Booklet;
        const QStringList center{"2", "0", "100", "90"};
        const QStringList fit{"2", "0"};
        const QStringList free{"2", "0", "100", "90", "5", "-2"};
        QTest::newRow("single centre") << pre << single << 0 << "SetPDFCenterS" << center;
        QTest::newRow("single fit") << pre << single << 1 << "SetPDFFitS" << fit;
        QTest::newRow("single pfit") << pre << single << 2 << "SetPDFPfitS" << fit;
        QTest::newRow("single free") << pre << single << 3 << "SetPDFS" << free;
        QTest::newRow("single centre CS5") << cs5 << single << 0 << "SetPDFCenterSCS5" << center;
        QTest::newRow("single fit CS5") << cs5 << single << 1 << "SetPDFFitSCS5" << fit;
        QTest::newRow("single pfit CS5") << cs5 << single << 2 << "SetPDFPfitSCS5" << fit;
        QTest::newRow("single free CS5") << cs5 << single << 3 << "SetPDFSCS5" << free;
        // Page 1, left binding: a right-hand page on the facing-page pass, gutter 5, bleed 3.
        QTest::newRow("facing centre")
            << pre << facing << 0 << "SetPDFCenter" << center + QStringList{"3.5"};
        // Fit and Pfit send the gutter text itself on a right-hand page, with no bleed taken off.
        QTest::newRow("facing fit") << pre << facing << 1 << "SetPDFFit" << fit + QStringList{"5"};
        QTest::newRow("facing pfit")
            << pre << facing << 2 << "SetPDFPfit" << fit + QStringList{"5"};
        QTest::newRow("facing free") << pre << facing << 3 << "SetPDF" << free + QStringList{"2"};
        QTest::newRow("facing centre CS5")
            << cs5 << facing << 0 << "SetPDFCenterCS5" << center + QStringList{"3.5"};
        QTest::newRow("facing fit CS5")
            << cs5 << facing << 1 << "SetPDFFitCS5" << fit + QStringList{"5"};
        QTest::newRow("facing pfit CS5")
            << cs5 << facing << 2 << "SetPDFPfitCS5" << fit + QStringList{"5"};
        QTest::newRow("facing free CS5")
            << cs5 << facing << 3 << "SetPDFCS5" << free + QStringList{"2"};
        // Page 1, left binding: a left-hand page on the booklet pass.
        QTest::newRow("booklet centre")
            << pre << booklet << 0 << "SetPDFCenter" << center + QStringList{"-3.5"};
        // On this left-hand page the centre and fit shifts are negated, and free subtracts the
        // bleed there: −(5 − 3) = −2.
        QTest::newRow("booklet fit")
            << pre << booklet << 1 << "SetPDFFit" << fit + QStringList{"-5"};
        QTest::newRow("booklet free CS5")
            << cs5 << booklet << 3 << "SetPDFCS5" << free + QStringList{"-2"};
    }
    void scriptAndParameters()
    {
        QFETCH(ScriptFamily, family);
        QFETCH(PlacementPass, pass);
        QFETCH(int, mode);
        QFETCH(QString, script);
        QFETCH(QStringList, tail);

        ScriptingRecorder scripts;
        scripts.replies[script] = QStringLiteral("true");
        FakeSource source;
        // Four rows so that a booklet is whole; the first document page is the one compared.
        source.values = baseValues(pass, 4, 1);
        source.mode = mode;
        source.crop = QStringLiteral("2");
        source.gutter = QStringLiteral("5");
        addRows(source, 4);

        QVERIFY(placement::PagePlacementEngine(family, source).run());
        // Settings never change during the run, so each of the four rows calls the same script.
        QCOMPARE(scripts.calls.size(), 4);
        QCOMPARE(scripts.calls[0].script, script);
        // The booklet pass places row 4 first, as bookletOrderAndSides shows, and the other passes
        // place row 1 first.
        const QString firstRow = pass == PlacementPass::Booklet ? m_files[4] : m_files[1];
        QCOMPARE(texts(scripts.calls[0].parameters), QStringList({"#1", firstRow, "1"}) + tail);
    }

    void modeOutsideTheFourCallsNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("-1") << -1;
        QTest::newRow("4") << 4;
    }
    // An unknown mode makes run() return false with no script call. Progress is still reported
    // once for each of the two rows.
    void modeOutsideTheFourCallsNothing()
    {
        QFETCH(int, mode);
        ScriptingRecorder scripts;
        FakeSource source;
        source.values = baseValues(PlacementPass::FacingPage, 2);
        source.mode = mode;
        addRows(source, 2);
        QVERIFY(!placement::PagePlacementEngine(ScriptFamily::PreCS5Scripts, source).run());
        QVERIFY(scripts.calls.isEmpty());
        QCOMPARE(source.progressCalls.size(), 2);
    }

    // Only the final reply counts. A failure mid-run is forgotten if the last row answers exactly
    // "true", letter case matters, and an empty reply is a failure. A blank last row calls no
    // script, yet turns two failures into a true result.
    void lastReplyDecides_data()
    {
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<bool>("blankLast");
        QTest::addColumn<bool>("result");
        QTest::newRow("true other true") << QStringList{"true", "nope", "true"} << false << true;
        QTest::newRow("true true other") << QStringList{"true", "true", "false"} << false << false;
        QTest::newRow("empty last") << QStringList{"true", "true", ""} << false << false;
        QTest::newRow("case counts") << QStringList{"true", "true", "True"} << false << false;
        QTest::newRow("blank after failures") << QStringList{"false", "false"} << true << true;
    }
    void lastReplyDecides()
    {
        QFETCH(QStringList, replies);
        QFETCH(bool, blankLast);
        QFETCH(bool, result);
        ScriptingRecorder scripts;
        scripts.queuedReplies[QStringLiteral("SetPDFCenterS")] = replies;
        FakeSource source;
        // The blank row is appended after the scripted rows, so the number of calls still equals
        // the number of replies.
        addRows(source, int(replies.size()));
        if (blankLast)
            source.rows.append({QStringLiteral("0009"), blank, QString(), QString()});
        source.values = baseValues(PlacementPass::SinglePage, int(source.rows.size()));
        QCOMPARE(placement::PagePlacementEngine(ScriptFamily::PreCS5Scripts, source).run(), result);
        QCOMPARE(scripts.calls.size(), replies.size());
    }

    // An empty list returns false with no script, no progress and no message.
    void emptyListPlacesNothing()
    {
        ScriptingRecorder scripts;
        MessageRecorder messages;
        FakeSource source;
        source.values = baseValues(PlacementPass::SinglePage, 0);
        QVERIFY(!placement::PagePlacementEngine(ScriptFamily::CS5Scripts, source).run());
        QVERIFY(scripts.calls.isEmpty());
        QVERIFY(source.progressCalls.isEmpty());
        QVERIFY(messages.texts.isEmpty());
    }

    void blankRowsOnly()
    {
        ScriptingRecorder scripts;
        FakeSource source;
        // A blank page counts by its name alone, whatever its path holds.
        source.rows = {{"0001", blank, "", ""}, {"0002", blank, "/no/such/file.pdf", "1"}};
        source.values = baseValues(PlacementPass::FacingPage, 2);
        // An all-blank list succeeds without any call, yet progress counts both rows as (1,2) and
        // (2,2).
        QVERIFY(placement::PagePlacementEngine(ScriptFamily::PreCS5Scripts, source).run());
        QVERIFY(scripts.calls.isEmpty());
        QCOMPARE(source.progressCalls, (QList<QPair<int, int>>{{1, 2}, {2, 2}}));
    }

    void missingFileStopsTheRun_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("deleted") << "/no/such/folder/gone.pdf";
        QTest::newRow("empty") << "";
        // Treated as missing, even though a file with this name exists in the temporary folder.
        QTest::newRow("relative") << "f3.pdf";
    }
    // Row 3 is broken. Rows 1 and 2 are placed, progress reaches (3,5), and the run stops with the
    // missing-file message, so rows 4 and 5 are never tried.
    void missingFileStopsTheRun()
    {
        QFETCH(QString, path);
        ScriptingRecorder scripts;
        scripts.replies[QStringLiteral("SetPDFFitS")] = QStringLiteral("true");
        MessageRecorder messages;
        FakeSource source;
        source.mode = placement::PlaceFit;
        addRows(source, 5);
        source.rows[2][2] = path;
        source.values = baseValues(PlacementPass::SinglePage, 5);
        QVERIFY(!placement::PagePlacementEngine(ScriptFamily::PreCS5Scripts, source).run());
        QCOMPARE(scripts.calls.size(), 2);
        QCOMPARE(source.progressCalls.last(), qMakePair(3, 5));
        QCOMPARE(messages.texts,
                 QStringList{QStringLiteral("ファイルが見つかりません。\r作業を中止します。")});
    }

    void bookletOrderAndSides_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("binding");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("shifts");
        // Centre, gutter 5, bleed 3: 3.5 on right-hand pages, -3.5 on left-hand pages.
        const QStringList leftFirst{"-3.5", "3.5", "-3.5", "3.5", "-3.5", "3.5", "-3.5", "3.5"};
        // Saddle order pairs the last page with the first, 8 1 2 7 and then 6 3 4 5. Perfect order
        // fills each group of four as 4 1 2 3. Left binding starts on a left-hand page and right
        // binding on a right-hand one.
        const QStringList rightFirst{"3.5", "-3.5", "3.5", "-3.5", "3.5", "-3.5", "3.5", "-3.5"};
        QTest::newRow("saddle left") << 1 << 0 << QList<int>{8, 1, 2, 7, 6, 3, 4, 5} << leftFirst;
        QTest::newRow("saddle right") << 1 << 1 << QList<int>{8, 1, 2, 7, 6, 3, 4, 5} << rightFirst;
        QTest::newRow("perfect left") << 2 << 0 << QList<int>{4, 1, 2, 3, 8, 5, 6, 7} << leftFirst;
        QTest::newRow("perfect right")
            << 2 << 1 << QList<int>{4, 1, 2, 3, 8, 5, 6, 7} << rightFirst;
    }
    // The position parameter counts 1 to 8 in placement order while the path follows the booklet
    // order. Progress is reported in placement order too.
    void bookletOrderAndSides()
    {
        QFETCH(int, kind);
        QFETCH(int, binding);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, shifts);
        ScriptingRecorder scripts;
        scripts.replies[QStringLiteral("SetPDFCenterCS5")] = QStringLiteral("true");
        FakeSource source;
        source.binding = binding;
        source.gutter = QStringLiteral("5");
        addRows(source, 8);
        source.values = baseValues(PlacementPass::Booklet, 8, kind);
        QVERIFY(placement::PagePlacementEngine(ScriptFamily::CS5Scripts, source).run());
        QCOMPARE(scripts.calls.size(), 8);
        for (int p = 0; p < 8; ++p) {
            const QStringList parameters = texts(scripts.calls[p].parameters);
            QCOMPARE(parameters[0], QStringLiteral("#%1").arg(p + 1));
            QCOMPARE(parameters[1], m_files[rows[p]]);
            QCOMPARE(parameters.last(), shifts[p]);
            QCOMPARE(source.progressCalls[p], qMakePair(p + 1, 8));
        }
    }

    void runValuesAreReadOnce()
    {
        ScriptingRecorder scripts;
        scripts.replies[QStringLiteral("SetPDFS")] = QStringLiteral("true");
        FakeSource source;
        source.mode = placement::PlaceFree;
        addRows(source, 3);
        source.values = baseValues(PlacementPass::SinglePage, 3);
        // Changes made at row 2 reach neither row 3 nor the row count. Three calls still happen,
        // and row 3 still gets 100, 90, 5 and −2.
        source.onProgress = [&source](int done) {
            if (done == 2) {
                source.values.scaleX = QStringLiteral("50");
                source.values.offsetX = QStringLiteral("99");
                source.values.rowCount = 1;
            }
        };
        QVERIFY(placement::PagePlacementEngine(ScriptFamily::PreCS5Scripts, source).run());
        QCOMPARE(source.runValueReads, 1);
        QCOMPARE(scripts.calls.size(), 3);
        QCOMPARE(texts(scripts.calls[2].parameters).mid(5), QStringList({"100", "90", "5", "-2"}));
    }

    void rowSettingsApplyFromTheNextRow()
    {
        ScriptingRecorder scripts;
        FakeSource source;
        addRows(source, 3);
        source.gutter = QStringLiteral("5");
        source.values = baseValues(PlacementPass::FacingPage, 3);
        // progress(3) comes before row 3 is placed, so row 3 already uses Fit with crop 4. Right
        // binding makes page 3 a left-hand page, so the gutter "7.0" becomes "-7".
        source.onProgress = [&source](int done) {
            if (done == 3) {
                source.mode = placement::PlaceFit;
                source.crop = QStringLiteral("4");
                source.binding = 1;
                source.gutter = QStringLiteral("7.0");
            }
        };
        // No replies are primed, so the result is ignored and only the recorded calls are checked.
        [[maybe_unused]] const bool placed =
            placement::PagePlacementEngine(ScriptFamily::PreCS5Scripts, source).run();
        QCOMPARE(scripts.scripts(), QStringList({"SetPDFCenter", "SetPDFCenter", "SetPDFFit"}));
        // Right binding: page 3 is a left-hand page.
        QCOMPARE(texts(scripts.calls[2].parameters),
                 QStringList({"#3", m_files[3], "1", "4", "0", "-7"}));
    }

    void listShortenedDuringTheRun_data()
    {
        QTest::addColumn<PlacementPass>("pass");
        QTest::addColumn<int>("keep");
        QTest::addColumn<int>("calls");
        QTest::newRow("single, cleared") << PlacementPass::SinglePage << 0 << 1;
        QTest::newRow("facing, two kept") << PlacementPass::FacingPage << 2 << 2;
        // The booklet pass reads from its copy, made before the first row.
        QTest::newRow("booklet, cleared") << PlacementPass::Booklet << 0 << 4;
    }
    void listShortenedDuringTheRun()
    {
        QFETCH(PlacementPass, pass);
        QFETCH(int, keep);
        QFETCH(int, calls);
        ScriptingRecorder scripts;
        MessageRecorder messages;
        FakeSource source;
        addRows(source, 4);
        source.values = baseValues(pass, 4, 1);
        // At row 2 the list shrinks. Keep 0 leaves row 2 with an empty path, which stops the run
        // after one call. Keep 2 lets row 2 through but stops at row 3 with the missing-file
        // message. The booklet pass still places all four rows from its copy.
        source.onProgress = [&source, keep](int done) {
            if (done == 2)
                source.rows = source.rows.mid(0, keep);
        };
        const bool placed = placement::PagePlacementEngine(ScriptFamily::CS5Scripts, source).run();
        QCOMPARE(scripts.calls.size(), calls);
        if (pass == PlacementPass::Booklet) {
            QVERIFY(messages.texts.isEmpty());
        } else {
            QVERIFY(!placed);
            QCOMPARE(messages.texts, QStringList{placement::missingFileMessage});
        }
    }
};

// Only a fake source and recorders are involved, so no widgets are needed.
QTEST_GUILESS_MAIN(TestPagePlacementEngine)
#include "tst_pageplacementengine.moc"
