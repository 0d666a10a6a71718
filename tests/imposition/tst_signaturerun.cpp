// The signature run of the main window against the real stand-in, compared with its journal
// call by call, and the refusals that keep a job from reaching InDesign.

#include "imposition/GridSize.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "platform/LocalSocketScripting.h"
#include "platform/ScriptingComponent.h"
#include "tests/support/MinimalPdf.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/Recorders.h"
#include "tests/support/StandinProcess.h"
#include "tests/support/Window1TestAccess.h"
#include "widgets/TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using windows::Window1TestAccess;

using LayoutTable = std::vector<std::int32_t>;

// The refusal text for a layout table above the size limit; recorded messages are compared against
// it word for word.
const QString tableTooLargeMessage =
    QStringLiteral("丁付の面数が多すぎます。ページ数か横・縦の数を減らして下さい。");
// The column-1 text addBlankRow writes; such a row holds a table entry but gets no placement call.
const QString blankPageMarker = QStringLiteral("白ページ");
// Page count of the generated PDF, written by addPages into column 4 of every row.
constexpr int fixturePages = 20;

// A layout table written side by side: sides separated by ";", grid rows by "/", the
// positions of a row by blanks, first row first.
LayoutTable parseTable(const QString &text)
{
    // Both separators become blanks, so "1 3/5 0; 4 2/0 0" flattens to 1, 3, 5, 0, 4, 2, 0, 0,
    // side after side in reading order as PlaceNum keeps it; a token that is not a number becomes
    // 0 through toInt.
    LayoutTable table;
    for (const QString &value :
         QString(text).replace(u';', u' ').replace(u'/', u' ').split(u' ', Qt::SkipEmptyParts))
        table.push_back(value.toInt());
    return table;
}

QJsonArray jsonTexts(const QStringList &texts)
{
    QJsonArray array;
    for (const QString &text : texts)
        array.append(text);
    return array;
}

// Builds one journal entry the way the standin process records it. The forced key appears only
// when true, so an entry whose reply was forced by --reply matches only an expectation that also
// says forced.
QJsonObject scriptLine(const QString &script, int id, const QStringList &params,
                       const QString &reply, bool forced = false)
{
    QJsonObject line{{QStringLiteral("script"), script},
                     {QStringLiteral("id"), id},
                     {QStringLiteral("params"), jsonTexts(params)},
                     {QStringLiteral("reply"), reply}};
    if (forced)
        line.insert(QStringLiteral("forced"), true);
    return line;
}

// The document call under its script name and id 175, answered true unless the test forces another
// reply.
QJsonObject makedocuLine(const QStringList &params, const QString &reply = QStringLiteral("true"),
                         bool forced = false)
{
    return scriptLine(QStringLiteral("makedocuTyou"), 175, params, reply, forced);
}

// The placement texts while the job settings stand at the fixture's values.
struct Placement {
    // Side of the sheet, counted from 1.
    int side;
    // Position on the side as expectedPlacements counts it: the first entry of a side has the
    // highest position.
    int position;
    int page; // the row, from 1; the fixture's row k shows page k of its file
};

// A scripting component that runs every call through the real stand-in and lets a test act
// in the middle of a call, as an operator could while the program waits for InDesign, or
// note when InDesign has answered.
class InterceptingScripting final : public platform::ScriptingComponent {
public:
    // Runs with the request before it is sent. The request is already built, so anything it
    // changes in the window can show only in later calls.
    std::function<void(const platform::ScriptRequest &)> beforeCall;
    // Runs once the reply is in, before the window gets it back.
    std::function<void(const platform::ScriptRequest &)> afterCall;

    // Either hook may be empty; the socket call between them is made in every case.
    QString runScript(const platform::ScriptRequest &request) override
    {
        if (beforeCall)
            beforeCall(request);
        QString reply = m_socket.runScript(request);
        if (afterCall)
            afterCall(request);
        return reply;
    }
    // Apple events go straight through, with no hook.
    std::optional<QString> sendAppleEvent(const platform::AppleEvent &event) override
    {
        return m_socket.sendAppleEvent(event);
    }

private:
    // The socket transport that carries every script to the process startStandin starts.
    platform::LocalSocketScripting m_socket;
};

} // namespace

class TestSignatureRun : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, then init and cleanup around every test function.
    void initTestCase();
    void init();
    void cleanup();

    void everyLayoutEndToEnd_data();
    void everyLayoutEndToEnd();
    void eightRowsHorizontalOneSidedCallOrder();
    void blankRowGetsNoCall();
    void falseFromFirstPlacementGoesOn();
    void documentScriptFalseStopsTheRun();
    void documentScriptOtherRepliesGoOn_data();
    void documentScriptOtherRepliesGoOn();
    void scriptFamilyByVersion_data();
    void scriptFamilyByVersion();
    void placementSettings_data();
    void placementSettings();
    void settingsReadAfreshForEveryPosition();
    void sheetDocument_data();
    void sheetDocument();

    void gridRefused_data();
    void gridRefused();
    void gridAccepted_data();
    void gridAccepted();
    void tableTooLargeRefused();

    void rowsRemovedWhileTheDocumentIsMade_data();
    void rowsRemovedWhileTheDocumentIsMade();
    void rowsRemovedWhilePlacing();
    void rowsAddedWhileTheDocumentIsMade();
    void largestTableFillKeepsTheEventLoopTurning();
    void layoutChangedWhileTheDocumentIsMade_data();
    void layoutChangedWhileTheDocumentIsMade();

