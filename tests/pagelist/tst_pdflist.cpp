// The intake of one file into the page list, on real files: the kinds of file it takes, the
// ones it skips quietly, the ones it refuses with a message.
#include "mainwindow/PageListBox.h"
#include "pagelist/PdfList.h"
#include "pdfworker/PdfWorker.h"
#include "platform/Movie.h"
#include "platform/PdfMovie.h"
#include "tests/support/DamagedPdf.h"
#include "tests/support/LoopTicks.h"
#include "tests/support/MacFixtures.h"
#include "tests/support/PdfFixtures.h"
#include "tests/support/Recorders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// The one message pdflist shows when it refuses a file; files checks how many times it appears.
const QString refusal = QStringLiteral("PDF・EPSファイル以外は取り扱えません。");

// Reads cells 0 to 4 of each row, the five cells a row builder fills.
QList<QStringList> rowsOf(const windows::PageListBox &list)
{
    QList<QStringList> rows;
    for (int row = 0; row < list.listCount(); ++row) {
        QStringList cells;
        for (int cell = 0; cell < 5; ++cell)
            cells << list.cell(row, cell);
        rows << cells;
    }
    return rows;
}

QByteArray a4Pdf(int pages, int claimedPages = -1)
{
    // A4 in points. When claimedPages is not -1, it is the count the fixture writes into the page
    // tree, so a file can claim more pages than it has.
    return pdffixtures::pdf(QList<QSizeF>(pages, QSizeF(595.276, 841.89)), claimedPages);
}

// The cells "PageInFile/FilePageCount" of every row of a file of the given pages.
QStringList pageCells(int pages)
{
    QStringList cells;
    // Pages start at 1, so pageCells(2) gives "1/2" and "2/2", and zero pages give an empty list.
    for (int page = 1; page <= pages; ++page)
        cells << QStringLiteral("%1/%2").arg(page).arg(pages);
    return cells;
}

// Fills total bytes with 'x' and overwrites from offset. markerAt(252, "%PDF-") takes indexes 252
// to 256, so its last byte falls just past the first 256 bytes.
QByteArray markerAt(qsizetype offset, const QByteArray &marker, qsizetype total = 400)
{
    QByteArray bytes(total, 'x');
    bytes.replace(offset, marker.size(), marker);
    return bytes;
}

// A movie facility that notes what it opens and whether anything is drawn.
class FakeMovie final : public platform::Movie {
public:
    // Holds a reference to the caller's counter, so the counter must outlive the movie.
    FakeMovie(double duration, int &renders) : m_duration(duration), m_renders(renders) {}
    double duration() const override { return m_duration; }
    QSize naturalSize() const override { return {595, 842}; }
    void setPosition(double) override {}
    double position() const override { return 0; }
    int currentPage() const override { return 0; }
    // Counts each draw; the tests expect the count to stay zero while pages are counted.
    QImage render(QSize) const override
    {
        ++m_renders;
        return {};
    }

private:
    double m_duration;
    int &m_renders;
};

// Installed through platform::setMovieOpener, it records every path it is asked to open and hands
// out FakeMovie objects that share one duration and one render counter.
class FakeOpener final : public platform::MovieOpener {
public:
    FakeOpener(double duration, QStringList &opened, int &renders)
        : m_duration(duration), m_opened(opened), m_renders(renders)
    {
    }
    std::unique_ptr<platform::Movie> open(const QString &path) override
    {
        m_opened << path;
        return std::make_unique<FakeMovie>(m_duration, m_renders);
    }

private:
    double m_duration;
    QStringList &m_opened;
    int &m_renders;
};

} // namespace

