/*
 * Drives the main window's preview panel through list selections and the preview radio buttons,
 * then checks what the movie player, the canvas and the three labels show. Before each test, init
 * installs a CountingOpener, so every file opened as a movie adds to m_opens and every page drawn
 * adds to m_renders. It also shortens the PDF worker's time limit to WorkerLimitMs and builds a
 * fresh Window1 at the preview-off width; cleanup undoes all three. initTestCase writes every
 * fixture file once into m_dir, and row and addRow turn a short kind into a list row naming one of
 * those files. eventTable marks the controls with setEarlierState, fires one event and compares
 * each control with its column.
 */
#include "PreviewFixtures.h"

#include "mainwindow/Canvas.h"
#include "mainwindow/MoviePlayer.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/PreviewFit.h"
#include "mainwindow/Window1.h"
#include "mainwindow/Window1RadioButton1.h"
#include "pdfworker/PdfWorker.h"
#include "platform/MacFile.h"
#include "platform/MacJapanese.h"
#include "platform/Movie.h"
#include "platform/PdfMovie.h"
#include "tests/support/DamagedPdf.h"
#include "tests/support/ForwardingMovie.h"
#include "tests/support/LoopTicks.h"
#include "tests/support/Window1TestAccess.h"

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The size label's text when an EPSF's resource fork or picture cannot be read; in those table
// rows the player and canvas also keep what they held.
const QString NoPreview = QStringLiteral("プレビューなし");
// In the expectation columns: the control keeps what it held before the event.
const QString Unchanged = QStringLiteral("-");
// The PDF worker's time limit in these tests.
constexpr int WorkerLimitMs = 400;

// A movie whose page has no size, as a damaged first page may give.
class SizelessMovie final : public platform::Movie {
public:
    double duration() const override { return 0.125; }
    // A zero size is what the row "PDF page without a size" relies on: the file is counted as
    // opened once, but the name and size labels end up empty.
    QSize naturalSize() const override { return {0, 0}; }
    void setPosition(double seconds) override { m_position = seconds; }
    double position() const override { return m_position; }
    int currentPage() const override { return 0; }
    QImage render(QSize) const override { return {}; }

private:
    // Kept only so that setPosition and position agree with each other.
    double m_position = 0;
};

// A movie that counts the pages drawn through it.
class CountingMovie final : public ForwardingMovie {
public:
    // m_renders refers to the test object's counter, which outlives every window built in init and
    // every movie that window holds.
    CountingMovie(std::unique_ptr<platform::Movie> movie, int &renders)
        : ForwardingMovie(std::move(movie)), m_renders(renders)
    {
    }
    QImage render(QSize pixelSize) const override
    {
        // Counted before forwarding, so a draw that yields a null image still counts as a drawing.
        ++m_renders;
        return ForwardingMovie::render(pixelSize);
    }

private:
    int &m_renders;
};

// Counts every file opened as a movie and every page drawn; files named "sizeless.pdf" give a
// SizelessMovie.
class CountingOpener final : public platform::MovieOpener {
public:
    CountingOpener(int &opens, int &renders) : m_opens(opens), m_renders(renders) {}
    // Every call is counted, failed ones included, which is why the broken.pdf and spinning.pdf
    // rows each expect one open.
    std::unique_ptr<platform::Movie> open(const QString &path) override
    {
        ++m_opens;
        // This check comes before PdfMovie::open, so the file on disk behind this name is never
        // parsed.
        if (path.endsWith(QStringLiteral("sizeless.pdf")))
            return std::make_unique<SizelessMovie>();
        std::unique_ptr<platform::Movie> movie = platform::PdfMovie::open(path);
        // A failed open is passed on as nullptr without a wrapper, so only movies that opened can
        // count drawings.
        if (!movie)
            return nullptr;
        return std::make_unique<CountingMovie>(std::move(movie), m_renders);
    }

private:
    int &m_opens;
    int &m_renders;
};

// One list row as the window reads it: the shown name, the full path, the page number and the page
// count, which addRow puts into cells 1 to 4.
struct Row {
    QString name;
    QString path;
    QString page;
    QString count;
};

// Select moves the selection to row 1, ClearSelection clears it, and On and Off click the first
// and second preview radio buttons.
enum class Event { Select, ClearSelection, On, Off };

} // namespace

// Lets QTest store an Event in a data column.
Q_DECLARE_METATYPE(Event)

