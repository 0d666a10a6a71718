// Keys and clicks that come while the preview draws a slow page, on a real X server. The
// input is sent by xdotool through the server, so that it waits in the window system's queue
// as the operator's does, and the pages are drawn slowly by a relay in the PDF worker's place.
// Once the input has stopped and the event loop has run, the selected row, the list's current
// row, the page, name and size labels and the movie shown all belong to one row; with none
// selected the labels are empty and both viewers hidden.
#include "mainwindow/Canvas.h"
#include "mainwindow/MoviePlayer.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "pagelist/PageListRow.h"
#include "platform/Movie.h"
#include "platform/PdfMovie.h"
#include "tests/support/ForwardingMovie.h"
#include "tests/support/MacFixtures.h"
#include "tests/support/PdfFixtures.h"
#include "tests/support/SlowPdfWorker.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QString A4Size = QStringLiteral("Width 209.9mm Height 297.04mm");
const QString SquareSize = QStringLiteral("Width 105.83mm Height 105.83mm");

// A movie that tells the file it was opened from and notes the pages being drawn.
class NamedMovie final : public ForwardingMovie {
public:
    NamedMovie(std::unique_ptr<platform::Movie> movie, QString path, int &drawing)
        : ForwardingMovie(std::move(movie)), m_path(std::move(path)), m_drawing(drawing)
    {
    }
    [[nodiscard]] QString fileName() const { return QFileInfo(m_path).fileName(); }

    QImage render(QSize pixelSize) const override
    {
        ++m_drawing;
        QImage page = ForwardingMovie::render(pixelSize);
        --m_drawing;
        return page;
    }

private:
    QString m_path;
    int &m_drawing;
};

class NamingOpener final : public platform::MovieOpener {
public:
    explicit NamingOpener(int &drawing) : m_drawing(drawing) {}
    std::unique_ptr<platform::Movie> open(const QString &path) override
    {
        std::unique_ptr<platform::Movie> movie = platform::PdfMovie::open(path);
        if (!movie)
            return nullptr;
        return std::make_unique<NamedMovie>(std::move(movie), path, m_drawing);
    }

private:
    int &m_drawing;
};

struct ListedPage {
    QString name;
    int page = 0;
    int pageCount = 0;
    QString size;
};

// Where a point of a widget lies in its top-level window, as xdotool counts.
QPoint inWindow(const QWidget &widget, QPoint point)
{
    return widget.mapTo(widget.window(), point);
}

} // namespace