class TestPdfList : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // A fresh list for each test function, made in init and dropped in cleanup, so rows never
    // carry over between cases.
    std::unique_ptr<windows::PageListBox> m_list;

    // Writes into the shared temporary directory; an empty return means the write failed, which
    // callers check with QVERIFY.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        return macfixtures::writeFile(path, bytes) ? path : QString();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        m_list = std::make_unique<windows::PageListBox>(nullptr);
        m_list->setColumnCount(4);
    }

    void cleanup()
    {
        // Drops the opener that pageCountComesFromTheMovieDuration installs, before the list is
        // destroyed.
        platform::setMovieOpener(nullptr);
        m_list.reset();
    }

    void listsEveryPageOfAPdf()
    {
        const QString path = write(QStringLiteral("three.pdf"), a4Pdf(3));
        MessageRecorder messages;
        // Each page of the PDF becomes its own row, numbered from 0001, with its page in the file
        // and the total in cells 3 and 4.
        PDFAnalyze::pdflist(QFileInfo(path), *m_list);
        QCOMPARE(rowsOf(*m_list), (QList<QStringList>{
                                      {"0001", "three.pdf", path, "1", "3"},
                                      {"0002", "three.pdf", path, "2", "3"},
                                      {"0003", "three.pdf", path, "3", "3"},
                                  }));
        QVERIFY(messages.texts.isEmpty());
    }

    void numbersFollowTheRowsAlreadyListed()
    {
        const QString pdf = write(QStringLiteral("two.pdf"), a4Pdf(2));
        const QString eps = write(QStringLiteral("a.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n");
        // One row is already listed, so numbering continues at 0002; entry numbers follow the
        // list's row count, not the file.
        m_list->addRow(PDFAnalyze::blankPageRow(1));
        PDFAnalyze::pdflist(QFileInfo(eps), *m_list);
        PDFAnalyze::pdflist(QFileInfo(pdf), *m_list);
        QCOMPARE(rowsOf(*m_list), (QList<QStringList>{
                                      {"0001", "白ページ", "", "", ""},
                                      {"0002", "a.eps", eps, "1", "0"},
                                      {"0003", "two.pdf", pdf, "1", "2"},
                                      {"0004", "two.pdf", pdf, "2", "2"},
                                  }));
    }

    // A PDF that another program wrote, from a Debian package, counted by qpdf as well.
    void listsARealPdf()
    {
        const QString path =
            QStringLiteral("/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf");
        const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
        if (!QFileInfo::exists(path) || qpdf.isEmpty())
            QSKIP("shared-mime-info's PDF manual or qpdf is not installed");
        QProcess count;
        count.start(qpdf, {QStringLiteral("--show-npages"), path});
        QVERIFY(count.waitForFinished());
        // qpdf prints the page count on standard output; trimming removes the line break before
        // toInt.
        const int pages = count.readAllStandardOutput().trimmed().toInt();
        QVERIFY(pages > 1);
        PDFAnalyze::pdflist(QFileInfo(path), *m_list);
        QCOMPARE(m_list->listCount(), pages);
        // The last row must name the last page and the same total, so no page is dropped or
        // doubled.
        QCOMPARE(m_list->cell(pages - 1, 3), QString::number(pages));
        QCOMPARE(m_list->cell(pages - 1, 4), QString::number(pages));
    }

    // Each case is one file; the rows it gives (by their cells 1, 3 and 4) and the messages.
    void files_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("macType"); // empty: no AppleDouble companion
        QTest::addColumn<QStringList>("pages");  // "PageInFile/FilePageCount" per row
        QTest::addColumn<int>("messages");

        const QByteArray none;
        // EPS is recognized by its "%!PS-" text, and an EPS always becomes one row with the cells
        // 1/0.
        QTest::newRow("EPS by its text") << "a.eps" << QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%End")
                                         << none << QStringList{"1/0"} << 0;
        // The text need not start the file; a binary header before it still lets the file be taken
        // as EPS.
        QTest::newRow("EPS text after a binary header")
            << "b.eps" << QByteArray("\xC5\xD0\xD3\xC6 header %!PS-Adobe-3.0") << none
            << QStringList{"1/0"} << 0;
        // With no suffix and no EPS text, a Finder type of EPSF in the AppleDouble companion is
        // enough.
        QTest::newRow("EPS by its file type alone")
            << "c" << QByteArray("binary picture data") << QByteArray("EPSF") << QStringList{"1/0"}
            << 0;
        // When a PDF's header also holds the EPS text, the file is treated as a PDF and its pages
        // are counted.
        QTest::newRow("both texts: a PDF")
            << "d.pdf" << a4Pdf(1).replace("%PDF-1.4", "%PDF-1.4 %!PS-") << none
            << QStringList{"1/1"} << 0;
        // Refused with the message whether or not the name ends in .pdf; the name alone never
        // decides.
        QTest::newRow("text file") << "e.txt" << QByteArray("hello") << none << QStringList() << 1;
        QTest::newRow("text file named .pdf")
            << "f.pdf" << QByteArray("not a pdf at all") << none << QStringList() << 1;
        // An empty file has no marker at all, so it is refused with the message.
        QTest::newRow("empty file") << "g.pdf" << QByteArray() << none << QStringList() << 1;
        // A Finder type other than EPSF gives no reason to take the file, so it is refused.
        QTest::newRow("other file type")
            << "h" << QByteArray("data") << QByteArray("TEXT") << QStringList() << 1;
        // These files carry a PDF marker but yield no pages: they give no rows and, unlike refused
        // files, no message.
        QTest::newRow("truncated PDF")
            << "i.pdf" << a4Pdf(3).left(120) << none << QStringList() << 0;
        QTest::newRow("PDF without pages")
            << "j.pdf" << pdffixtures::pdf({}) << none << QStringList() << 0;
        // The PDF library takes the count in the page tree's root on trust.
        QTest::newRow("page tree claiming a million pages")
            << "m.pdf" << a4Pdf(2, 1048574) << none << QStringList() << 0;
        // Even a claim of one page too many gives no rows, not the two pages that are really
        // there.
        QTest::newRow("page tree claiming one page more")
            << "n.pdf" << a4Pdf(2, 3) << none << QStringList() << 0;
        // Rows past 9999 get five-digit entry numbers; pageCells builds the ten thousand expected
        // cells.
        QTest::newRow("10,000 pages") << "o.pdf" << a4Pdf(10000) << none << pageCells(10000) << 0;
        // The marker alone is not enough: without a readable document the file is skipped quietly.
        QTest::newRow("PDF text only")
            << "k.pdf" << QByteArray("%PDF-1.7\ngarbage") << none << QStringList() << 0;
        // The marker ends at index 256, outside the first 256 bytes, so the file is not seen as a
        // PDF and is refused.
        QTest::newRow("marker cut off at byte 256, no other")
            << "l.bin" << markerAt(252, "%PDF-") << none << QStringList() << 1;
        // Unusual names must arrive unchanged in cells 1 and 2.
        QTest::newRow("Japanese name")
            << "見本 ファイル.pdf" << a4Pdf(2) << none << QStringList{"1/2", "2/2"} << 0;
        QTest::newRow("quotes and spaces")
            << "it's \"final\" v2.pdf" << a4Pdf(1) << none << QStringList{"1/1"} << 0;
        QTest::newRow("line break in the name")
            << "two\nlines.eps" << QByteArray("%!PS-Adobe") << none << QStringList{"1/0"} << 0;
    }
    void files()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, macType);
        QFETCH(QStringList, pages);
        QFETCH(int, messages);
        const QString path = write(name, bytes);
        QVERIFY(!path.isEmpty());
        // The companion "._name" beside the file holds AppleDouble entry 9, the Finder info that
        // carries the type.
        if (!macType.isEmpty())
            QVERIFY(macfixtures::writeFile(
                m_dir.filePath(QStringLiteral("._") + name),
                macfixtures::appleDouble({{9, macfixtures::finderInfo(macType)}})));
        MessageRecorder recorder;
        PDFAnalyze::pdflist(QFileInfo(path), *m_list);
        QStringList listed;
        for (const QStringList &row : rowsOf(*m_list)) {
            // Every row is whole: its name and its path, as the file system gives them.
            QCOMPARE(row[1], name);
            QCOMPARE(row[2], path);
            QVERIFY(QFileInfo(row[2]).exists());
            // Joins cells 3 and 4 so that the result compares directly with the pages column.
            listed << row[3] + u'/' + row[4];
        }
        QCOMPARE(listed, pages);
        // QStringList(n, text) repeats the refusal n times, so both the count and the wording are
        // checked.
        QCOMPARE(recorder.texts, QStringList(messages, refusal));
    }

    void skipsWhatCannotBeRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("folder named .pdf") << "folder.pdf";
        QTest::newRow("link to nowhere") << "dangling";
        QTest::newRow("unreadable") << "unreadable";
        QTest::newRow("deleted after the reference was made") << "deleted";
        QTest::newRow("password-protected PDF") << "encrypted";
    }
    void skipsWhatCannotBeRead()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath(kind);
        // Made before anything exists at the path, so for most kinds it describes the path as it
        // stands when pdflist runs.
        QFileInfo reference(path);
        if (kind == QLatin1String("folder") || kind == QLatin1String("folder.pdf")) {
            QVERIFY(QDir(dir.path()).mkdir(kind));
        } else if (kind == QLatin1String("dangling")) {
            // The link points at a file that is never created.
            QVERIFY(QFile::link(dir.filePath("nowhere.pdf"), path));
        } else if (kind == QLatin1String("unreadable")) {
            // An effective user id of 0 reads the file regardless of its permissions, so this case
            // cannot be shown.
            if (::geteuid() == 0)
                QSKIP("the superuser reads every file");
            QVERIFY(macfixtures::writeFile(path, a4Pdf(1)));
            // Leaves only write permission for the owner, so opening the file for reading fails.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        } else if (kind == QLatin1String("deleted")) {
            QVERIFY(macfixtures::writeFile(path, a4Pdf(1)));
            // Made and queried while the file exists, so this QFileInfo may hold cached facts
            // about a file that is gone by the time pdflist sees it.
            reference = QFileInfo(path);
            QVERIFY(reference.exists());
            QVERIFY(QFile::remove(path));
        } else if (kind == QLatin1String("encrypted")) {
            const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
            if (qpdf.isEmpty())
                QSKIP("qpdf is not installed");
            const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
            QVERIFY(macfixtures::writeFile(plain, a4Pdf(2)));
            // Encrypts plain.pdf into the case's path with user and owner passwords and 256-bit
            // keys; an exit code of 0 means qpdf succeeded.
            QCOMPARE(QProcess::execute(qpdf, {QStringLiteral("--encrypt"), QStringLiteral("user"),
                                              QStringLiteral("owner"), QStringLiteral("256"),
                                              QStringLiteral("--"), plain, path}),
                     0);
        }
        MessageRecorder messages;
        PDFAnalyze::pdflist(reference, *m_list);
        // Every kind is skipped with no row and no refusal message.
        QCOMPARE(m_list->listCount(), 0);
        QVERIFY(messages.texts.isEmpty());
    }

    // The PDF library spins for ever on a damaged file: it is skipped quietly once the worker's
    // time limit has passed, the window kept alive meanwhile, and the next file is taken.
    void skipsAFileOnWhichThePdfLibrarySpins()
    {
        const QString damaged = damagedpdf::make(m_dir.path(), damagedpdf::Damage::CatalogQuote);
        const QString sound = damagedpdf::make(m_dir.path(), damagedpdf::Damage::None);
        QVERIFY(!damaged.isEmpty() && !sound.isEmpty());
        const auto limit = std::chrono::milliseconds(400);
        // The short limit keeps the test quick; the default is restored after the second file.
        platform::pdfWorker().setTimeLimit(limit);
        MessageRecorder messages;
        // Counts event-loop turns while pdflist waits, to show that the window kept running.
        const LoopTicks loop;
        PDFAnalyze::pdflist(QFileInfo(damaged), *m_list);
        QCOMPARE(m_list->listCount(), 0);
        // Allows two seconds beyond the limit before the worker gives up on the file.
        QVERIFY2(loop.elapsedMs() < limit.count() + 2000,
                 qPrintable(QString::number(loop.elapsedMs())));
        // At least ten turns of the loop must have happened during the wait.
        QVERIFY2(loop.ticks() >= 10, qPrintable(QString::number(loop.ticks())));
        // The sound file taken after the damaged one still gives its two rows.
        PDFAnalyze::pdflist(QFileInfo(sound), *m_list);
        platform::pdfWorker().setTimeLimit(pdfworker::PdfWorker::DefaultTimeLimit);
        QCOMPARE(m_list->listCount(), 2);
        QVERIFY(messages.texts.isEmpty());
    }

    // Classified from the first 256 bytes: "%PDF-" ending at byte 255 is seen, one byte later
    // it is not; the movie facility gives the page count and nothing is ever drawn.
    void pageCountComesFromTheMovieDuration_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("messages");
        // The marker fills indexes 251 to 255, inside the first 256 bytes, so the file counts as a
        // PDF and a duration of 0.375 gives 3 pages.
        QTest::newRow("marker at 251") << markerAt(251, "%PDF-") << 0.375 << 3 << true << 0;
        // One byte later the marker ends at index 256, so the movie is never opened and the file
        // is refused.
        QTest::newRow("marker at 252") << markerAt(252, "%PDF-") << 0.375 << 0 << false << 1;
        // EPS text at the start makes the file one EPS row, with no movie opened and no message.
        QTest::newRow("marker at 252, EPS before")
            << markerAt(252, "%PDF-").replace(0, 5, "%!PS-") << 0.375 << 1 << false << 0;
        // Pages are the duration times 8 with the fraction dropped: 2.0 gives 16, and 0.3 gives
        // 2.4 and so 2.
        QTest::newRow("two seconds") << markerAt(0, "%PDF-") << 2.0 << 16 << true << 0;
        QTest::newRow("fraction cut off") << markerAt(0, "%PDF-") << 0.3 << 2 << true << 0;
        // A duration of zero or less gives no rows, yet the movie is still opened.
        QTest::newRow("zero duration") << markerAt(0, "%PDF-") << 0.0 << 0 << true << 0;
        QTest::newRow("negative duration") << markerAt(0, "%PDF-") << -1.0 << 0 << true << 0;
    }
    void pageCountComesFromTheMovieDuration()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(double, duration);
        QFETCH(int, rows);
        QFETCH(bool, opened);
        QFETCH(int, messages);
        QStringList openedPaths;
        int renders = 0;
        // Installed before pdflist runs so that its open call is recorded; cleanup removes it.
        platform::setMovieOpener(std::make_unique<FakeOpener>(duration, openedPaths, renders));
        const QString path = write(QStringLiteral("movie.bin"), bytes);
        MessageRecorder recorder;
        PDFAnalyze::pdflist(QFileInfo(path), *m_list);
        QCOMPARE(m_list->listCount(), rows);
        QCOMPARE(openedPaths, opened ? QStringList{path} : QStringList());
        // Counting pages must never draw one.
        QCOMPARE(renders, 0);
        QCOMPARE(recorder.texts.size(), messages);
    }
};

QTEST_MAIN(TestPdfList)
#include "tst_pdflist.moc"