class TestPreviewPanel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eventTable_data();
    void eventTable();
    void pdfPagePosition();
    void pdfPageRendered();
    void everyPreviewOpensTheFileAgain();
    void oneDrawingPerSelection();
    void resizeDrawsTheMovieAgain();
    void canvasFitsPicture();
    void canvasPaintsWithoutEnd();
    void pageButtonsMoveThePreview();
    void damagedPdfKeepsTheWindowAlive();

private:
    // Every fixture sits directly in the temporary directory, so a bare file name is enough.
    [[nodiscard]] QString path(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const;
    void writeWithCompanion(const QString &name, const QByteArray &bytes,
                            const QByteArray &companion) const;
    [[nodiscard]] Row row(const QString &kind) const;
    void addRow(const Row &row) const;
    // Gives every preview control a value of its own, so that changes can be told.
    void setEarlierState();

    // Filled once by initTestCase; QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<windows::Window1> m_window;
    // Set back to zero in init and again at the end of setEarlierState, so each check counts only
    // what the step under test caused.
    int m_opens = 0;
    int m_renders = 0;
    // The movie and picture that setEarlierState put in place. They are compared by pointer and by
    // cacheKey to tell whether the event replaced them.
    const platform::Movie *m_earlierMovie = nullptr;
    qint64 m_earlierPicture = 0;
};

void TestPreviewPanel::write(const QString &name, const QByteArray &bytes) const
{
    QVERIFY(macfixtures::writeFile(path(name), bytes));
}

void TestPreviewPanel::writeWithCompanion(const QString &name, const QByteArray &bytes,
                                          const QByteArray &companion) const
{
    write(name, bytes);
    // The companion is the AppleDouble file beside the data file, which holds the Finder type and
    // the resource fork.
    QVERIFY(macfixtures::writeFile(platform::appleDoubleCompanionPath(path(name)), companion));
}

void TestPreviewPanel::initTestCase()
{
    using namespace previewfixtures;
    QVERIFY(m_dir.isValid());
    // A4 in points. At 72 points per inch, 595 gives 209.9mm and 842 gives 297.04mm, the size text
    // the table expects.
    const QSizeF a4(595, 842);
    // Ten pages, so the ten.pdf row can point at page 3 of 10.
    write(QStringLiteral("ten.pdf"), pdffixtures::pdf(QList<QSizeF>(10, a4)));
    write(QStringLiteral("earlier.pdf"), pdffixtures::pdf({QSizeF(300, 300)}));
    // Landscape pages. Fitted to the player's 209-pixel width, they give a frame 148 pixels high,
    // since 209 × 595 / 842 ≈ 148.
    write(QStringLiteral("wide.pdf"), pdffixtures::pdf({QSizeF(842, 595), QSizeF(842, 595)}));
    // A name outside ASCII, for the row that expects the name label to show it unchanged.
    write(QStringLiteral("日本語ファイル①.pdf"), pdffixtures::pdf({a4, a4}));
    // Has a PDF header but no body behind it, so the movie fails to open.
    write(QStringLiteral("broken.pdf"), "%PDF-1.4\nthis is no longer a PDF\n");
    // A valid file; the opener hands out a SizelessMovie for it by name alone.
    write(QStringLiteral("sizeless.pdf"), pdffixtures::pdf({a4}));
    // The PDF library spins for ever on this one.
    const QString spinning = damagedpdf::make(m_dir.path(), damagedpdf::Damage::CatalogQuote);
    QVERIFY(!spinning.isEmpty());
    // Renamed so that the opener and the table see a fixed name ending in .pdf.
    QVERIFY(QFile::rename(spinning, path(QStringLiteral("spinning.pdf"))));
    // A directory with a PDF name. The folder row expects no open, so such a path never reaches
    // the opener.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.pdf")));

    write(QStringLiteral("epsi.eps"), epsi(8));
    write(QStringLiteral("plain.eps"), postScriptWithoutPreview());
    // A 40 × 30 TIFF preview. Read at 72 per inch, it gives 14.11mm × 10.58mm, the dosTiff size
    // text.
    write(QStringLiteral("dos-tiff.eps"), dosEps(postScriptWithoutPreview(), tiff({40, 30})));
    // The same preview, but the extra argument puts the TIFF section past the end of the file, for
    // the row "TIFF past the end".
    write(QStringLiteral("dos-past-end.eps"),
          dosEps(postScriptWithoutPreview(), tiff({40, 30}), 0x7FFFFFF0));
    // A DOS EPS whose preview section is 64 bytes of 'x' rather than TIFF data.
    write(QStringLiteral("dos-not-tiff.eps"),
          dosEps(postScriptWithoutPreview(), QByteArray(64, 'x')));
    // A 100 × 100 blue PNG. The table expects 35.28mm for both sides, which is 100 units at 72 per
    // inch.
    write(QStringLiteral("square.png"), [] {
        QImage square(100, 100, QImage::Format_RGB32);
        square.fill(Qt::blue);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        square.save(&buffer, "png");
        return buffer.data();
    }());

    // PQ_TEST_DATA must name the test data folder; without it the whole test case stops here.
    QFile pictFile(qEnvironmentVariable("PQ_TEST_DATA") + QStringLiteral("/pict/direct.pct"));
    QVERIFY(pictFile.open(QIODevice::ReadOnly));
    // A picture resource holds the picture without the 512-byte header of a PICT file.
    const QByteArray picture = pictFile.readAll().mid(512);
    // Resource ID 256 is the ID the EPSF rows take a preview from.
    const QByteArray fork = pictureFork(256, picture);
    writeWithCompanion(QStringLiteral("mac.eps"), postScriptWithoutPreview(), epsfCompanion(fork));
    // The same picture under ID 128, which the table expects to give no preview.
    writeWithCompanion(QStringLiteral("mac-other-id.eps"), postScriptWithoutPreview(),
                       epsfCompanion(pictureFork(128, picture)));
    // Only the first 40 bytes of the fork are kept, so it ends inside its own structure.
    writeWithCompanion(QStringLiteral("mac-truncated-fork.eps"), epsi(8),
                       epsfCompanion(fork.left(40)));
    QByteArray hugeFork = fork;
    // Overwrites the big-endian word at byte 4 of the fork with 0x7FFFFF00, so the fork claims far
    // more data than it holds.
    hugeFork.replace(4, 4, macfixtures::bigEndian32(0x7FFFFF00));
    writeWithCompanion(QStringLiteral("mac-huge-fork.eps"), epsi(8), epsfCompanion(hugeFork));
    // The fork is whole, but its picture is cut to a third of its bytes.
    writeWithCompanion(QStringLiteral("mac-damaged-pict.eps"), postScriptWithoutPreview(),
                       epsfCompanion(pictureFork(256, picture.left(picture.size() / 3))));
    // A picture whose frame claims 32000 by 32000.
    writeWithCompanion(QStringLiteral("mac-huge-pict.eps"), postScriptWithoutPreview(),
                       epsfCompanion(pictureFork(256, emptyPict(32000, 32000))));
    // Without the type "EPSF" the resource fork is not looked at: the file is opened itself.
    writeWithCompanion(
        QStringLiteral("typed-other.eps"), epsi(8),
        macfixtures::appleDouble({{9, macfixtures::finderInfo("TEXT")}, {2, fork.left(40)}}));
}