private:
    void startStandin(const QStringList &arguments = {});
    void addPages(int count);
    void addBlankRow();
    void setLayout(int index, int columns, int rows);
    [[nodiscard]] QJsonObject placementLine(const Placement &placement,
                                            const QString &reply = QStringLiteral("true"),
                                            bool forced = false) const;
    [[nodiscard]] QList<QJsonObject> expectedPlacements(const LayoutTable &table, int per) const;

    // The one window of the test case, opened in initTestCase and set back field by field in init
    // rather than recreated.
    windows::Window1 *window = nullptr;
    // Holds pages.pdf for the whole test case.
    QTemporaryDir files;
    QString pdfPath;
    // Started per test by startStandin and stopped in cleanup; its journal lists every script call
    // with its params and reply.
    std::unique_ptr<StandinProcess> standin;
    // Collects the messages the window shows; made anew for each test so every test starts with
    // none.
    std::unique_ptr<MessageRecorder> messages;
};

// Writes a 20-page PDF shared by all tests, then opens the window with a recorder in place, so
// messages from its opening work are caught and dropped before the first test.
void TestSignatureRun::initTestCase()
{
    QVERIFY(files.isValid());
    pdfPath = files.filePath(QStringLiteral("pages.pdf"));
    QVERIFY(writeMinimalPdf(pdfPath, fixturePages));
    messages = std::make_unique<MessageRecorder>();
    // The window is opened by its accessor; its probe of InDesign says it is not running.
    prepareQuietOpeningWork();
    window = &Window1();
    messages->texts.clear();
    messages.reset();
}

// Puts every control the run reads into one known state: bleed on at 3, a 210 x 297 page, layout 0
// on 2 x 2, scales 100, offsets 0, opaque background, crop index 2, placement mode 0 and version
// 7.0. placementLine hard-codes these values, so a change here needs the same change there.
void TestSignatureRun::init()
{
    // The plain transport; tests that intercept calls install their own before starting the
    // standin.
    platform::setScriptingComponent(std::make_unique<platform::LocalSocketScripting>());
    messages = std::make_unique<MessageRecorder>();

    window->ListBox1().deleteAllRows();
    window->tyou().click();
    window->on().click();
    window->nuri().setText(QStringLiteral("3"));
    window->x().setText(QStringLiteral("210"));
    window->y().setText(QStringLiteral("297"));
    setLayout(0, 2, 2);
    window->scaleX().setText(QStringLiteral("100"));
    window->scaleY().setText(QStringLiteral("100"));
    window->offsetX().setText(QStringLiteral("0"));
    window->offsetY().setText(QStringLiteral("0"));
    window->PDFbackground().setChecked(false);
    // The crop choices of InDesign CS5 and later, as the opening work lists them.
    window->PDFCropSelect().clear();
    window->PDFCropSelect().addItems({QStringLiteral("境界線ボックス（表示中のレイヤーのみ）"),
                                      QStringLiteral("境界線ボックス（すべてのレイヤー）"),
                                      QStringLiteral("アート"), QStringLiteral("トリミング"),
                                      QStringLiteral("トンボ"), QStringLiteral("裁ち落とし"),
                                      QStringLiteral("メディア")});
    // The crop index 2 that placementLine sends.
    window->PDFCropSelect().setCurrentIndex(2);
    Window1TestAccess::setPlacementMode(*window, 0);
    // Version 7.0 selects the CS5 placement script that placementLine expects.
    window->IDver = QStringLiteral("7.0");
    messages->texts.clear();
}

// The standin stops first; removing the transport then also drops any InterceptingScripting whose
// hooks refer to locals of the finished test.
void TestSignatureRun::cleanup()
{
    standin.reset();
    platform::setScriptingComponent(nullptr);
    messages.reset();
}

// Arguments such as --reply makedocuTyou=False force every reply of a script, and
// setPDFtyou@1=false only the first call's, as the journals below show.
void TestSignatureRun::startStandin(const QStringList &arguments)
{
    standin = std::make_unique<StandinProcess>(arguments);
    QVERIFY(standin->start());
}

// Appends rows numbered 0001 upward, each naming pages.pdf. Column 3 holds the row's own number,
// so page k sits on row k even when blank rows come before it.
void TestSignatureRun::addPages(int count)
{
    windows::PageListBox &list = window->ListBox1();
    for (int i = 0; i < count; ++i) {
        const int row = list.listCount();
        list.addRow(QString::number(row + 1).rightJustified(4, u'0'));
        list.setCell(row, 1, QStringLiteral("pages.pdf"));
        list.setCell(row, 2, pdfPath);
        // Row k shows page k of the file, so the journal tells which row went where.
        list.setCell(row, 3, QString::number(row + 1));
        list.setCell(row, 4, QString::number(fixturePages));
    }
}

// A blank row carries only its number and the marker, with no path or page.
void TestSignatureRun::addBlankRow()
{
    windows::PageListBox &list = window->ListBox1();
    const int row = list.listCount();
    list.addRow(QString::number(row + 1).rightJustified(4, u'0'));
    list.setCell(row, 1, blankPageMarker);
}

// Layout is the PopupMenu4 index. The data rows name 0 Repeat, 1 and 2 the horizontal layouts, 3
// and 4 the vertical ones, 5 and 6 the horizontal stacks and 7 and 8 the vertical stacks,
// one-sided before two-sided.
void TestSignatureRun::setLayout(int index, int columns, int rows)
{
    window->PopupMenu4().setCurrentIndex(index);
    window->yoko().setText(QString::number(columns));
    window->tate().setText(QString::number(rows));
}

