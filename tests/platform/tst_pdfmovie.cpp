/*
 * Checks platform::openMovie, which shows a PDF as a movie with one frame per page. The rows check
 * a duration of MovieSecondsPerPage for each page (0.125 in the rows), a natural size taken from
 * the first page in whole points, the page chosen by position, and rendering onto white. Opening
 * and drawing go through a worker process reached by platform::pdfWorker(). The tests damage
 * files, shorten the worker's time limit and kill it, to check that a failed call ends soon, that
 * the event loop keeps turning meanwhile, and that the next call gets a working worker. cleanup
 * puts the default limit back after each test, so a shortened limit never carries into the next,
 * and wholePoints, pageAtTime and setMovieOpener are checked on their own.
 */
#include "pdfworker/PdfWorker.h"
#include "platform/Movie.h"
#include "platform/PdfMovie.h"
#include "tests/support/DamagedPdf.h"
#include "tests/support/LoopTicks.h"
#include "tests/support/MacFixtures.h"
#include "tests/support/PdfFixtures.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>

#include <cmath>
#include <limits>

using damagedpdf::Damage;
using macfixtures::writeFile;
using namespace std::chrono_literals;

// Needed so that Damage can serve as a QTest column type and be fetched with QFETCH.
Q_DECLARE_METATYPE(damagedpdf::Damage)