void TestPreviewPanel::init()
{
    m_opens = 0;
    m_renders = 0;
    // A short limit, so the spinning file gives up well within the time the test allows.
    platform::pdfWorker().setTimeLimit(std::chrono::milliseconds(WorkerLimitMs));
    // Installed before the window exists, so no movie the window opens escapes the counts.
    platform::setMovieOpener(std::make_unique<CountingOpener>(m_opens, m_renders));
    m_window = std::make_unique<windows::Window1>();
    // Starts with the panel off; tests that need the panel call setWidth themselves.
    m_window->setWidth(windows::Window1::PreviewOffWidth);
    m_window->qtWindow().show();
}

void TestPreviewPanel::cleanup()
{
    // The window goes first, with its movies, before the counting opener is removed and the
    // default time limit is restored.
    m_window.reset();
    platform::setMovieOpener(nullptr);
    platform::pdfWorker().setTimeLimit(pdfworker::PdfWorker::DefaultTimeLimit);
}

// Maps a table kind to a row. "blank" has no path, page or count, "gone" names a file that was
// never written, "folder" names the directory, and "no count" is ten.pdf with a count that is not
// a number. Any other .pdf gets page 3 of 10 if it is ten.pdf and page 1 of 2 otherwise; every
// other file gets page 1 of 0.
Row TestPreviewPanel::row(const QString &kind) const
{
    const auto file = [this](const QString &name, const QString &page, const QString &count) {
        return Row{name, path(name), page, count};
    };
    if (kind == u"blank")
        return Row{QStringLiteral("白ページ"), {}, {}, {}};
    if (kind == u"gone")
        return file(QStringLiteral("gone.pdf"), QStringLiteral("1"), QStringLiteral("2"));
    if (kind == u"folder")
        return file(QStringLiteral("folder.pdf"), QStringLiteral("3"), QStringLiteral("4"));
    if (kind == u"no count")
        return file(QStringLiteral("ten.pdf"), QStringLiteral("3"), QStringLiteral("x"));
    if (kind.endsWith(u".pdf")) {
        const bool ten = kind == u"ten.pdf";
        return file(kind, ten ? QStringLiteral("3") : QStringLiteral("1"),
                    ten ? QStringLiteral("10") : QStringLiteral("2"));
    }
    return file(kind, QStringLiteral("1"), QStringLiteral("0"));
}