// Only IDver exactly 7.0 picks the CS5 script and id 194 here; any other version gets setPDFtyou
// and 193. After the path and page come crop 2, opaque, scales 100, offsets 0 and mode 0, the
// values init sets.
QJsonObject TestSignatureRun::placementLine(const Placement &placement, const QString &reply,
                                            bool forced) const
{
    const bool cs5 = window->IDver == QStringLiteral("7.0");
    return scriptLine(cs5 ? QStringLiteral("setPDFtyouCS5") : QStringLiteral("setPDFtyou"),
                      cs5 ? 194 : 193,
                      {QString::number(placement.side), QString::number(placement.position),
                       pdfPath, QString::number(placement.page), QStringLiteral("2"),
                       QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("100"),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")},
                      reply, forced);
}

// One call for every occupied entry, side after side, positions counting down.
QList<QJsonObject> TestSignatureRun::expectedPlacements(const LayoutTable &table, int per) const
{
    // Entry i lies on side i / per + 1 at position per − i % per: with per 4, entry 5 is side 2,
    // position 3. A zero entry is an empty position and yields no call. Any other entry is taken
    // as the page, which holds for rows added by addPages.
    QList<QJsonObject> lines;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int side = int(i) / per + 1;
        const int position = per - int(i) % per;
        if (table[i] != 0)
            lines.append(placementLine({side, position, table[i]}));
    }
    return lines;
}

// Each row gives the layout, grid, page rows, the sheet texts of the document call, the side count
// and the table PlaceNum must end with. Repeat makes one side per row. The other layouts hold
// columns x rows pages a side, and the two-sided ones round the side count up to even: nine pages
// on 2 x 2 fill three sides and get four.
void TestSignatureRun::everyLayoutEndToEnd_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("sheet"); // sheet width, height, cell height, cell width
    QTest::addColumn<int>("sides");
    QTest::addColumn<QString>("table");

    // Every sheet is built from the 216 x 303 cell: 2 x 216 − 6 = 426 and 3 x 216 − 6 = 642 wide,
    // one column 210, and rows giving 600 or 297.
    const QStringList sheet2x2{"426", "600", "303", "216"};
    const QStringList sheet3x2{"642", "600", "303", "216"};
    const QStringList sheet3x1{"642", "297", "303", "216"};
    const QStringList sheet1x1{"210", "297", "303", "216"};

    // 2 x 2 with five pages.
    QTest::newRow("Repeat 2x2 n5")
        << 0 << 2 << 2 << 5 << sheet2x2 << 5 << "1 1/1 1; 2 2/2 2; 3 3/3 3; 4 4/4 4; 5 5/5 5";
    QTest::newRow("HorizontalOneSided 2x2 n5")
        << 1 << 2 << 2 << 5 << sheet2x2 << 2 << "1 2/3 4; 5 0/0 0";
    QTest::newRow("HorizontalTwoSided 2x2 n5")
        << 2 << 2 << 2 << 5 << sheet2x2 << 2 << "1 3/5 0; 4 2/0 0";
    QTest::newRow("VerticalOneSided 2x2 n5")
        << 3 << 2 << 2 << 5 << sheet2x2 << 2 << "1 3/2 4; 5 0/0 0";
    QTest::newRow("VerticalTwoSided 2x2 n5")
        << 4 << 2 << 2 << 5 << sheet2x2 << 2 << "1 5/3 0; 0 2/0 4";
    QTest::newRow("HorizontalStackOneSided 2x2 n5")
        << 5 << 2 << 2 << 5 << sheet2x2 << 2 << "1 3/5 0; 2 4/0 0";
    QTest::newRow("HorizontalStackTwoSided 2x2 n5")
        << 6 << 2 << 2 << 5 << sheet2x2 << 2 << "1 3/5 0; 4 2/0 0";
    QTest::newRow("VerticalStackOneSided 2x2 n5")
        << 7 << 2 << 2 << 5 << sheet2x2 << 2 << "1 5/3 0; 2 0/4 0";
    QTest::newRow("VerticalStackTwoSided 2x2 n5")
        << 8 << 2 << 2 << 5 << sheet2x2 << 2 << "1 5/3 0; 0 2/0 4";

    // 3 x 2 with seven pages.
    QTest::newRow("Repeat 3x2 n7")
        << 0 << 3 << 2 << 7 << sheet3x2 << 7
        << "1 1 1/1 1 1; 2 2 2/2 2 2; 3 3 3/3 3 3; 4 4 4/4 4 4; 5 5 5/5 5 5; 6 6 6/6 6 6; "
           "7 7 7/7 7 7";
    QTest::newRow("HorizontalOneSided 3x2 n7")
        << 1 << 3 << 2 << 7 << sheet3x2 << 2 << "1 2 3/4 5 6; 7 0 0/0 0 0";
    QTest::newRow("HorizontalTwoSided 3x2 n7")
        << 2 << 3 << 2 << 7 << sheet3x2 << 2 << "1 3 5/7 0 0; 6 4 2/0 0 0";
    QTest::newRow("VerticalOneSided 3x2 n7")
        << 3 << 3 << 2 << 7 << sheet3x2 << 2 << "1 3 5/2 4 6; 7 0 0/0 0 0";
    QTest::newRow("VerticalTwoSided 3x2 n7")
        << 4 << 3 << 2 << 7 << sheet3x2 << 2 << "1 5 0/3 7 0; 0 6 2/0 0 4";
    QTest::newRow("HorizontalStackOneSided 3x2 n7")
        << 5 << 3 << 2 << 7 << sheet3x2 << 2 << "1 3 5/7 0 0; 2 4 6/0 0 0";
    QTest::newRow("HorizontalStackTwoSided 3x2 n7")
        << 6 << 3 << 2 << 7 << sheet3x2 << 2 << "1 3 5/7 0 0; 6 4 2/0 0 0";
    QTest::newRow("VerticalStackOneSided 3x2 n7")
        << 7 << 3 << 2 << 7 << sheet3x2 << 2 << "1 5 0/3 7 0; 2 6 0/4 0 0";
    QTest::newRow("VerticalStackTwoSided 3x2 n7")
        << 8 << 3 << 2 << 7 << sheet3x2 << 2 << "1 5 0/3 7 0; 0 6 2/0 0 4";

    // Side counts raised to even, full sheets and the cut-and-stack runs over several sheets.
    QTest::newRow("HorizontalOneSided 2x2 n8")
        << 1 << 2 << 2 << 8 << sheet2x2 << 2 << "1 2/3 4; 5 6/7 8";
    QTest::newRow("HorizontalTwoSided 2x2 n9")
        << 2 << 2 << 2 << 9 << sheet2x2 << 4 << "1 3/5 7; 4 2/8 6; 9 0/0 0; 0 0/0 0";
    QTest::newRow("VerticalTwoSided 2x2 n12")
        << 4 << 2 << 2 << 12 << sheet2x2 << 4 << "1 5/3 7; 6 2/8 4; 9 0/11 0; 0 10/0 12";
    QTest::newRow("HorizontalStackOneSided 2x2 n10")
        << 5 << 2 << 2 << 10 << sheet2x2 << 3 << "1 4/7 10; 2 5/8 0; 3 6/9 0";
    QTest::newRow("HorizontalStackTwoSided 2x2 n10")
        << 6 << 2 << 2 << 10 << sheet2x2 << 4 << "1 5/9 0; 6 2/0 10; 3 7/0 0; 8 4/0 0";
    QTest::newRow("VerticalStackOneSided 2x2 n10")
        << 7 << 2 << 2 << 10 << sheet2x2 << 3 << "1 7/4 10; 2 8/5 0; 3 9/6 0";
    QTest::newRow("VerticalStackTwoSided 2x2 n10")
        << 8 << 2 << 2 << 10 << sheet2x2 << 4 << "1 9/5 0; 10 2/0 6; 3 0/7 0; 0 4/0 8";
    QTest::newRow("HorizontalStackTwoSided 3x1 n7")
        << 6 << 3 << 1 << 7 << sheet3x1 << 4 << "1 5 0; 0 6 2; 3 7 0; 0 0 4";
    QTest::newRow("VerticalTwoSided 1x1 n3") << 4 << 1 << 1 << 3 << sheet1x1 << 4 << "1; 2; 3; 0";
    QTest::newRow("HorizontalTwoSided 2x2 n1")
        << 2 << 2 << 2 << 1 << sheet2x2 << 2 << "1 0/0 0; 0 0/0 0";
}

