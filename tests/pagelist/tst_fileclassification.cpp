/*
 * Checks how files are sorted into PDF, EPS or other kinds, and whether their opening bytes hold a
 * document marker. Table rows feed the same head bytes to classify and hasDocumentMarker. classify
 * gets the Mac type through a callback that the test counts, so each row also pins down whether
 * the type was consulted. Other cases write real files into temporary directories to test
 * readHead, classifyFile and fileHasDocumentMarker. These cover missing paths, a directory, a
 * FIFO, an unreadable file, and companion files beside the document that carry a type.
 */
#include "pagelist/FileClassification.h"
#include "tests/support/MacFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>

using PDFAnalyze::FileKind;

namespace {

// filler bytes with the marker starting at the given offset
QByteArray markerAt(qsizetype offset, const QByteArray &marker, qsizetype total = 400)
{
    // The buffer keeps its full length because the replacement has the same size as the text it
    // covers; for example, a five-byte marker at offset 251 fills bytes 251 to 255.
    QByteArray bytes(total, 'x');
    bytes.replace(offset, marker.size(), marker);
    return bytes;
}

} // namespace

class TestFileClassification : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // The directory is made once and shared by readHead, unreadableFiles and
    // unreadableByPermission; each writes a different name, so they don't clash.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // typeAsked says whether classify should call the type callback, and marker is the expected
    // hasDocumentMarker result for the same head, so one table serves both tests.
    void classify_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("macType");
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<bool>("typeAsked");
        QTest::addColumn<bool>("marker");

        const QByteArray none;
        const QByteArray epsf("EPSF");
        QTest::newRow("PDF at the start")
            << markerAt(0, "%PDF-") << none << FileKind::Pdf << false << true;
        // A five-byte marker at 251 ends at byte 255 and still counts, while at 252 its last byte
        // lies at 256 and it is ignored, so only a marker wholly inside the first 256 bytes is
        // found.
        QTest::newRow("PDF ending at byte 255")
            << markerAt(251, "%PDF-") << none << FileKind::Pdf << false << true;
        QTest::newRow("PDF straddling byte 256")
            << markerAt(252, "%PDF-") << none << FileKind::Other << true << false;
        // When no marker is found the type decides: EPSF gives Eps, and because the type was
        // needed it is asked for once.
        QTest::newRow("PDF straddling, type EPSF")
            << markerAt(252, "%PDF-") << epsf << FileKind::Eps << true << false;
        QTest::newRow("PDF straddling, PostScript before")
            << markerAt(252, "%PDF-").replace(10, 5, "%!PS-") << none << FileKind::Eps << false
            << true;
        QTest::newRow("PDF after byte 256")
            << markerAt(300, "%PDF-") << none << FileKind::Other << true << false;
        QTest::newRow("PostScript at the start")
            << markerAt(0, "%!PS-Adobe-3.0 EPSF-3.0") << none << FileKind::Eps << false << true;
        QTest::newRow("PostScript ending at byte 255")
            << markerAt(251, "%!PS-") << none << FileKind::Eps << false << true;
        QTest::newRow("PostScript straddling byte 256")
            << markerAt(252, "%!PS-") << none << FileKind::Other << true << false;
        QTest::newRow("PostScript after a binary header")
            << QByteArray("\xC5\xD0\xD3\xC6\x1E\0\0\0", 8) + QByteArray(22, '\0') + "%!PS-Adobe"
            << none << FileKind::Eps << false << true;
        // Both markers lie in the window; PDF is chosen even with type EPSF, and the type callback
        // is not called.
        QTest::newRow("PDF wins over PostScript") << markerAt(0, "%!PS-").replace(100, 5, "%PDF-")
                                                  << epsf << FileKind::Pdf << false << true;
        QTest::newRow("PDF wins over the type")
            << markerAt(0, "%PDF-") << epsf << FileKind::Pdf << false << true;
        QTest::newRow("type EPSF only")
            << markerAt(0, "text") << epsf << FileKind::Eps << true << false;
        // Type matching is case-sensitive: lower-case epsf and the type PDF followed by a space
        // both fall to Other.
        QTest::newRow("type in lower case")
            << markerAt(0, "text") << QByteArray("epsf") << FileKind::Other << true << false;
        QTest::newRow("type PDF") << markerAt(0, "text") << QByteArray("PDF ") << FileKind::Other
                                  << true << false;
        // Markers are matched case-sensitively too, so the lower-case forms find nothing and the
        // type is asked for.
        QTest::newRow("markers in lower case") << markerAt(0, "%pdf-").replace(10, 5, "%!ps-")
                                               << none << FileKind::Other << true << false;
        // Four bytes are one short of the five-byte marker, so a file that ends mid-marker has
        // none.
        QTest::newRow("marker cut at the end of a short file")
            << QByteArray("%PDF") << none << FileKind::Other << true << false;
        QTest::newRow("empty") << QByteArray() << none << FileKind::Other << true << false;
        // NUL bytes don't end the search, so the head is not treated as a C string.
        QTest::newRow("marker after NUL bytes")
            << QByteArray(20, '\0') + "%PDF-1.7" << none << FileKind::Pdf << false << true;
    }
    void classify()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, macType);
        QFETCH(FileKind, kind);
        QFETCH(bool, typeAsked);
        // asked counts callback calls, so the comparison below proves the type is read at most
        // once, and only when the content leaves the kind open.
        int asked = 0;
        QCOMPARE(PDFAnalyze::classify(head,
                                      [&] {
                                          ++asked;
                                          return macType;
                                      }),
                 kind);
        QCOMPARE(asked, typeAsked ? 1 : 0);
    }

    // Reuses the classify table; only the head and marker columns are fetched.
    void documentMarker_data() { classify_data(); }
    void documentMarker()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, marker);
        QCOMPARE(PDFAnalyze::hasDocumentMarker(head), marker);
    }

    // Each page is 0.125 of duration: 0.375 gives 3, 0.3 gives 2.4 and drops the fraction to 2,
    // and 0.124 gives 0. -0.125 gives -1 and NaN gives 0. 1e12 would be 8e12 pages, so the result
    // is capped at the largest 32-bit int.
    void pageCount_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0.0 << 0;
        QTest::newRow("one") << 0.125 << 1;
        QTest::newRow("three") << 0.375 << 3;
        QTest::newRow("ten thousand") << 1250.0 << 10000;
        QTest::newRow("short of one frame") << 0.124 << 0;
        QTest::newRow("between frames") << 0.3 << 2;
        QTest::newRow("negative") << -0.125 << -1;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("beyond 32 bits") << 1e12 << std::numeric_limits<std::int32_t>::max();
    }
    void pageCount()
    {
        QFETCH(double, duration);
        QFETCH(int, pages);
        QCOMPARE(PDFAnalyze::pageCountFromDuration(duration), pages);
    }

    void readHead()
    {
        const QString file = m_dir.filePath(QStringLiteral("long.pdf"));
        QVERIFY(macfixtures::writeFile(file, markerAt(0, "%PDF-", 1000)));
        // A 1000-byte file yields exactly HeadLength bytes, while the four-byte file below yields
        // all of its bytes.
        QCOMPARE(PDFAnalyze::readHead(file)->size(), PDFAnalyze::HeadLength);
        const QString shortFile = m_dir.filePath(QStringLiteral("short.pdf"));
        QVERIFY(macfixtures::writeFile(shortFile, "%PDF"));
        QCOMPARE(PDFAnalyze::readHead(shortFile), std::optional<QByteArray>("%PDF"));
        const QString empty = m_dir.filePath(QStringLiteral("empty"));
        QVERIFY(macfixtures::writeFile(empty, QByteArray()));
        // An empty file gives an engaged optional holding no bytes, which differs from the empty
        // optional that signals a failed read.
        QCOMPARE(PDFAnalyze::readHead(empty), std::optional<QByteArray>(QByteArray()));
    }

    void unreadableFiles()
    {
        const QString missing = m_dir.filePath(QStringLiteral("missing.pdf"));
        // A missing path, a directory and a FIFO each give an empty optional from classifyFile and
        // false from fileHasDocumentMarker.
        QVERIFY(!PDFAnalyze::readHead(missing));
        QVERIFY(!PDFAnalyze::classifyFile(missing));
        QVERIFY(!PDFAnalyze::fileHasDocumentMarker(missing));

        QVERIFY(!PDFAnalyze::classifyFile(m_dir.path()));
        QVERIFY(!PDFAnalyze::fileHasDocumentMarker(m_dir.path()));

        const QString fifo = m_dir.filePath(QStringLiteral("pipe.pdf"));
        // mkfifo returns 0 when the pipe is created; the checks below must report it as
        // unreadable.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!PDFAnalyze::classifyFile(fifo));
        QVERIFY(!PDFAnalyze::fileHasDocumentMarker(fifo));
    }

    void unreadableByPermission()
    {
        // Permission bits don't stop the super-user, so the read would succeed and the
        // expectations below would fail.
        if (::geteuid() == 0)
            QSKIP("the super-user reads every file");
        const QString file = m_dir.filePath(QStringLiteral("locked.pdf"));
        QVERIFY(macfixtures::writeFile(file, "%PDF-1.4\n"));
        // Leaving only owner write removes read permission, so opening the file for reading fails.
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        QVERIFY(!PDFAnalyze::classifyFile(file));
        QVERIFY(!PDFAnalyze::fileHasDocumentMarker(file));
    }

    void classifyFile_data()
    {
        // companion is written as ._document beside the file; a null array means no companion is
        // written, while appleDouble({}) writes one built from an empty entry list.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("companion");
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<bool>("marker");
        const QByteArray epsfCompanion =
            macfixtures::appleDouble({{9, macfixtures::finderInfo("EPSF", "ART5")}});
        QTest::newRow("PDF") << QByteArray("%PDF-1.4\n") << QByteArray() << FileKind::Pdf << true;
        QTest::newRow("PostScript")
            << QByteArray("%!PS-Adobe-3.0\n") << QByteArray() << FileKind::Eps << true;
        QTest::newRow("text") << QByteArray("hello\n") << QByteArray() << FileKind::Other << false;
        QTest::newRow("text of type EPSF")
            << QByteArray("hello\n") << epsfCompanion << FileKind::Eps << false;
        QTest::newRow("text with a type-less companion")
            << QByteArray("hello\n") << macfixtures::appleDouble({}) << FileKind::Other << false;
        // Cutting the companion to its first 30 bytes damages it, so its EPSF type is not used and
        // the text stays Other.
        QTest::newRow("text with a damaged companion")
            << QByteArray("hello\n") << epsfCompanion.first(30) << FileKind::Other << false;
    }
    void classifyFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, companion);
        QFETCH(FileKind, kind);
        QFETCH(bool, marker);
        // Each row gets its own directory, so one row's companion never sits beside another row's
        // document.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("document"));
        QVERIFY(macfixtures::writeFile(file, content));
        if (!companion.isNull())
            QVERIFY(macfixtures::writeFile(dir.filePath(QStringLiteral("._document")), companion));
        QCOMPARE(PDFAnalyze::classifyFile(file), std::optional<FileKind>(kind));
        // The marker result comes only from content: a companion's EPSF type makes the kind Eps
        // but gives no marker.
        QCOMPARE(PDFAnalyze::fileHasDocumentMarker(file), marker);
    }
};

QTEST_GUILESS_MAIN(TestFileClassification)
#include "tst_fileclassification.moc"