void TestPreviewPanel::addRow(const Row &row) const
{
    windows::PageListBox &list = m_window->ListBox1();
    const int at = list.listCount();
    // Column 0 holds a four-digit serial starting at 0001; for example, the third row gets "0003".
    list.addRow(QString::number(at + 1).rightJustified(4, u'0'));
    list.setCell(at, 1, row.name);
    list.setCell(at, 2, row.path);
    list.setCell(at, 3, row.page);
    list.setCell(at, 4, row.count);
}

void TestPreviewPanel::setEarlierState()
{
    windows::Window1 &w = *m_window;
    w.MoviePlayer1().setMovie(platform::PdfMovie::open(path(QStringLiteral("earlier.pdf"))));
    // A geometry that differs from the one a new movie gets, so a moved player shows up in the
    // comparison.
    w.MoviePlayer1().setGeometry(410, 20, 210, 297);
    w.MoviePlayer1().show();
    QImage earlier(5, 5, QImage::Format_RGB32);
    earlier.fill(Qt::green);
    w.Canvas1().setBackdrop(earlier);
    w.Canvas1().show();
    w.StaticText1().setText(QStringLiteral("earlier size"));
    w.StaticText25().setText(QStringLiteral("earlier name"));
    w.StaticText20().setText(QStringLiteral("earlier page"));
    m_earlierMovie = w.MoviePlayer1().movie();
    m_earlierPicture = w.Canvas1().backdrop().cacheKey();
    m_opens = 0;
}