// Runs one job and checks the whole journal: the document call, then one placement for each
// occupied entry in table order. PlaceNum must equal the table and no message may appear.
void TestSignatureRun::everyLayoutEndToEnd()
{
    QFETCH(int, layout);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(QStringList, sheet);
    QFETCH(int, sides);
    QFETCH(QString, table);
    startStandin();
    addPages(pages);
    setLayout(layout, columns, rows);

    QVERIFY(window->tyouduke());

    const LayoutTable expectedTable = parseTable(table);
    // Guards the data row itself: its table must fill every side exactly.
    QCOMPARE(expectedTable.size(), std::size_t(sides * columns * rows));
    QList<QJsonObject> expected{
        makedocuLine({QString::number(sides), sheet[0], sheet[1], QStringLiteral("-3"),
                      QStringLiteral("-3"), sheet[2], sheet[3], QStringLiteral("3"),
                      QString::number(columns), QString::number(rows)})};
    expected += expectedPlacements(expectedTable, columns * rows);
    QCOMPARE(standin->journal(), expected);
    QCOMPARE(Window1TestAccess::PlaceNum(*window), expectedTable);
    QVERIFY(messages->texts.isEmpty());
}

// Within a side the positions count 4 down to 1 while the pages count 1 up; the first journal
// entry is the document call.
void TestSignatureRun::eightRowsHorizontalOneSidedCallOrder()
{
    startStandin();
    addPages(8);
    setLayout(1, 2, 2);

    QVERIFY(window->tyouduke());

    const QList<QJsonObject> journal = standin->journal();
    QCOMPARE(journal.size(), 9);
    const QList<Placement> order{{1, 4, 1}, {1, 3, 2}, {1, 2, 3}, {1, 1, 4},
                                 {2, 4, 5}, {2, 3, 6}, {2, 2, 7}, {2, 1, 8}};
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(journal.at(i + 1), placementLine(order.at(i)));
}

// Pages 1, 3 and 4 with a blank row 2 between them; row 2's entry at position 3 gets no call.
void TestSignatureRun::blankRowGetsNoCall()
{
    startStandin();
    addPages(1);
    addBlankRow();
    addPages(2);
    setLayout(1, 2, 2);

    QVERIFY(window->tyouduke());

    const QList<QJsonObject> journal = standin->journal();
    QCOMPARE(journal.mid(1), (QList<QJsonObject>{placementLine({1, 4, 1}), placementLine({1, 2, 3}),
                                                 placementLine({1, 1, 4})}));
}

// Version 6.0 uses the older setPDFtyou script. Only the first placement is answered false. The
// run still makes the other four calls and skips the empty positions, then returns false with no
// message.
void TestSignatureRun::falseFromFirstPlacementGoesOn()
{
    window->IDver = QStringLiteral("6.0");
    startStandin({QStringLiteral("--reply"), QStringLiteral("setPDFtyou@1=false")});
    addPages(5);
    setLayout(2, 2, 2);

    QVERIFY(!window->tyouduke());

    // Side 1 holds 1 3 / 5 0 in reading order, side 2 holds 4 2 / 0 0.
    const QList<QJsonObject> expected{
        makedocuLine({"2", "426", "600", "-3", "-3", "303", "216", "3", "2", "2"}),
        placementLine({1, 4, 1}, QStringLiteral("false"), true),
        placementLine({1, 3, 3}),
        placementLine({1, 2, 5}),
        placementLine({2, 4, 4}),
        placementLine({2, 3, 2}),
    };
    QCOMPARE(standin->journal(), expected);
    QVERIFY(messages->texts.isEmpty());
}