class TestPdfMovie : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Writes a PDF with one page for each size given; a failure stops the whole run.
    QString writePdf(const QString &name, const QList<QSizeF> &pages) const
    {
        const QString file = path(name);
        if (!writeFile(file, pdffixtures::pdf(pages)))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }

    // Finds the program on the PATH and runs it for at most 60 seconds. It fails the test when the
    // program is missing, does not finish in time, or ends other than normally with code 0,
    // showing its standard error.
    static void run(const QString &program, const QStringList &arguments)
    {
        const QString executable = QStandardPaths::findExecutable(program);
        QVERIFY2(!executable.isEmpty(), qPrintable(program + " is not installed"));
        QProcess process;
        process.start(executable, arguments);
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 process.readAllStandardError().constData());
    }

    // The Ghostscript file is made once per temporary folder and then reused; an empty array means
    // it could not be read.
    QByteArray ghostscriptThreePages()
    {
        const QString pdf = path(QStringLiteral("three.pdf"));
        if (!QFile::exists(pdf))
            makeGhostscriptThreePages(pdf);
        QFile file(pdf);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Three pages, each ending in showpage, are converted on A4 paper, which gives the 595 × 842
    // natural size that ghostscriptPdf expects.
    void makeGhostscriptThreePages(const QString &pdf)
    {
        const QString ps = path(QStringLiteral("three.ps"));
        QVERIFY(writeFile(ps, "%!PS\n/Helvetica findfont 20 scalefont setfont\n"
                              "72 720 moveto (one) show showpage\n"
                              "72 720 moveto (two) show showpage\n"
                              "72 720 moveto (three) show showpage\n"));
        run(QStringLiteral("gs"),
            {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
             QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-sPAPERSIZE=a4"),
             QStringLiteral("-sOutputFile=") + pdf, ps});
    }

    // The worker's time limit in these tests, and what a failed call may take beyond it.
    static constexpr auto ShortLimit = 400ms;
    // Milliseconds: with the 400 ms limit, a failing call must be over within 2400 ms.
    static constexpr qint64 Slack = 2000;

    // Damage::None gives a sound two-page file, as the duration checked after each failure shows.
    QString damaged(Damage damage)
    {
        const QString file = damagedpdf::make(m_dir.path(), damage);
        if (file.isEmpty())
            qFatal("cannot make a damaged PDF");
        return file;
    }

    static void addDamages()
    {
        QTest::addColumn<Damage>("damage");
        QTest::newRow("quote in the catalog") << Damage::CatalogQuote;
        QTest::newRow("catalog key misspelt") << Damage::CatalogPagesKey;
        QTest::newRow("root names the hint stream") << Damage::RootAtHintStream;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void cleanup() { platform::pdfWorker().setTimeLimit(pdfworker::PdfWorker::DefaultTimeLimit); }

    // The PDF library spins for ever on these files: the call fails within the limit, the
    // event loop turns meanwhile, and the next file opens as usual.
    void damagedFileFailsWithinTheLimit_data() { addDamages(); }
    void damagedFileFailsWithinTheLimit()
    {
        QFETCH(Damage, damage);
        const QString file = damaged(damage);
        const QString sound = damaged(Damage::None);
        platform::pdfWorker().setTimeLimit(ShortLimit);
        const LoopTicks loop;
        // The worker gives up after the short limit, and the movie fails to open instead of
        // hanging.
        QVERIFY(!platform::openMovie(file));
        QVERIFY2(loop.elapsedMs() < ShortLimit.count() + Slack,
                 qPrintable(QString::number(loop.elapsedMs())));
        // At least ten turns show that the event loop was not blocked during the wait.
        QVERIFY2(loop.ticks() >= 10, qPrintable(QString::number(loop.ticks())));
        // The call that timed out must not spoil the next one.
        const std::unique_ptr<platform::Movie> next = platform::openMovie(sound);
        QVERIFY(next);
        QCOMPARE(next->duration(), 2 * platform::MovieSecondsPerPage);
        QVERIFY(!next->render(QSize(60, 80)).isNull());
    }

    // A file damaged after it was opened is read afresh when a page is drawn, and fails.
    void renderOfAFileDamagedSinceOpening()
    {
        const QString file = path(QStringLiteral("changing.pdf"));
        // The sound copy is opened and drawn once, so the worker holds it before the file changes.
        QVERIFY(QFile::copy(damaged(Damage::None), file));
        const std::unique_ptr<platform::Movie> movie = platform::openMovie(file);
        QVERIFY(movie);
        QVERIFY(!movie->render(QSize(60, 80)).isNull());
        QFile::remove(file);
        // The damaged file takes the sound file's place under the same path.
        QVERIFY(QFile::copy(damaged(Damage::CatalogQuote), file));
        platform::pdfWorker().setTimeLimit(ShortLimit);
        const LoopTicks loop;
        // The draw reads the changed file and fails within the limit, instead of drawing the old
        // page.
        QVERIFY(movie->render(QSize(60, 80)).isNull());
        QVERIFY(loop.elapsedMs() < ShortLimit.count() + Slack);
        QVERIFY(loop.ticks() >= 10);
    }

    // A worker killed or crashing in the middle of a call fails that call at once; the next
    // call starts a fresh worker.
    void workerEndedMidCall_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("killed") << SIGKILL;
        QTest::newRow("aborts") << SIGABRT;
        QTest::newRow("crashes") << SIGSEGV;
    }
    void workerEndedMidCall()
    {
        QFETCH(int, signal);
        const QString file = damaged(Damage::CatalogQuote);
        const QString sound = damaged(Damage::None);
        QVERIFY(platform::openMovie(sound));
        // The process id of the worker that served the sound file.
        const qint64 first = platform::pdfWorker().processId();
        QVERIFY(first > 0);
        // A limit far above the kill time, so that only the signal can end the call.
        platform::pdfWorker().setTimeLimit(60s);
        QTimer::singleShot(300ms, this, [first, signal] { ::kill(pid_t(first), signal); });
        const LoopTicks loop;
        QVERIFY(!platform::openMovie(file));
        // The call fails soon after the signal at 300 ms, not when the limit runs out.
        QVERIFY2(loop.elapsedMs() < 300 + Slack, qPrintable(QString::number(loop.elapsedMs())));
        QVERIFY(platform::openMovie(sound));
        QVERIFY(platform::pdfWorker().processId() > 0);
        // The next call is served by a new process.
        QVERIFY(platform::pdfWorker().processId() != first);
    }

    // A worker that died between calls is replaced without failing the next call.
    void workerEndedBetweenCalls()
    {
        const QString sound = damaged(Damage::None);
        QVERIFY(platform::openMovie(sound));
        const qint64 first = platform::pdfWorker().processId();
        QVERIFY(first > 0);
        QCOMPARE(::kill(pid_t(first), SIGKILL), 0);
        // Gives the killed process time to be gone before the next call.
        QTest::qSleep(200);
        QVERIFY(platform::openMovie(sound));
        QVERIFY(platform::pdfWorker().processId() != first);
    }

    // Whatever the PDF library might write lands nowhere near the user's folders.
    void workerWorksInTheRootFolder()
    {
        QVERIFY(platform::openMovie(damaged(Damage::None)));
        const qint64 worker = platform::pdfWorker().processId();
        QVERIFY(worker > 0);
        // On Linux, /proc/<pid>/cwd links to the process's working folder, here the root.
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(worker)).symLinkTarget(),
                 QStringLiteral("/"));
    }

    // What the event loop does while a call waits may call again: another worker answers.
    void callWhileAnotherWaits()
    {
        const QString file = damaged(Damage::CatalogQuote);
        const QString sound = damaged(Damage::None);
        // The nested call comes 200 ms into a wait of up to 1500 ms on the damaged file.
        platform::pdfWorker().setTimeLimit(1500ms);
        double durationMeanwhile = -1;
        QTimer::singleShot(200ms, this, [&] {
            const std::unique_ptr<platform::Movie> movie = platform::openMovie(sound);
            // This stays -1 if the timer never fired and becomes 0 if the nested open failed.
            durationMeanwhile = movie ? movie->duration() : 0;
        });
        QVERIFY(!platform::openMovie(file));
        // The nested call opened the sound file's two pages while the outer call still waited.
        QCOMPARE(durationMeanwhile, 2 * platform::MovieSecondsPerPage);
    }

    void wholePoints_data()
    {
        QTest::addColumn<QSizeF>("points");
        QTest::addColumn<QSize>("whole");
        // Sides round to the nearest whole point: 595.276 gives 595, 841.89 gives 842, and a half
        // goes up, so 0.5 gives 1.
        QTest::newRow("A4") << QSizeF(595.276, 841.89) << QSize(595, 842);
        QTest::newRow("halves round up") << QSizeF(0.5, 612.5) << QSize(1, 613);
        // Values above the int range are clamped to 2147483647; a negative or NaN side makes both
        // sides zero.
        QTest::newRow("2^31") << QSizeF(2147483648.0, 2147483648.0)
                              << QSize(2147483647, 2147483647);
        QTest::newRow("just below 2^31") << QSizeF(2147483647.4, 10) << QSize(2147483647, 10);
        QTest::newRow("huge") << QSizeF(1e300, 1e300) << QSize(2147483647, 2147483647);
        QTest::newRow("invalid") << QSizeF(-1, 5) << QSize(0, 0);
        QTest::newRow("NaN") << QSizeF(std::nan(""), 5) << QSize(0, 0);
    }
    void wholePoints()
    {
        QFETCH(QSizeF, points);
        QFETCH(QSize, whole);
        QCOMPARE(platform::wholePoints(points), whole);
    }

    void durationAndSize_data()
    {
        QTest::addColumn<QList<QSizeF>>("pages");
        QTest::addColumn<double>("duration");
        QTest::addColumn<QSize>("naturalSize");
        const QSizeF a4(595.276, 841.89);
        // Each page adds 0.125 seconds, so three pages last 0.375 and forty last 5.0; only the
        // first page's size counts.
        QTest::newRow("one A4 page") << QList<QSizeF>{a4} << 0.125 << QSize(595, 842);
        QTest::newRow("three letter pages")
            << QList<QSizeF>(3, QSizeF(612, 792)) << 0.375 << QSize(612, 792);
        QTest::newRow("first page sets the size")
            << QList<QSizeF>{QSizeF(842, 595), a4, QSizeF(100, 100)} << 0.375 << QSize(842, 595);
        // 283.5 rounds up to 284, and 419.4 rounds down to 419.
        QTest::newRow("half points round")
            << QList<QSizeF>{QSizeF(283.5, 419.4)} << 0.125 << QSize(284, 419);
        QTest::newRow("forty pages") << QList<QSizeF>(40, a4) << 5.0 << QSize(595, 842);
    }
    void durationAndSize()
    {
        QFETCH(QList<QSizeF>, pages);
        QFETCH(double, duration);
        QFETCH(QSize, naturalSize);
        const auto movie = platform::openMovie(writePdf(QStringLiteral("size.pdf"), pages));
        QVERIFY(movie);
        QCOMPARE(movie->duration(), duration);
        QCOMPARE(movie->naturalSize(), naturalSize);
        // A new movie starts on the first page at position zero.
        QCOMPARE(movie->currentPage(), 0);
        QCOMPARE(movie->position(), 0.0);
    }

    void ghostscriptPdf()
    {
        const QString pdf = path(QStringLiteral("three.pdf"));
        makeGhostscriptThreePages(pdf);
        const auto movie = platform::openMovie(pdf);
        QVERIFY(movie);
        QCOMPARE(movie->duration(), 0.375);
        QCOMPARE(movie->naturalSize(), QSize(595, 842));
    }

    void notAMovie_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = pdffixtures::pdf({QSizeF(595, 842), QSizeF(595, 842)});
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("hello, world\n");
        QTest::newRow("header only") << QByteArray("%PDF-1.4\n");
        QTest::newRow("cut halfway") << good.first(good.size() / 2);
        // Cut where object 3 begins, before the pages. The next row is well formed but has no
        // pages, which is no movie either.
        QTest::newRow("cut before the pages") << good.first(good.indexOf("3 0 obj"));
        QTest::newRow("zero pages")
            << QByteArray("%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                          "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
                          "trailer\n<< /Root 1 0 R >>\n%%EOF\n");
        QTest::newRow("PostScript") << QByteArray("%!PS-Adobe-3.0\nshowpage\n");
    }
    void notAMovie()
    {
        QFETCH(QByteArray, bytes);
        const QString file = path(QStringLiteral("bad.pdf"));
        QVERIFY(writeFile(file, bytes));
        QVERIFY(!platform::openMovie(file));
    }

    void missingFileOrFolder()
    {
        QVERIFY(!platform::openMovie(path(QStringLiteral("missing.pdf"))));
        // A folder and an empty path are refused as well.
        QVERIFY(!platform::openMovie(m_dir.path()));
        QVERIFY(!platform::openMovie(QString()));
    }

    void namedPipeIsNotOpened()
    {
        const QString fifo = path(QStringLiteral("pipe.pdf"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // A named pipe must be refused rather than read, since reading would wait for a writer.
        QVERIFY(!platform::openMovie(fifo));
    }

    void truncatedGhostscriptPdf_data()
    {
        QTest::addColumn<double>("kept");
        QTest::newRow("a third") << 0.3;
        QTest::newRow("half") << 0.5;
        QTest::newRow("nine tenths") << 0.9;
        QTest::newRow("all but the last bytes") << 0.99;
    }
    void truncatedGhostscriptPdf()
    {
        QFETCH(double, kept);
        const QByteArray whole = ghostscriptThreePages();
        QVERIFY(!whole.isEmpty());
        const QString file = path(QStringLiteral("cut.pdf"));
        // The count is truncated toward zero, so 0.99 keeps all but the last hundredth of the
        // bytes.
        QVERIFY(writeFile(file, whole.first(qsizetype(whole.size() * kept))));
        QVERIFY(!platform::openMovie(file));
    }

    void lostCrossReferenceIsRepaired()
    {
        // The reader rebuilds a missing cross-reference table from the objects, as PDF readers
        // commonly do; all pages are still there, so the movie opens with all of them.
        const QByteArray whole = ghostscriptThreePages();
        const QString file = path(QStringLiteral("noxref.pdf"));
        // Everything from the last occurrence of "xref" onward is cut away; a duration of 0.375
        // shows that all three pages were still found.
        QVERIFY(writeFile(file, whole.first(whole.lastIndexOf("xref"))));
        const auto movie = platform::openMovie(file);
        QVERIFY(movie);
        QCOMPARE(movie->duration(), 0.375);
    }

    void encrypted_data()
    {
        QTest::addColumn<QString>("userPassword");
        QTest::addColumn<bool>("opens");
        // With a user password the file is refused. With only an owner password, leaving the user
        // password empty, it opens with its one page.
        QTest::newRow("user password") << QStringLiteral("secret") << false;
        QTest::newRow("owner password only") << QString() << true;
    }
    void encrypted()
    {
        QFETCH(QString, userPassword);
        QFETCH(bool, opens);
        const QString plain = writePdf(QStringLiteral("plain.pdf"), {QSizeF(595, 842)});
        const QString locked = path(QStringLiteral("locked.pdf"));
        // qpdf takes the user password, then the owner password, then the key length in bits, here
        // 256.
        run(QStringLiteral("qpdf"),
            {QStringLiteral("--encrypt"), userPassword, QStringLiteral("owner"),
             QStringLiteral("256"), QStringLiteral("--"), plain, locked});
        const auto movie = platform::openMovie(locked);
        QCOMPARE(bool(movie), opens);
        if (movie)
            QCOMPARE(movie->duration(), 0.125);
    }

    void pageAtTime_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("page");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        // Each frame lasts 0.125 seconds. 0.3 / 0.125 is 2.4, giving page 2; 1.25 would be page 10
        // and is clamped to 9, the last of ten.
        QTest::newRow("start") << 0.0 << 10 << 0;
        QTest::newRow("third page") << 0.25 << 10 << 2;
        QTest::newRow("inside a frame") << 0.3 << 10 << 2;
        QTest::newRow("last frame start") << 1.125 << 10 << 9;
        QTest::newRow("end") << 1.25 << 10 << 9;
        QTest::newRow("past the end") << 100.0 << 10 << 9;
        QTest::newRow("before the start") << -1.0 << 10 << 0;
        // NaN and minus infinity give the first page and infinity the last. 1e12 seconds, far
        // beyond the int range in frames, still gives the last of three pages.
        QTest::newRow("NaN") << nan << 10 << 0;
        QTest::newRow("infinity") << infinity << 10 << 9;
        QTest::newRow("minus infinity") << -infinity << 10 << 0;
        QTest::newRow("beyond 32 bits") << 1e12 << 3 << 2;
        QTest::newRow("single page") << 0.5 << 1 << 0;
    }
    void pageAtTime()
    {
        QFETCH(double, seconds);
        QFETCH(int, pageCount);
        QFETCH(int, page);
        QCOMPARE(platform::pageAtTime(seconds, pageCount), page);
    }

    void previewPositionSelectsThePage()
    {
        const auto movie =
            platform::openMovie(writePdf(QStringLiteral("ten.pdf"), QList<QSizeF>(10, {595, 842})));
        QVERIFY(movie);
        for (int page = 1; page <= 10; ++page) {
            // A position of (page − 1) tenths of the duration starts frame page − 1; positions
            // outside the movie are clamped to zero and to the duration.
            movie->setPosition(movie->duration() / 10 * (page - 1));
            QCOMPARE(movie->currentPage(), page - 1);
        }
        movie->setPosition(-3);
        QCOMPARE(movie->position(), 0.0);
        movie->setPosition(99);
        QCOMPARE(movie->position(), movie->duration());
    }

    void rendersOntoWhite()
    {
        // Page 1 is 100 × 200 with a black 25-point square at its top left; page 2 is 200 × 100.
        const auto movie = platform::openMovie(
            writePdf(QStringLiteral("render.pdf"), {QSizeF(100, 200), QSizeF(200, 100)}));
        QVERIFY(movie);
        // The image has no alpha channel, and the blank parts of the page come out white.
        const QImage first = movie->render(QSize(100, 200));
        QCOMPARE(first.size(), QSize(100, 200));
        QVERIFY(!first.hasAlphaChannel());
        QCOMPARE(first.pixel(90, 190), qRgb(255, 255, 255));
        // (5, 5) lies inside the 25-point square, and (5, 40) lies below it.
        QCOMPARE(first.pixel(5, 5), qRgb(0, 0, 0));
        QCOMPARE(first.pixel(5, 40), qRgb(255, 255, 255));

        // One frame in shows the second page.
        movie->setPosition(0.125);
        const QImage second = movie->render(QSize(200, 100));
        QCOMPARE(second.pixel(5, 5), qRgb(0, 0, 0));
        // On the 200 × 100 page the black area also ends before 40 points, so (40, 5) is white.
        QCOMPARE(second.pixel(40, 5), qRgb(255, 255, 255));
        QCOMPARE(second.pixel(5, 40), qRgb(255, 255, 255));

        const QImage scaled = movie->render(QSize(50, 30));
        // The image takes the size asked for, even when its shape differs from the page's.
        QCOMPARE(scaled.size(), QSize(50, 30));
    }

    void refusesUnreasonableRenderSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("empty") << QSize(0, 0);
        QTest::newRow("no width") << QSize(0, 10);
        QTest::newRow("negative") << QSize(-5, 10);
        // The rows show both a limit per side, with 16385 wide being too wide, and a limit on the
        // pixel count, reached at 16384 × 16384.
        QTest::newRow("enormous") << QSize(100000, 100000);
        QTest::newRow("too many pixels") << QSize(16384, 16384);
        QTest::newRow("too wide") << QSize(16385, 1);
    }
    void refusesUnreasonableRenderSizes()
    {
        QFETCH(QSize, size);
        const auto movie =
            platform::openMovie(writePdf(QStringLiteral("small.pdf"), {QSizeF(100, 100)}));
        QVERIFY(movie);
        // Each refused size gives a null image.
        QVERIFY(movie->render(size).isNull());
    }

    void openerCanBeReplaced()
    {
        // Records every path handed to it and opens nothing.
        class CountingOpener final : public platform::MovieOpener {
        public:
            explicit CountingOpener(QStringList &paths) : m_paths(paths) {}
            std::unique_ptr<platform::Movie> open(const QString &path) override
            {
                m_paths << path;
                return nullptr;
            }

        private:
            QStringList &m_paths;
        };
        const QString real = writePdf(QStringLiteral("seam.pdf"), {QSizeF(100, 100)});
        QStringList opened;
        platform::setMovieOpener(std::make_unique<CountingOpener>(opened));
        // openMovie went through the replacement, which saw the path once and returned nothing.
        QVERIFY(!platform::openMovie(real));
        QCOMPARE(opened, QStringList{real});
        // A null opener puts the default back: the real file opens, and the replacement sees no
        // further path.
        platform::setMovieOpener(nullptr);
        QVERIFY(platform::openMovie(real));
        QCOMPARE(opened.size(), 1);
    }
};

QTEST_MAIN(TestPdfMovie)
#include "tst_pdfmovie.moc"