// After kind come the expected states of the player, the canvas, the size, name and page labels,
// the window width and the number of opens. "-" means the control kept its earlier value, and an
// empty string means the label was cleared.
void TestPreviewPanel::eventTable_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<bool>("panelShown");
    QTest::addColumn<QString>("kind");   // the row selected by or during the event; empty: none
    QTest::addColumn<QString>("player"); // "-", "hidden" or "new movie"
    QTest::addColumn<QString>("canvas"); // "-", "hidden", "new picture" or "cleared"
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("nameText");
    QTest::addColumn<QString>("pageText");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("opens");

    const QString a4 = QStringLiteral("Width 209.9mm Height 297.04mm");
    const QString ten = QStringLiteral("ten.pdf");
    const int off = windows::Window1::PreviewOffWidth;
    const int on = windows::Window1::PreviewOnWidth;
    const QString u = Unchanged;
    const QString none;

    // Clearing the selection with the panel shown hides both widgets and empties all three labels.
    QTest::newRow("selection cleared, panel shown")
        << Event::ClearSelection << true << ten << "hidden"
        << "hidden" << none << none << none << on << 0;
    // With the panel hidden, neither a cleared nor a new selection touches any preview control.
    QTest::newRow("selection cleared, panel hidden")
        << Event::ClearSelection << false << ten << u << u << u << u << u << off << 0;
    QTest::newRow("PDF row selected, panel hidden")
        << Event::Select << false << ten << u << u << u << u << u << off << 0;
    // Row 1 is ten.pdf at page 3, so the page label shows 3 with its suffix, and the file is
    // opened once.
    QTest::newRow("PDF page shown") << Event::Select << true << ten << "new movie"
                                    << "hidden" << a4 << ten << QStringLiteral("3頁") << on << 1;
    // ON without a selection widens the window and empties the size and name labels but leaves the
    // page label.
    QTest::newRow("ON, no row selected")
        << Event::On << false << QString() << u << u << none << none << u << on << 0;
    // ON with ten.pdf already selected opens it once and leaves the page label as it was.
    QTest::newRow("ON, a PDF row selected") << Event::On << false << ten << "new movie"
                                            << "hidden" << a4 << ten << u << on << 1;
    // OFF narrows the window and empties the size and name labels, while both widgets keep their
    // contents.
    QTest::newRow("OFF") << Event::Off << true << ten << u << u << none << none << u << off << 0;
    // A folder, a blank page and a missing file open nothing. Both widgets stay, the size and name
    // labels empty, and the page label takes the row's page cell; for the blank row that is only
    // the suffix.
    QTest::newRow("folder") << Event::Select << true << "folder" << u << u << none << none
                            << QStringLiteral("3頁") << on << 0;
    QTest::newRow("blank page") << Event::Select << true << "blank" << u << u << none << none
                                << QStringLiteral("頁") << on << 0;
    QTest::newRow("file gone") << Event::Select << true << "gone" << u << u << none << none
                               << QStringLiteral("1頁") << on << 0;
    // A file the opener fails on still counts one open and keeps its name in the label, but gets
    // no size.
    QTest::newRow("PDF that does not open")
        << Event::Select << true << "broken.pdf" << u << u << none << "broken.pdf"
        << QStringLiteral("1頁") << on << 1;
    QTest::newRow("PDF on which the PDF library spins")
        << Event::Select << true << "spinning.pdf" << u << u << none << "spinning.pdf"
        << QStringLiteral("1頁") << on << 1;
    // A page count that is not a number stops the preview before any open, though the name is
    // still shown.
    QTest::newRow("PDF row without a page count")
        << Event::Select << true << "no count" << u << u << none << ten << QStringLiteral("3頁")
        << on << 0;
    QTest::newRow("PDF page without a size") << Event::Select << true << "sizeless.pdf" << u << u
                                             << none << none << QStringLiteral("1頁") << on << 1;
    QTest::newRow("name in Mac Japanese")
        << Event::Select << true << QStringLiteral("日本語ファイル①.pdf") << "new movie"
        << "hidden" << a4 << QStringLiteral("日本語ファイル①.pdf") << QStringLiteral("1頁") << on
        << 1;

    const QString pict = QStringLiteral("Width 7.06mm Height 5.29mm");
    const QString epsi = QStringLiteral("Width 2.82mm Height 0.71mm");
    const QString dosTiff = QStringLiteral("Width 14.11mm Height 10.58mm");
    // Every EPS and picture row selects page 1 of its file with the panel shown and expects the
    // file name in the name label. None of them goes through the movie opener, so each expects
    // zero opens.
    const auto eps = [&](const char *rowName, const char *file, const QString &player,
                         const QString &canvas, const QString &size) {
        QTest::newRow(rowName) << Event::Select << true << QString::fromUtf8(file) << player
                               << canvas << size << QString::fromUtf8(file) << QStringLiteral("1頁")
                               << on << 0;
    };
    eps("EPSI preview", "epsi.eps", "hidden", "new picture", epsi);
    eps("EPS without preview", "plain.eps", u, "cleared", none);
    eps("DOS EPS with TIFF", "dos-tiff.eps", "hidden", "new picture", dosTiff);
    // A DOS EPS whose TIFF cannot be used clears the canvas and leaves the player in place.
    eps("DOS EPS, TIFF past the end", "dos-past-end.eps", u, "cleared", none);
    eps("DOS EPS, TIFF section not TIFF", "dos-not-tiff.eps", u, "cleared", none);
    eps("EPSF with picture 256", "mac.eps", "hidden", "new picture", pict);
    eps("EPSF without picture 256", "mac-other-id.eps", u, "cleared", none);
    // These rows leave both widgets as they were and show NoPreview in the size label.
    eps("EPSF, fork truncated", "mac-truncated-fork.eps", u, u, NoPreview);
    eps("EPSF, fork claims huge size", "mac-huge-fork.eps", u, u, NoPreview);
    eps("EPSF, picture damaged", "mac-damaged-pict.eps", u, u, NoPreview);
    eps("EPSF, picture claims huge frame", "mac-huge-pict.eps", u, u, NoPreview);
    // With a Finder type other than EPSF, the file's own EPSI preview is used, so the size matches
    // the epsi.eps row.
    eps("other file type: file itself", "typed-other.eps", "hidden", "new picture", epsi);
    eps("picture file", "square.png", "hidden", "new picture",
        QStringLiteral("Width 35.28mm Height 35.28mm"));
}