// A False reply to the document call ends the run there: no placement call follows and PlaceNum
// keeps its earlier value, so the table is assigned only after the document is made.
void TestSignatureRun::documentScriptFalseStopsTheRun()
{
    startStandin({QStringLiteral("--reply"), QStringLiteral("makedocuTyou=False")});
    addPages(4);
    setLayout(1, 2, 2);
    // No run with four rows yields this table, so an untouched table is easy to tell.
    const LayoutTable before{7, 7, 7};
    Window1TestAccess::PlaceNum(*window) = before;

    QVERIFY(!window->tyouduke());

    QCOMPARE(standin->journal(), (QList<QJsonObject>{makedocuLine(
                                     {"1", "426", "600", "-3", "-3", "303", "216", "3", "2", "2"},
                                     QStringLiteral("False"), true)}));
    QCOMPARE(Window1TestAccess::PlaceNum(*window), before);
    QVERIFY(messages->texts.isEmpty());
}

void TestSignatureRun::documentScriptOtherRepliesGoOn_data()
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("lower-case false") << "false";
    QTest::newRow("empty") << "";
    QTest::newRow("FALSE") << "FALSE";
}

// Only "False" fails the document script. With the document not made, the stand-in refuses
// every placement, so the run still makes each call and then answers failure.
void TestSignatureRun::documentScriptOtherRepliesGoOn()
{
    QFETCH(QString, reply);
    startStandin({QStringLiteral("--reply"), QStringLiteral("makedocuTyou=") + reply});
    addPages(3);
    setLayout(1, 2, 2);

    QVERIFY(!window->tyouduke());

    const QList<QJsonObject> journal = standin->journal();
    QCOMPARE(journal.size(), 4);
    QCOMPARE(journal.first().value(QStringLiteral("reply")).toString(), reply);
    for (int i = 1; i < journal.size(); ++i) {
        QCOMPARE(journal.at(i).value(QStringLiteral("script")).toString(),
                 QStringLiteral("setPDFtyouCS5"));
        QCOMPARE(journal.at(i).value(QStringLiteral("reply")).toString(), QStringLiteral("false"));
    }
    // The table is still assigned: three rows over one 2 x 2 side.
    QCOMPARE(Window1TestAccess::PlaceNum(*window), (LayoutTable{1, 2, 3, 0}));
}

// Versions below 7 and the empty text pick setPDFtyou with id 193; 7.0 and above pick the CS5
// script with 194. The 10 row gets the CS5 script even though 10 sorts before 7.0 as text.
void TestSignatureRun::scriptFamilyByVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("id");
    QTest::newRow("6.0") << "6.0"
                         << "setPDFtyou" << 193;
    QTest::newRow("6.9") << "6.9"
                         << "setPDFtyou" << 193;
    QTest::newRow("empty") << ""
                           << "setPDFtyou" << 193;
    QTest::newRow("7.0") << "7.0"
                         << "setPDFtyouCS5" << 194;
    QTest::newRow("7.0.4") << "7.0.4"
                           << "setPDFtyouCS5" << 194;
    QTest::newRow("10") << "10"
                        << "setPDFtyouCS5" << 194;
}

// Repeat on 1 x 1 with three rows makes three one-position sides, so three placements follow the
// document call. The version is set after the layout, just before the run.
void TestSignatureRun::scriptFamilyByVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, script);
    QFETCH(int, id);
    startStandin();
    addPages(3);
    setLayout(0, 1, 1);
    window->IDver = version;

    QVERIFY(window->tyouduke());

    const QList<QJsonObject> journal = standin->journal();
    QCOMPARE(journal.size(), 4);
    for (int i = 1; i < journal.size(); ++i) {
        QCOMPARE(journal.at(i).value(QStringLiteral("script")).toString(), script);
        QCOMPARE(journal.at(i).value(QStringLiteral("id")).toInt(), id);
        QCOMPARE(journal.at(i).value(QStringLiteral("reply")).toString(), QStringLiteral("true"));
    }
}

// Centre keeps the typed scales with offsets 0, both fits send 100 and 0, and free sends the typed
// offsets without the bleed of 3 added or taken off. The crop goes as its combo index and the
// background as 1 or 0.
void TestSignatureRun::placementSettings_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<int>("crop");
    QTest::addColumn<QStringList>("sent"); // crop, transparent, scale x, y, offset x, y, mode

    QTest::newRow("centre keeps the scale")
        << 0 << false << 2 << QStringList{"2", "0", "150", "80", "0", "0", "0"};
    QTest::newRow("fit") << 1 << false << 0 << QStringList{"0", "0", "100", "100", "0", "0", "1"};
    QTest::newRow("proportional fit, transparent")
        << 2 << true << 6 << QStringList{"6", "1", "100", "100", "0", "0", "2"};
    QTest::newRow("free, offsets as typed without the bleed")
        << 3 << false << 2 << QStringList{"2", "0", "150", "80", "5", "-2.5", "3"};
}

// One row on a 1 x 1 one-sided layout makes one placement: side 1, position 1, page 1.
void TestSignatureRun::placementSettings()
{
    QFETCH(int, mode);
    QFETCH(bool, transparent);
    QFETCH(int, crop);
    QFETCH(QStringList, sent);
    startStandin();
    addPages(1);
    setLayout(1, 1, 1);
    Window1TestAccess::setPlacementMode(*window, mode);
    window->PDFbackground().setChecked(transparent);
    window->PDFCropSelect().setCurrentIndex(crop);
    window->scaleX().setText(QStringLiteral("150"));
    window->scaleY().setText(QStringLiteral("80"));
    window->offsetX().setText(QStringLiteral("5"));
    window->offsetY().setText(QStringLiteral("-2.5"));

    QVERIFY(window->tyouduke());

    const QList<QJsonObject> journal = standin->journal();
    QCOMPARE(journal.size(), 2);
    QCOMPARE(journal.at(1),
             scriptLine(QStringLiteral("setPDFtyouCS5"), 194,
                        QStringList{"1", "1", pdfPath, "1"} + sent, QStringLiteral("true")));
}