class TestPreviewInputOnscreen : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<windows::Window1> m_window;
    int m_drawing = 0;
    std::unique_ptr<QProcess> m_input;
    // Whether a page was being drawn when the input had all been sent.
    bool m_drawingWhenSent = false;

    windows::Window1 &w() const { return *m_window; }
    windows::PageListBox &list() const { return m_window->ListBox1(); }

    void addRows(const QList<ListedPage> &pages)
    {
        for (const ListedPage &page : pages)
            list().addRow(PDFAnalyze::pdfPageRow(list().listCount() + 1, page.name,
                                                 m_dir.filePath(page.name), page.page,
                                                 page.pageCount));
    }

    // What the preview shows, with the selected and current rows.
    QStringList shown() const
    {
        const int row = list().listIndex();
        QStringList state{QStringLiteral("selected %1").arg(row)};
        if (row >= 0)
            state << QStringLiteral("current %1").arg(list().currentIndex().row());
        state << QStringLiteral("page label ") + w().StaticText20().text()
              << QStringLiteral("name label ") + w().StaticText25().text()
              << QStringLiteral("size label ") + w().StaticText1().text();
        const auto *movie = dynamic_cast<const NamedMovie *>(w().MoviePlayer1().movie());
        if (!w().MoviePlayer1().isVisibleTo(&w().qtWindow()))
            state << QStringLiteral("movie hidden");
        else if (!movie)
            state << QStringLiteral("movie none");
        else
            state << QStringLiteral("movie %1 page %2")
                         .arg(movie->fileName())
                         .arg(movie->currentPage() + 1);
        state << (w().Canvas1().isVisibleTo(&w().qtWindow()) ? QStringLiteral("canvas shown")
                                                             : QStringLiteral("canvas hidden"));
        return state;
    }

    static QStringList shownFor(int row, const ListedPage &page)
    {
        return {QStringLiteral("selected %1").arg(row),
                QStringLiteral("current %1").arg(row),
                QStringLiteral("page label %1頁").arg(page.page),
                QStringLiteral("name label ") + page.name,
                QStringLiteral("size label ") + page.size,
                QStringLiteral("movie %1 page %2").arg(page.name).arg(page.page),
                QStringLiteral("canvas hidden")};
    }

    static QStringList shownForNone()
    {
        return {QStringLiteral("selected -1"),  QStringLiteral("page label "),
                QStringLiteral("name label "),  QStringLiteral("size label "),
                QStringLiteral("movie hidden"), QStringLiteral("canvas hidden")};
    }

    // Runs xdotool with these commands; its first command gives our window the input focus.
    void sendInput(const QStringList &commands)
    {
        m_input = std::make_unique<QProcess>();
        m_input->setProcessChannelMode(QProcess::ForwardedChannels);
        connect(m_input.get(), &QProcess::finished, this,
                [this] { m_drawingWhenSent = m_drawing > 0; });
        m_input->start(QStringLiteral("xdotool"),
                       QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                   QString::number(w().qtWindow().winId())} +
                           commands);
    }

    [[nodiscard]] bool inputSent()
    {
        return QTest::qWaitFor([this] { return m_input->state() == QProcess::NotRunning; },
                               20'000) &&
               m_input->exitStatus() == QProcess::NormalExit && m_input->exitCode() == 0;
    }

    QStringList clickAt(const QWidget &widget, QPoint point) const
    {
        const QPoint at = inWindow(widget, point);
        return {QStringLiteral("mousemove"),
                QStringLiteral("--window"),
                QString::number(w().qtWindow().winId()),
                QString::number(at.x()),
                QString::number(at.y()),
                QStringLiteral("click"),
                QStringLiteral("1")};
    }

    QStringList clickOnRow(int row) const
    {
        return clickAt(*list().viewport(),
                       list().visualRect(list().model()->index(row, 1)).center());
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("input through the window system needs a real X server (run under xvfb-run "
                  "with QT_QPA_PLATFORM=xcb)");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        QVERIFY(m_dir.isValid());
        const QSizeF a4(595, 842);
        QVERIFY(macfixtures::writeFile(m_dir.filePath(QStringLiteral("twelve.pdf")),
                                       pdffixtures::pdf(QList<QSizeF>(12, a4))));
        QVERIFY(macfixtures::writeFile(m_dir.filePath(QStringLiteral("a4.pdf")),
                                       pdffixtures::pdf({a4, a4})));
        QVERIFY(macfixtures::writeFile(m_dir.filePath(QStringLiteral("square.pdf")),
                                       pdffixtures::pdf({QSizeF(300, 300)})));
    }

    void init()
    {
        m_drawing = 0;
        m_drawingWhenSent = false;
        platform::setMovieOpener(std::make_unique<NamingOpener>(m_drawing));
        m_window = std::make_unique<windows::Window1>();
        m_window->setWidth(windows::Window1::PreviewOnWidth);
        m_window->qtWindow().show();
        m_window->qtWindow().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_window->qtWindow()));
    }

    void cleanup()
    {
        if (m_input && m_input->state() != QProcess::NotRunning) {
            m_input->kill();
            m_input->waitForFinished();
        }
        m_input.reset();
        m_window.reset();
        platform::setMovieOpener(nullptr);
        slowpdfworker::stop();
    }

    // Down held over pages that take longer to draw than the key repeats: the selection, the
    // current row and the preview all end on the last row the key reached.
    void heldKeyEndsOnTheLastRow()
    {
        slowpdfworker::use(slowpdfworker::Delays::renders(80ms));
        QList<ListedPage> pages;
        for (int page = 1; page <= 12; ++page)
            pages << ListedPage{QStringLiteral("twelve.pdf"), page, 12, A4Size};
        addRows(pages);
        list().setFocus();
        list().setListIndex(0);
        QTRY_COMPARE(shown(), shownFor(0, pages.first()));

        QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
        for (int press = 0; press < 11; ++press)
            keys << QStringLiteral("Down");
        sendInput(keys);
        QVERIFY(inputSent());
        QTRY_COMPARE_WITH_TIMEOUT(shown(), shownFor(11, pages.last()), 10'000);
        // Nothing left over from the key presses changes it afterwards.
        QTest::qWait(300);
        QCOMPARE(shown(), shownFor(11, pages.last()));
    }

    void clickDuringADrawing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("whileDrawing");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<int>("selectedAfter"); // -1: none, else the row of the first two

        const QStringList both{"a4.pdf", "square.pdf"};
        QTest::newRow("another row, while drawing") << "row 1" << true << both << 1;
        QTest::newRow("選択項目削除, while drawing")
            << "PushButton3" << true << QStringList{"square.pdf"} << -1;
        QTest::newRow("全リスト削除, nothing drawn")
            << "PushButton2" << false << QStringList() << -1;
    }
    void clickDuringADrawing()
    {
        QFETCH(QString, target);
        QFETCH(bool, whileDrawing);
        QFETCH(QStringList, namesAfter);
        QFETCH(int, selectedAfter);
        slowpdfworker::use(slowpdfworker::Delays::renders(1500ms));
        const QList<ListedPage> pages{{QStringLiteral("a4.pdf"), 2, 2, A4Size},
                                      {QStringLiteral("square.pdf"), 1, 1, SquareSize}};
        addRows(pages);

        QStringList click;
        if (target == u"row 1")
            click = clickOnRow(1);
        else if (target == u"PushButton3")
            click = clickAt(w().PushButton3(), w().PushButton3().rect().center());
        else
            click = clickAt(w().PushButton2(), w().PushButton2().rect().center());

        if (whileDrawing) {
            // The click comes well inside the drawing of the first row.
            sendInput(QStringList{QStringLiteral("sleep"), QStringLiteral("0.5")} + click);
            list().setListIndex(0);
        } else {
            list().setListIndex(0);
            QTRY_COMPARE_WITH_TIMEOUT(shown(), shownFor(0, pages.first()), 10'000);
            sendInput(click);
        }
        QVERIFY(inputSent());
        const QStringList expected =
            selectedAfter < 0 ? shownForNone() : shownFor(selectedAfter, pages.at(selectedAfter));
        QTRY_COMPARE_WITH_TIMEOUT(shown(), expected, 10'000);
        QTest::qWait(300);
        QCOMPARE(shown(), expected);
        QStringList names;
        for (int row = 0; row < list().listCount(); ++row)
            names << list().cell(row, PDFAnalyze::PageListCell::FileName);
        QCOMPARE(names, namesAfter);
        QCOMPARE(m_drawingWhenSent, whileDrawing);
    }
};

QTEST_MAIN(TestPreviewInputOnscreen)
#include "tst_previewinput_onscreen.moc"