void TestPreviewPanel::eventTable()
{
    QFETCH(Event, event);
    QFETCH(bool, panelShown);
    QFETCH(QString, kind);
    QFETCH(QString, player);
    QFETCH(QString, canvas);
    QFETCH(QString, sizeText);
    QFETCH(QString, nameText);
    QFETCH(QString, pageText);
    QFETCH(int, width);
    QFETCH(int, opens);

    windows::Window1 &w = *m_window;
    windows::PageListBox &list = w.ListBox1();
    // Row 0 is always epsi.eps, so the row under test is row 1.
    addRow(row(QStringLiteral("epsi.eps")));
    if (!kind.isEmpty())
        addRow(row(kind));
    w.setWidth(panelShown ? windows::Window1::PreviewOnWidth : windows::Window1::PreviewOffWidth);
    {
        // The selection the event starts from, made without raising the change event.
        const QSignalBlocker quiet(list);
        // ClearSelection starts from row 1 selected; On and Off start from row 1 when a kind is
        // given and from no selection otherwise; Select starts from no selection.
        const bool rowSelectedBefore =
            event == Event::ClearSelection || (event != Event::Select && !kind.isEmpty());
        list.setListIndex(rowSelectedBefore ? 1 : -1);
        windows::Window1TestAccess::takeListChange(w);
    }
    // Marked after the starting selection is in place, so any change found afterwards comes from
    // the event alone.
    setEarlierState();
    const QRect earlierPlayerPlace = w.MoviePlayer1().geometry();

    switch (event) {
    case Event::Select:
        list.setListIndex(1);
        windows::Window1TestAccess::takeListChange(w);
        break;
    case Event::ClearSelection:
        list.setListIndex(-1);
        windows::Window1TestAccess::takeListChange(w);
        break;
    case Event::On:
        w.RadioButton1(0).click();
        break;
    case Event::Off:
        w.RadioButton1(1).click();
        break;
    }

    QCOMPARE(w.width(), width);
    QCOMPARE(m_opens, opens);
    if (player == Unchanged) {
        QVERIFY(w.MoviePlayer1().isVisibleTo(&w.qtWindow()));
        QCOMPARE(w.MoviePlayer1().movie(), m_earlierMovie);
        QCOMPARE(w.MoviePlayer1().geometry(), earlierPlayerPlace);
    } else if (player == u"hidden") {
        QVERIFY(!w.MoviePlayer1().isVisibleTo(&w.qtWindow()));
        QCOMPARE(w.MoviePlayer1().movie(), m_earlierMovie);
    } else {
        QVERIFY(w.MoviePlayer1().isVisibleTo(&w.qtWindow()));
        QVERIFY(w.MoviePlayer1().movie() != nullptr);
        QVERIFY(w.MoviePlayer1().movie() != m_earlierMovie);
        // A new movie sits at (410, 20), 209 pixels wide and 311 high: the 296-pixel A4 page
        // fitted to width 209, plus the controller strip below it.
        QCOMPARE(w.MoviePlayer1().geometry(), QRect(410, 20, 209, 311));
    }
    // cacheKey identifies the image data, so a replaced picture shows up as a different key.
    const qint64 picture = w.Canvas1().backdrop().cacheKey();
    if (canvas == Unchanged) {
        QVERIFY(w.Canvas1().isVisibleTo(&w.qtWindow()));
        QCOMPARE(picture, m_earlierPicture);
    } else if (canvas == u"hidden") {
        QVERIFY(!w.Canvas1().isVisibleTo(&w.qtWindow()));
        QCOMPARE(picture, m_earlierPicture);
    } else if (canvas == u"cleared") {
        QVERIFY(w.Canvas1().isVisibleTo(&w.qtWindow()));
        QVERIFY(w.Canvas1().backdrop().isNull());
    } else {
        QVERIFY(w.Canvas1().isVisibleTo(&w.qtWindow()));
        QVERIFY(!w.Canvas1().backdrop().isNull());
        QVERIFY(picture != m_earlierPicture);
    }
    // "-" compares the label with the marker text setEarlierState put there; QVERIFY2 prints the
    // actual text on failure.
    const auto expectText = [](const QLabel &label, const QString &expected,
                               const QString &earlier) {
        return label.text() == (expected == Unchanged ? earlier : expected);
    };
    QVERIFY2(expectText(w.StaticText1(), sizeText, QStringLiteral("earlier size")),
             qPrintable(w.StaticText1().text()));
    QVERIFY2(expectText(w.StaticText25(), nameText, QStringLiteral("earlier name")),
             qPrintable(w.StaticText25().text()));
    QVERIFY2(expectText(w.StaticText20(), pageText, QStringLiteral("earlier page")),
             qPrintable(w.StaticText20().text()));
}

void TestPreviewPanel::pdfPagePosition()
{
    windows::Window1 &w = *m_window;
    w.setWidth(windows::Window1::PreviewOnWidth);
    addRow(row(QStringLiteral("ten.pdf")));
    w.ListBox1().setListIndex(0);
    windows::Window1TestAccess::takeListChange(w);
    const platform::Movie *movie = w.MoviePlayer1().movie();
    QVERIFY(movie);
    // Page cell 3 of 10 puts the movie at two tenths of its duration, which is the zero-based page
    // 2.
    QCOMPARE(movie->position(), movie->duration() / 10 * 2);
    QCOMPARE(movie->currentPage(), 2);
}