// A setting changed while control is with the event loop applies from the next position on.
void TestSignatureRun::settingsReadAfreshForEveryPosition()
{
    auto scripting = std::make_unique<InterceptingScripting>();
    int placements = 0;
    // The box is ticked during the first placement call. That call was built before, so its params
    // index 5, the transparency text, stays 0; the second call is built afterwards and carries 1.
    scripting->beforeCall = [&](const platform::ScriptRequest &request) {
        if (request.resourceName == QStringLiteral("setPDFtyouCS5") && ++placements == 1)
            window->PDFbackground().setChecked(true);
    };
    platform::setScriptingComponent(std::move(scripting));
    startStandin();
    addPages(2);
    setLayout(1, 2, 1);

    QVERIFY(window->tyouduke());

    const QList<QJsonObject> journal = standin->journal();
    QCOMPARE(journal.size(), 3);
    QCOMPARE(journal.at(1).value(QStringLiteral("params")).toArray().at(5).toString(),
             QStringLiteral("0"));
    QCOMPARE(journal.at(2).value(QStringLiteral("params")).toArray().at(5).toString(),
             QStringLiteral("1"));
}

// Params are the document call's texts, sides first. Four pages on HorizontalOneSided fill one
// side. Nine pages make nine sides on Repeat, three on HorizontalOneSided and four on
// HorizontalTwoSided. A single page still takes two sides when two-sided. With the bleed off the
// typed 3 is unused and the sheet is 420 x 594.
void TestSignatureRun::sheetDocument_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("bleedOn");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("params");

    QTest::newRow("A4 with bleed 3, 2x2")
        << 1 << 4 << true << "210"
        << "297"
        << "2"
        << "2" << QStringList{"1", "426", "600", "-3", "-3", "303", "216", "3", "2", "2"};
    QTest::newRow("bleed field disabled")
        << 1 << 4 << false << "210"
        << "297"
        << "2"
        << "2" << QStringList{"1", "420", "594", "0", "0", "297", "210", "0", "2", "2"};
    QTest::newRow("nine rows, Repeat")
        << 0 << 9 << true << "210"
        << "297"
        << "2"
        << "2" << QStringList{"9", "426", "600", "-3", "-3", "303", "216", "3", "2", "2"};
    QTest::newRow("nine rows, HorizontalOneSided")
        << 1 << 9 << true << "210"
        << "297"
        << "2"
        << "2" << QStringList{"3", "426", "600", "-3", "-3", "303", "216", "3", "2", "2"};
    QTest::newRow("nine rows, HorizontalTwoSided")
        << 2 << 9 << true << "210"
        << "297"
        << "2"
        << "2" << QStringList{"4", "426", "600", "-3", "-3", "303", "216", "3", "2", "2"};
    QTest::newRow("one row, VerticalStackTwoSided")
        << 8 << 1 << true << "210"
        << "297"
        << "2"
        << "2" << QStringList{"2", "426", "600", "-3", "-3", "303", "216", "3", "2", "2"};
    QTest::newRow("eight rows, VerticalTwoSided")
        << 4 << 8 << true << "210"
        << "297"
        << "2"
        << "2" << QStringList{"2", "426", "600", "-3", "-3", "303", "216", "3", "2", "2"};
    // Single precision: each length is the float nearest its decimal value.
    QTest::newRow("fractions in single precision")
        << 1 << 1 << true << "100.1"
        << "50.05"
        << "1"
        << "1" << QStringList{"1", "100.1", "50.05", "-3", "-3", "56.05", "106.1", "3", "1", "1"};
    // A column text of 3.0 counts as three columns: 3 x 216 − 6 = 642.
    QTest::newRow("whole number written with a point")
        << 1 << 3 << true << "210"
        << "297"
        << "3.0"
        << "1" << QStringList{"1", "642", "297", "-3", "-3", "303", "216", "3", "3", "1"};
}

// The bleed radio buttons also enable or disable nuri, which is checked before the run.
void TestSignatureRun::sheetDocument()
{
    QFETCH(int, layout);
    QFETCH(int, pages);
    QFETCH(bool, bleedOn);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    QFETCH(QStringList, params);
    // The document script alone is looked at here.
    startStandin({QStringLiteral("--reply"), QStringLiteral("makedocuTyou=False")});
    addPages(pages);
    window->PopupMenu4().setCurrentIndex(layout);
    window->yoko().setText(columns);
    window->tate().setText(rows);
    window->x().setText(width);
    window->y().setText(height);
    (bleedOn ? window->on() : window->off()).click();
    QCOMPARE(window->nuri().isEnabled(), bleedOn);

    QVERIFY(!window->tyouduke());

    QCOMPARE(standin->journal(),
             (QList<QJsonObject>{makedocuLine(params, QStringLiteral("False"), true)}));
}

// Each bad text is tried once as columns and once as rows, with 2 on the other axis: empty,
// letters, zero, negatives, fractions, above 100, overflow and nan.
void TestSignatureRun::gridRefused_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    const QStringList bad{"", "abc", "0", "-2", "2.5", "0.5", "101", "99999999999", "1e400", "nan"};
    for (const QString &text : bad) {
        QTest::addRow("columns \"%s\"", qPrintable(text)) << text << "2";
        QTest::addRow("rows \"%s\"", qPrintable(text)) << "2" << text;
    }
}

