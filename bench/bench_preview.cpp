// From a selection change in the page list to the page shown in the preview panel, against
// `pdftoppm -r 25 -f N -l N` on the same page in the same run:
// 1. Page 1 of a text-heavy A4 PDF and of a 100-page image PDF, selected when the PDF worker
//    does not hold the file open (target: ours no slower than pdftoppm).
// 2. The first, middle and last pages of a 10,000-page text PDF just taken into the list, the
//    selection moving by one row (target: median at most 15 ms and 0.5 × pdftoppm).
// The window draws the page from its list change event, which it leaves for the event loop: each
// measure takes that event at once, as the next turn of the loop would.
// The fixtures are made with Ghostscript and ImageMagick in a temporary folder (the long one
// takes some seconds). Run by hand:
//   build/bin/bench_preview [repetitions]
#include "mainwindow/MoviePlayer.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "pagelist/PdfList.h"
#include "tests/support/Window1TestAccess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        return false;
    }
    return true;
}

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Ghostscript turns the PostScript program into the PDF file.
bool distill(const QString &source, const QByteArray &ps, const QString &pdf,
             const QStringList &options = {})
{
    return writeText(source, ps) &&
           run(QStringLiteral("gs"),
               QStringList{QStringLiteral("-q"), QStringLiteral("-dBATCH"),
                           QStringLiteral("-dNOPAUSE")}
                   << options
                   << QStringList{QStringLiteral("-sDEVICE=pdfwrite"),
                                  QStringLiteral("-sOutputFile=") + pdf, source});
}

// Three A4 pages of 6-point text, 110 lines of about 160 characters each.
bool makeTextPdf(const QTemporaryDir &dir, const QString &pdf)
{
    QByteArray ps = "%!PS\n<< /PageSize [595 842] >> setpagedevice\n"
                    "/Times-Roman findfont 6 scalefont setfont\n"
                    "/line (Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do "
                    "eiusmod tempor incididunt ut labore et dolore magna aliqua. Ut enim ad minim "
                    "veniam, quis nostrud exercitation 0123456789) def\n"
                    // Each line starts at another place of the text, so no two lines are alike.
                    "1 1 3 { pop 0 1 109 { /i exch def 20 800 i 7 mul sub moveto "
                    "line i 37 mod dup line length exch sub getinterval show "
                    "line 0 i 37 mod getinterval show } for showpage } for\n";
    return distill(dir.filePath(QStringLiteral("text.ps")), ps, pdf);
}

// 100 A4 pages, each a full-page 150 dpi JPEG photograph-like picture, stored 100 times.
bool makeImagePdf(const QTemporaryDir &dir, const QString &pdf)
{
    const QString jpeg = dir.filePath(QStringLiteral("page.jpg"));
    if (!run(QStringLiteral("convert-im6.q16"),
             {QStringLiteral("-seed"), QStringLiteral("7"), QStringLiteral("-size"),
              QStringLiteral("1240x1754"), QStringLiteral("plasma:fractal"),
              QStringLiteral("-quality"), QStringLiteral("85"), jpeg}))
        return false;
    const QByteArray ps =
        "%!PS\n<< /PageSize [595 842] >> setpagedevice\n"
        "1 1 100 { pop gsave 595 842 scale /DeviceRGB setcolorspace\n"
        "<< /ImageType 1 /Width 1240 /Height 1754 /BitsPerComponent 8 /Decode [0 1 0 1 0 1]\n"
        "/ImageMatrix [1240 0 0 -1754 0 1754] /DataSource (" +
        jpeg.toUtf8() + ") (r) file /DCTDecode filter >> image grestore showpage } for\n";
    return distill(dir.filePath(QStringLiteral("image.ps")), ps, pdf,
                   {QStringLiteral("--permit-file-read=") + dir.path() + QStringLiteral("/"),
                    QStringLiteral("-dDetectDuplicateImages=false")});
}

// 10,000 A4 pages of 40 lines of 9-point text, each line ending in the page number.
bool makeLongTextPdf(const QTemporaryDir &dir, const QString &pdf)
{
    const QByteArray ps = "%!PS\n<< /PageSize [595 842] >> setpagedevice\n"
                          "/Times-Roman findfont 9 scalefont setfont\n"
                          "/line (Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do "
                          "eiusmod tempor 0123456789) def\n"
                          "1 1 10000 { /p exch def 0 1 39 { /i exch def 40 800 i 18 mul sub "
                          "moveto line show ( ) show p 20 string cvs show } for showpage } for\n";
    return distill(dir.filePath(QStringLiteral("long.ps")), ps, pdf);
}