void TestPreviewPanel::pdfPageRendered()
{
    windows::Window1 &w = *m_window;
    w.setWidth(windows::Window1::PreviewOnWidth);
    addRow(row(QStringLiteral("ten.pdf")));
    w.ListBox1().setListIndex(0);
    windows::Window1TestAccess::takeListChange(w);
    const QImage frame = w.MoviePlayer1().frame();
    // The page fills the player's width and its height less the controller strip.
    QCOMPARE(frame.size(), QSize(209, 296));
    // The fixture's black square in the top-left quarter of the page, on white paper.
    QCOMPARE(QColor(frame.pixel(20, 20)), QColor(Qt::black));
    QCOMPARE(QColor(frame.pixel(150, 200)), QColor(Qt::white));
    // grab takes the player as painted, so the point at y 305 falls in the strip below the
    // 296-pixel page.
    const QImage shown = w.MoviePlayer1().grab().toImage();
    QCOMPARE(QColor(shown.pixel(150, 200)), QColor(Qt::white));
    QCOMPARE(QColor(shown.pixel(100, 305)), QColor(Qt::white));
}

// ten.pdf is selected, then the EPS, then ten.pdf again. Two opens show that the movie is not
// reused and that the EPS adds none.
void TestPreviewPanel::everyPreviewOpensTheFileAgain()
{
    windows::Window1 &w = *m_window;
    w.setWidth(windows::Window1::PreviewOnWidth);
    addRow(row(QStringLiteral("ten.pdf")));
    addRow(row(QStringLiteral("epsi.eps")));
    w.ListBox1().setListIndex(0);
    windows::Window1TestAccess::takeListChange(w);
    w.ListBox1().setListIndex(1);
    windows::Window1TestAccess::takeListChange(w);
    w.ListBox1().setListIndex(0);
    windows::Window1TestAccess::takeListChange(w);
    QCOMPARE(m_opens, 2);
}

// A page of another size than the one shown is drawn once, at its own size: the page it
// replaces is not drawn again at the new size first.
void TestPreviewPanel::oneDrawingPerSelection()
{
    windows::Window1 &w = *m_window;
    w.setWidth(windows::Window1::PreviewOnWidth);
    addRow(row(QStringLiteral("ten.pdf")));
    addRow(row(QStringLiteral("wide.pdf")));
    // Waits until the window is on screen, so drawings really take place.
    QVERIFY(QTest::qWaitForWindowExposed(&w.qtWindow()));
    const struct {
        int row;
        QSize frame;
    } selections[] = {{0, {209, 296}}, {1, {209, 148}}, {0, {209, 296}}};
    for (const auto &selection : selections) {
        m_renders = 0;
        w.ListBox1().setListIndex(selection.row);
        windows::Window1TestAccess::takeListChange(w);
        // Drawings left for the event loop count too.
        QTest::qWait(100);
        QCOMPARE(m_renders, 1);
        QCOMPARE(w.MoviePlayer1().frame().size(), selection.frame);
        // Pixel (10, 10) lies in the fixture's black square on either page.
        QCOMPARE(QColor(w.MoviePlayer1().frame().pixel(10, 10)), QColor(Qt::black));
    }
}

// Resized with the movie it holds, the player draws that movie once at its new size.
void TestPreviewPanel::resizeDrawsTheMovieAgain()
{
    windows::Window1 &w = *m_window;
    w.setWidth(windows::Window1::PreviewOnWidth);
    addRow(row(QStringLiteral("wide.pdf")));
    QVERIFY(QTest::qWaitForWindowExposed(&w.qtWindow()));
    w.ListBox1().setListIndex(0);
    windows::Window1TestAccess::takeListChange(w);
    QTest::qWait(100);
    const platform::Movie *movie = w.MoviePlayer1().movie();
    m_renders = 0;
    // Asks for a 150 × 106 frame; the height passed to setGeometry adds MovieStripHeight back on.
    w.MoviePlayer1().setGeometry(410, 20, 150, 106 + previewfit::MovieStripHeight);
    QTRY_COMPARE(w.MoviePlayer1().frame().size(), QSize(150, 106));
    QTest::qWait(100);
    QCOMPARE(m_renders, 1);
    // The same movie object, so the resize drew the page again without reopening the file.
    QCOMPARE(w.MoviePlayer1().movie(), movie);
    const QImage frame = w.MoviePlayer1().frame();
    QCOMPARE(QColor(frame.pixel(5, 5)), QColor(Qt::black));
    QCOMPARE(QColor(frame.pixel(140, 100)), QColor(Qt::white));
    const QImage shown = w.MoviePlayer1().grab().toImage();
    QCOMPARE(QColor(shown.pixel(5, 5)), QColor(Qt::black));
}