// The check shows the grid message, and the run shows it again without sending anything: the
// journal has no lines and PlaceNum is untouched.
void TestSignatureRun::gridRefused()
{
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    startStandin();
    addPages(3);
    window->PopupMenu4().setCurrentIndex(1);
    window->yoko().setText(columns);
    window->tate().setText(rows);
    const LayoutTable before{5, 6};
    Window1TestAccess::PlaceNum(*window) = before;

    QVERIFY(!window->tyouGridIsValid());
    QCOMPARE(messages->texts, QStringList{imposition::kGridSizeMessage});

    messages->texts.clear();
    QVERIFY(!window->tyouduke());
    QCOMPARE(messages->texts, QStringList{imposition::kGridSizeMessage});
    QVERIFY(standin->journalLines().isEmpty());
    QCOMPARE(Window1TestAccess::PlaceNum(*window), before);
}

void TestSignatureRun::gridAccepted_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    QTest::newRow("start values") << "2"
                                  << "2";
    QTest::newRow("smallest") << "1"
                              << "1";
    QTest::newRow("largest") << "100"
                             << "100";
    QTest::newRow("whole number with a point") << "4.0"
                                               << "3";
}

// Only the grid check runs here, so no standin is started.
void TestSignatureRun::gridAccepted()
{
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    addPages(3);
    window->yoko().setText(columns);
    window->tate().setText(rows);

    QVERIFY(window->tyouGridIsValid());
    QVERIFY(messages->texts.isEmpty());
}

// Repeat gives every row a side of its own: 1678 rows on a 100 x 100 grid would make a table
// of 16,780,000 entries, above the limit; one row fewer stays within it.
void TestSignatureRun::tableTooLargeRefused()
{
    startStandin();
    addPages(1);
    // These rows carry only their number. 1 + 1676 = 1677 rows make 16,770,000 entries on Repeat,
    // which is still allowed.
    for (int i = 1; i < 1677; ++i)
        window->ListBox1().addRow(QString::number(i + 1));
    setLayout(0, 100, 100);
    QVERIFY(window->tyouGridIsValid());
    QVERIFY(messages->texts.isEmpty());

    // Row 1678 takes the Repeat table to 16,780,000 entries.
    window->ListBox1().addRow(QStringLiteral("1678"));
    QVERIFY(!window->tyouGridIsValid());
    QCOMPARE(messages->texts, QStringList{tableTooLargeMessage});

    messages->texts.clear();
    QVERIFY(!window->tyouduke());
    QCOMPARE(messages->texts, QStringList{tableTooLargeMessage});
    QVERIFY(standin->journalLines().isEmpty());

    // The other layouts share 1678 rows among 10,000 positions a side.
    messages->texts.clear();
    // HorizontalTwoSided needs one side for 1678 rows, rounded up to two: 20,000 entries.
    window->PopupMenu4().setCurrentIndex(2);
    QVERIFY(window->tyouGridIsValid());
    QVERIFY(messages->texts.isEmpty());
}

// The side count comes from the five rows present at the start. Repeat keeps entries for all five
// rows, but only rows 1 and 2 are placed. The other layouts fill their two sides with the two rows
// left.
void TestSignatureRun::rowsRemovedWhileTheDocumentIsMade_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("placed"); // the entries that still name a row
    // Five rows when the run starts, two left once the document is made.
    QTest::newRow("Repeat") << 0 << "1 1/1 1; 2 2/2 2; 3 3/3 3; 4 4/4 4; 5 5/5 5"
                            << "1 1/1 1; 2 2/2 2; 0 0/0 0; 0 0/0 0; 0 0/0 0";
    QTest::newRow("HorizontalOneSided") << 1 << "1 2/0 0; 0 0/0 0"
                                        << "1 2/0 0; 0 0/0 0";
    QTest::newRow("VerticalStackTwoSided") << 8 << "1 0/0 0; 0 2/0 0"
                                           << "1 0/0 0; 0 2/0 0";
}

void TestSignatureRun::rowsRemovedWhileTheDocumentIsMade()
{
    QFETCH(int, layout);
    QFETCH(QString, table);
    QFETCH(QString, placed);
    auto scripting = std::make_unique<InterceptingScripting>();
    // Cuts the list to two rows while the document call is on its way.
    scripting->beforeCall = [this](const platform::ScriptRequest &request) {
        if (request.resourceName == QStringLiteral("makedocuTyou"))
            while (window->ListBox1().listCount() > 2)
                window->ListBox1().removeRow(window->ListBox1().listCount() - 1);
    };
    platform::setScriptingComponent(std::move(scripting));
    startStandin();
    addPages(5);
    setLayout(layout, 2, 2);

    QVERIFY(window->tyouduke());

    QCOMPARE(Window1TestAccess::PlaceNum(*window), parseTable(table));
    const QList<QJsonObject> journal = standin->journal();
    QCOMPARE(journal.mid(1), expectedPlacements(parseTable(placed), 4));
}

// The list is emptied just before the second placement call is sent. That call still carries row
// 2, and no call follows, yet the run reports success.
void TestSignatureRun::rowsRemovedWhilePlacing()
{
    auto scripting = std::make_unique<InterceptingScripting>();
    int placements = 0;
    scripting->beforeCall = [&](const platform::ScriptRequest &request) {
        if (request.resourceName == QStringLiteral("setPDFtyouCS5") && ++placements == 2)
            window->ListBox1().deleteAllRows();
    };
    platform::setScriptingComponent(std::move(scripting));
    startStandin();
    addPages(8);
    setLayout(1, 2, 2);

    QVERIFY(window->tyouduke());

    // The second call was already on its way; nothing is read of the rows that are gone.
    const QList<QJsonObject> journal = standin->journal();
    QCOMPARE(journal.mid(1),
             (QList<QJsonObject>{placementLine({1, 4, 1}), placementLine({1, 3, 2})}));
}