// A new modification time: the PDF worker no longer holds the file open.
void touch(const QString &path)
{
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from selecting the row to the page drawn in the movie player.
double previewOnce(windows::Window1 &window, int row)
{
    windows::PageListBox &list = window.ListBox1();
    {
        const QSignalBlocker quiet(list);
        list.setListIndex(-1);
    }
    QElapsedTimer timer;
    timer.start();
    list.setListIndex(row);
    windows::Window1TestAccess::takeListChange(window);
    const QPixmap shown = window.MoviePlayer1().grab();
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (shown.isNull() || window.MoviePlayer1().frame().isNull())
        std::fprintf(stderr, "the page was not shown\n");
    return elapsed;
}

// Milliseconds from moving the selection to the row to the page drawn in the movie player.
double moveTo(windows::Window1 &window, int row)
{
    QElapsedTimer timer;
    timer.start();
    window.ListBox1().setListIndex(row);
    windows::Window1TestAccess::takeListChange(window);
    const QPixmap shown = window.MoviePlayer1().grab();
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (shown.isNull() || window.MoviePlayer1().frame().isNull())
        std::fprintf(stderr, "the page was not shown\n");
    return elapsed;
}

double pdftoppmOnce(const QTemporaryDir &dir, const QString &pdf, int page = 1)
{
    const QString number = QString::number(page);
    QElapsedTimer timer;
    timer.start();
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("25"), QStringLiteral("-f"), number,
         QStringLiteral("-l"), number, pdf, dir.filePath(QStringLiteral("out"))});
    return double(timer.nsecsElapsed()) / 1e6;
}

// The selection moving by one row onto each of the given pages of a long file in the list.
bool benchMoves(windows::Window1 &window, const QTemporaryDir &dir, const QString &pdf,
                int firstRow, const char *name, int repetitions)
{
    const int rows = window.ListBox1().listCount();
    std::vector<double> ours;
    std::vector<double> theirs;
    const int start = std::clamp(firstRow - repetitions / 2, 0, rows - repetitions - 1);
    moveTo(window, start);
    for (int row = start + 1; row <= start + repetitions; ++row) {
        ours.push_back(moveTo(window, row));
        theirs.push_back(pdftoppmOnce(dir, pdf, row + 1));
    }
    const double a = median(ours);
    const double b = median(theirs);
    const bool met = a <= 15 && a <= 0.5 * b;
    std::printf("%-28s preview %8.2f ms   pdftoppm -r 25 %8.2f ms   ratio %.2f  %s\n", name, a, b,
                a / b, met ? "ok (<= 15 ms, <= 0.5)" : "MISSED (<= 15 ms, <= 0.5)");
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    QTemporaryDir dir;
    const QString textPdf = dir.filePath(QStringLiteral("text.pdf"));
    const QString imagePdf = dir.filePath(QStringLiteral("image.pdf"));
    if (!dir.isValid() || !makeTextPdf(dir, textPdf) || !makeImagePdf(dir, imagePdf))
        return 2;

    windows::Window1 window;
    window.setWidth(windows::Window1::PreviewOnWidth);
    window.qtWindow().show();
    windows::PageListBox &list = window.ListBox1();
    const QString files[] = {textPdf, imagePdf};
    const QString counts[] = {QStringLiteral("3"), QStringLiteral("100")};
    for (int i = 0; i < 2; ++i) {
        list.addRow(QString::number(i + 1).rightJustified(4, u'0'));
        list.setCell(i, 1, QFileInfo(files[i]).fileName());
        list.setCell(i, 2, files[i]);
        list.setCell(i, 3, QStringLiteral("1"));
        list.setCell(i, 4, counts[i]);
    }

    const char *names[] = {"text-heavy A4, page 1", "100-page image PDF, page 1"};
    bool allWithin = true;
    for (int i = 0; i < 2; ++i) {
        // One unmeasured turn each, so that both read the file from the page cache.
        previewOnce(window, i);
        pdftoppmOnce(dir, files[i]);
        std::vector<double> ours;
        std::vector<double> theirs;
        for (int r = 0; r < repetitions; ++r) {
            touch(files[i]);
            ours.push_back(previewOnce(window, i));
            theirs.push_back(pdftoppmOnce(dir, files[i]));
        }
        const double a = median(ours);
        const double b = median(theirs);
        allWithin = allWithin && a <= b;
        std::printf("%-28s preview %8.2f ms   pdftoppm -r 25 %8.2f ms   ratio %.2f  %s\n", names[i],
                    a, b, a / b, a <= b ? "ok" : "SLOWER");
    }
    std::printf("file sizes: text %lld bytes, image %lld bytes\n", QFileInfo(textPdf).size(),
                QFileInfo(imagePdf).size());

    const QString longPdf = dir.filePath(QStringLiteral("long.pdf"));
    if (!makeLongTextPdf(dir, longPdf))
        return 2;
    list.deleteAllRows();
    PDFAnalyze::pdflist(QFileInfo(longPdf), list);
    if (list.listCount() != 10000) {
        std::fprintf(stderr, "the long file gave %d rows\n", list.listCount());
        return 2;
    }
    pdftoppmOnce(dir, longPdf);
    const bool first =
        benchMoves(window, dir, longPdf, 0, "10,000 pages, first pages", repetitions);
    const bool middle =
        benchMoves(window, dir, longPdf, 5000, "10,000 pages, middle pages", repetitions);
    const bool last =
        benchMoves(window, dir, longPdf, 9999, "10,000 pages, last pages", repetitions);
    std::printf("long file size %lld bytes\n", QFileInfo(longPdf).size());
    return allWithin && first && middle && last ? 0 : 1;
}