void TestPreviewPanel::canvasFitsPicture()
{
    windows::Window1 &w = *m_window;
    w.setWidth(windows::Window1::PreviewOnWidth);
    addRow(row(QStringLiteral("square.png")));
    w.ListBox1().setListIndex(0);
    windows::Window1TestAccess::takeListChange(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w.qtWindow()));
    // The square picture fitted to width 209 gets a 209 × 209 canvas at y 64. Its bottom-right
    // pixel still shows blue, so the picture fills the canvas.
    QTRY_COMPARE(w.Canvas1().geometry(), QRect(410, 64, 209, 209));
    const QImage shown = w.Canvas1().grab().toImage();
    QCOMPARE(shown.size(), QSize(209, 209));
    QCOMPARE(QColor(shown.pixel(208, 208)), QColor(Qt::blue));
}

void TestPreviewPanel::canvasPaintsWithoutEnd()
{
    windows::Window1 &w = *m_window;
    w.setWidth(windows::Window1::PreviewOnWidth);
    addRow(row(QStringLiteral("epsi.eps")));
    int paints = 0;
    // Counts paint signals. Once painting has settled, the count must stay the same for the next
    // 200 ms, so one paint does not set off another.
    connect(&w.Canvas1(), &windows::Canvas::paint, this, [&paints] { ++paints; });
    w.ListBox1().setListIndex(0);
    windows::Window1TestAccess::takeListChange(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w.qtWindow()));
    // Waits until the canvas has taken its preview width.
    QTRY_COMPARE(w.Canvas1().geometry().width(), 210);
    QTest::qWait(200);
    const int settled = paints;
    QVERIFY(settled >= 1);
    QTest::qWait(200);
    QCOMPARE(paints, settled);
}

void TestPreviewPanel::pageButtonsMoveThePreview()
{
    // The page buttons move the selection; whatever moves it, the preview follows it.
    windows::Window1 &w = *m_window;
    w.setWidth(windows::Window1::PreviewOnWidth);
    addRow(row(QStringLiteral("ten.pdf")));
    addRow(row(QStringLiteral("epsi.eps")));
    w.ListBox1().setListIndex(0);
    windows::Window1TestAccess::takeListChange(w);
    // The ten.pdf row shows page 3. The epsi.eps row then shows page 1 and its own size, and hides
    // the player because it is not a PDF.
    QCOMPARE(w.StaticText20().text(), QStringLiteral("3頁"));
    w.ListBox1().setListIndex(1);
    windows::Window1TestAccess::takeListChange(w);
    QCOMPARE(w.StaticText20().text(), QStringLiteral("1頁"));
    QCOMPARE(w.StaticText1().text(), QStringLiteral("Width 2.82mm Height 0.71mm"));
    QVERIFY(!w.MoviePlayer1().isVisibleTo(&w.qtWindow()));
}

// While the worker spins on a damaged file the window keeps being served; the preview then
// fails as for any file that does not open, and the next row is shown as usual.
void TestPreviewPanel::damagedPdfKeepsTheWindowAlive()
{
    windows::Window1 &w = *m_window;
    w.setWidth(windows::Window1::PreviewOnWidth);
    addRow(row(QStringLiteral("spinning.pdf")));
    addRow(row(QStringLiteral("ten.pdf")));
    {
        // LoopTicks counts turns of the event loop while it lives. Selecting the file must return
        // within the worker limit plus 2 seconds, and the loop must have turned at least 10 times
        // meanwhile.
        const LoopTicks loop;
        w.ListBox1().setListIndex(0);
        windows::Window1TestAccess::takeListChange(w);
        QVERIFY2(loop.elapsedMs() < WorkerLimitMs + 2000,
                 qPrintable(QString::number(loop.elapsedMs())));
        QVERIFY2(loop.ticks() >= 10, qPrintable(QString::number(loop.ticks())));
    }
    // The failed file leaves the size label empty, as for any file that does not open.
    QVERIFY(w.StaticText1().text().isEmpty());
    w.ListBox1().setListIndex(1);
    windows::Window1TestAccess::takeListChange(w);
    QCOMPARE(w.StaticText1().text(), QStringLiteral("Width 209.9mm Height 297.04mm"));
    QVERIFY(!w.MoviePlayer1().frame().isNull());
}

QTEST_MAIN(TestPreviewPanel)
#include "tst_previewpanel.moc"