void TestSignatureRun::rowsAddedWhileTheDocumentIsMade()
{
    auto scripting = std::make_unique<InterceptingScripting>();
    // Three rows arrive during the document call; only the first four rows are placed.
    scripting->beforeCall = [this](const platform::ScriptRequest &request) {
        if (request.resourceName == QStringLiteral("makedocuTyou"))
            addPages(3);
    };
    platform::setScriptingComponent(std::move(scripting));
    startStandin();
    addPages(4);
    setLayout(1, 2, 2);

    QVERIFY(window->tyouduke());

    // The document has the one side counted when the run started.
    const QList<QJsonObject> journal = standin->journal();
    QCOMPARE(journal.first().value(QStringLiteral("params")).toArray().at(0).toString(),
             QStringLiteral("1"));
    QCOMPARE(journal.mid(1), expectedPlacements({1, 2, 3, 4}, 4));
}

// The fill of the largest table a job may have hands control to the event loop while it
// runs. The operator empties the list meanwhile: the run then places nothing.
void TestSignatureRun::largestTableFillKeepsTheEventLoopTurning()
{
    auto scripting = std::make_unique<InterceptingScripting>();
    bool documentMade = false;
    // Marks the document call as answered; from then until PlaceNum is assigned, only the fill is
    // left to run.
    scripting->afterCall = [&documentMade](const platform::ScriptRequest &request) {
        if (request.resourceName == QStringLiteral("makedocuTyou"))
            documentMade = true;
    };
    platform::setScriptingComponent(std::move(scripting));
    startStandin();
    // Repeat gives each row a side of 100 x 100 positions: 16,770,000 entries.
    const int rows = 1677;
    // Blank rows get no placement call, so the journal holds only the document call.
    for (int i = 0; i < rows; ++i)
        addBlankRow();
    setLayout(0, 100, 100);
    // Refers to the window's table and is cleared, so empty means not yet assigned.
    LayoutTable &table = Window1TestAccess::PlaceNum(*window);
    table.clear();

    // The table is assigned when the fill is done: until then, every turn is the fill's.
    int turnsWhileFilling = 0;
    QTimer loopTurn;
    loopTurn.setInterval(0);
    // Counts only the turns between the document reply and the assignment of the table, and
    // empties the list on each one.
    connect(&loopTurn, &QTimer::timeout, this, [&] {
        if (documentMade && table.empty()) {
            ++turnsWhileFilling;
            window->ListBox1().deleteAllRows();
        }
    });
    loopTurn.start();
    QVERIFY(window->tyouduke());
    loopTurn.stop();

    // Two or more turns show the fill gives control back more than once. The table still covers
    // every side of the 1677 rows counted at the start, ending with row 1677, although the list
    // was emptied.
    QVERIFY2(turnsWhileFilling >= 2, qPrintable(QString::number(turnsWhileFilling)));
    QCOMPARE(table.size(), std::size_t(rows) * 10000);
    QCOMPARE(table.back(), rows);
    QCOMPARE(standin->journal().size(), 1);
}

// The changed layout and grid are set during the document call; table holds what the starting
// settings place. Nine rows one-sided on 2 x 2 make three sides, and the switch to two-sided does
// not round them to four.
void TestSignatureRun::layoutChangedWhileTheDocumentIsMade_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("changedLayout");
    QTest::addColumn<int>("changedColumns");
    QTest::addColumn<int>("changedRows");
    QTest::addColumn<QString>("table"); // as counted when the run started
    QTest::newRow("one-sided to two-sided")
        << 1 << 2 << 2 << 9 << 2 << 2 << 2 << "1 2/3 4; 5 6/7 8; 9 0/0 0";
    QTest::newRow("one-sided to Repeat") << 1 << 2 << 2 << 5 << 0 << 2 << 2 << "1 2/3 4; 5 0/0 0";
    QTest::newRow("Repeat to stacks, two-sided")
        << 0 << 1 << 2 << 3 << 8 << 1 << 2 << "1/1; 2/2; 3/3";
    QTest::newRow("layout and grid") << 5 << 2 << 2 << 5 << 4 << 3 << 1 << "1 3/5 0; 2 4/0 0";
    QTest::newRow("grid only") << 1 << 2 << 2 << 5 << 1 << 1 << 1 << "1 2/3 4; 5 0/0 0";
}

// The run places with the layout and the grid it counted its sides with, whatever the
// operator chooses while InDesign makes the document.
void TestSignatureRun::layoutChangedWhileTheDocumentIsMade()
{
    QFETCH(int, layout);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(int, changedLayout);
    QFETCH(int, changedColumns);
    QFETCH(int, changedRows);
    QFETCH(QString, table);
    auto scripting = std::make_unique<InterceptingScripting>();
    scripting->beforeCall = [&](const platform::ScriptRequest &request) {
        if (request.resourceName == QStringLiteral("makedocuTyou"))
            setLayout(changedLayout, changedColumns, changedRows);
    };
    platform::setScriptingComponent(std::move(scripting));
    startStandin();
    addPages(pages);
    setLayout(layout, columns, rows);

    QVERIFY(window->tyouduke());

    const LayoutTable expectedTable = parseTable(table);
    // Taken from the starting grid: the document call's side count is the table size divided by
    // it, and the positions follow it.
    const int per = columns * rows;
    const QList<QJsonObject> journal = standin->journal();
    QCOMPARE(journal.first().value(QStringLiteral("params")).toArray().at(0).toString(),
             QString::number(int(expectedTable.size()) / per));
    QCOMPARE(journal.mid(1), expectedPlacements(expectedTable, per));
    QCOMPARE(Window1TestAccess::PlaceNum(*window), expectedTable);
    QVERIFY(messages->texts.isEmpty());
}

// A full application, since the window's widgets need one.
QTEST_MAIN(TestSignatureRun)
#include "tst_signaturerun.moc"
