/*
 * Checks how a file's Mac type, resource fork and picture resource are read from its AppleDouble
 * companion, the "._" file beside it. Companions are built by macfixtures::appleDouble from pairs
 * of entry id and bytes, with id 9 holding finder info and id 2 the resource fork. They are then
 * patched byte by byte to damage headers and descriptors. Each malformed, short or foreign
 * companion in the rows must give no type, no fork or an Unreadable lookup, and a directory or
 * named pipe in the companion's place must not block the reader.
 */
#include "platform/AppleDouble.h"
#include "platform/MacFile.h"
#include "tests/support/MacFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace macfixtures;
using resourcefork::LookupStatus;

namespace {

// Overwrites with.size() bytes starting at at, keeping the length, so patched(epsf, 24,
// bigEndian16(0xFFFF)) changes only the two count bytes.
QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray &with)
{
    bytes.replace(at, with.size(), with);
    return bytes;
}

// Descriptor fields of the first entry of a companion made by macfixtures::appleDouble().
constexpr qsizetype FirstId = 26;
// Each descriptor holds an id, an offset and a length of four bytes each after a 26-byte header,
// so the first descriptor's offset follows its id at 30 and its length sits at 34.
constexpr qsizetype FirstOffset = 30;
constexpr qsizetype FirstLength = 34;

} // namespace

class TestMacFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // A file "name" with the given companion beside it.
    QString fileWithCompanion(const QString &name, const QByteArray &companion)
    {
        // The file itself holds only an EPS header, so any type found comes from the companion
        // alone.
        const QString file = m_dir.filePath(name);
        if (!writeFile(file, "%!PS-Adobe-3.0 EPSF-3.0\n") ||
            !writeFile(m_dir.filePath(QStringLiteral("._") + name), companion))
            qFatal("cannot write fixtures");
        return file;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void fileTypeFromCompanion_data()
    {
        QTest::addColumn<QByteArray>("companion");
        QTest::addColumn<QByteArray>("type");
        // The second finderInfo argument does not change the type read; the "EPSF" row expects the
        // first four bytes.
        const QByteArray epsf = appleDouble({{9, finderInfo("EPSF", "8BIM")}});
        QTest::newRow("EPSF") << epsf << QByteArray("EPSF");
        QTest::newRow("PDF with blank")
            << appleDouble({{9, finderInfo("PDF ")}}) << QByteArray("PDF ");
        // The finder info entry need not come first among the descriptors.
        QTest::newRow("after the resource fork")
            << appleDouble({{2, resourceFork({})}, {9, finderInfo("EPSF")}}) << QByteArray("EPSF");
        // With two finder info entries, the first one wins.
        QTest::newRow("first of two")
            << appleDouble({{9, finderInfo("EPSF")}, {9, finderInfo("TEXT")}})
            << QByteArray("EPSF");
        // Finder info far longer than 32 bytes still gives its type from its first four bytes.
        QTest::newRow("Mac OS X extended finder info")
            << appleDouble({{9, finderInfo("EPSF") + QByteArray(3746, 'x')}, {2, QByteArray()}})
            << QByteArray("EPSF");
        QTest::newRow("no finder info") << appleDouble({{2, resourceFork({})}}) << QByteArray();
        QTest::newRow("no entries") << appleDouble({}) << QByteArray();
        // Four zero bytes count as no type.
        QTest::newRow("zero type") << appleDouble({{9, QByteArray(32, '\0')}}) << QByteArray();
        // Three bytes cannot hold a type; four are enough.
        QTest::newRow("finder info of 3 bytes") << appleDouble({{9, "EPS"}}) << QByteArray();
        QTest::newRow("finder info of 4 bytes") << appleDouble({{9, "EPSF"}}) << QByteArray("EPSF");
        QTest::newRow("empty companion") << QByteArray() << QByteArray();
        // A companion that is not AppleDouble at all gives no type, even if its text looks like
        // one.
        QTest::newRow("text companion")
            << QByteArray("EPSF EPSF EPSF EPSF EPSF EPSF EPSF") << QByteArray();
        // A header with the AppleSingle magic, or with version 1, is refused.
        QTest::newRow("AppleSingle magic")
            << patched(epsf, 0, bigEndian32(0x00051600)) << QByteArray();
        QTest::newRow("version 1") << patched(epsf, 4, bigEndian32(0x00010000)) << QByteArray();
        // The header is 26 bytes, so 25 bytes is one short. 37 bytes ends one byte inside the
        // first 12-byte descriptor, which would end at 38.
        QTest::newRow("header cut short") << epsf.first(25) << QByteArray();
        QTest::newRow("descriptors cut short") << epsf.first(37) << QByteArray();
        // 65535 descriptors would need 786420 bytes after the header, far more than the companion
        // holds.
        QTest::newRow("count past the end")
            << patched(epsf, 24, bigEndian16(0xFFFF)) << QByteArray();
        // An offset equal to the companion's size points just past its last byte.
        QTest::newRow("offset past the end")
            << patched(epsf, FirstOffset, bigEndian32(epsf.size())) << QByteArray();
        // The lone finder info entry starts at 38, and its 32 bytes end at 70, the companion's
        // end; a length of 33 reaches one byte past it.
        QTest::newRow("length past the end")
            << patched(epsf, FirstLength, bigEndian32(33)) << QByteArray();
        // 0xFFFFFFFF plus 0x20 wraps to 0x1F in 32-bit arithmetic, which would look in range; the
        // row expects the entry to be refused all the same.
        QTest::newRow("offset and length wrap 32 bits")
            << patched(patched(epsf, FirstOffset, bigEndian32(0xFFFFFFFF)), FirstLength,
                       bigEndian32(0x20))
            << QByteArray();
        QTest::newRow("huge length")
            << patched(epsf, FirstLength, bigEndian32(0xFFFFFFFF)) << QByteArray();
        // Id 9 with its bytes reversed must not be taken for finder info.
        QTest::newRow("other id") << patched(epsf, FirstId, bigEndian32(0x09000000))
                                  << QByteArray();
    }
    void fileTypeFromCompanion()
    {
        QFETCH(QByteArray, companion);
        QFETCH(QByteArray, type);
        const QString file = fileWithCompanion(QStringLiteral("typed.eps"), companion);
        QCOMPARE(platform::macFileType(file), type);
    }

    void entryLocation()
    {
        const QByteArray companion =
            appleDouble({{9, finderInfo("EPSF")}, {2, QByteArray("fork")}});
        // findEntry takes the bytes, the whole file's size and an entry id, and gives back the
        // entry's offset and length.
        const auto fork = appledouble::findEntry(companion, companion.size(), 2);
        QVERIFY(fork);
        // Two descriptors follow the 26-byte header, and the 32 bytes of finder info come first,
        // so the fork starts at 82.
        QCOMPARE(fork->offset, 26 + 2 * 12 + 32);
        QCOMPARE(fork->length, 4);
        // The file may be larger than the bytes handed in; the entry is checked against it.
        QVERIFY(appledouble::findEntry(companion.first(50), companion.size(), 2));
        // With one byte less of stated file size, the 4-byte fork overruns it; id 3 has no entry
        // at all.
        QVERIFY(!appledouble::findEntry(companion, companion.size() - 1, 2));
        QVERIFY(!appledouble::findEntry(companion, companion.size(), 3));
    }

    void companionPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("companion");
        QTest::newRow("absolute") << QStringLiteral("/a/b/file.eps")
                                  << QStringLiteral("/a/b/._file.eps");
        QTest::newRow("Japanese name")
            << QStringLiteral("/a/表紙.eps") << QStringLiteral("/a/._表紙.eps");
        // A relative path is resolved against the current folder before "._" is put in front of
        // the name.
        QTest::newRow("relative") << QStringLiteral("x.eps")
                                  << QDir::currentPath() + QStringLiteral("/._x.eps");
    }
    void companionPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, companion);
        QCOMPARE(platform::appleDoubleCompanionPath(path), companion);
    }

    void noCompanion()
    {
        const QString file = m_dir.filePath(QStringLiteral("alone.eps"));
        QVERIFY(writeFile(file, "%!PS-Adobe-3.0\n"));
        QCOMPARE(platform::macFileType(file), QByteArray());
        QVERIFY(!platform::macResourceFork(file));
        // Without a companion the picture lookup is Unreadable, not Absent.
        QCOMPARE(platform::macPictureResource(file).status, LookupStatus::Unreadable);
        // The companion of a missing file is looked for all the same: there is none.
        QCOMPARE(platform::macFileType(m_dir.filePath(QStringLiteral("missing.eps"))),
                 QByteArray());
    }

    void companionThatIsNoFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("odd.eps"));
        QVERIFY(writeFile(file, "%!PS-Adobe-3.0\n"));
        const QString companion = m_dir.filePath(QStringLiteral("._odd.eps"));
        // A directory standing where the companion would be gives no type.
        QVERIFY(QDir().mkdir(companion));
        QCOMPARE(platform::macFileType(file), QByteArray());
        QVERIFY(QDir().rmdir(companion));
        // A named pipe would block a reader for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(companion).constData(), 0600), 0);
        // Neither call may wait for a writer on the pipe.
        QCOMPARE(platform::macFileType(file), QByteArray());
        QVERIFY(!platform::macResourceFork(file));
    }

    void pictureResource_data()
    {
        QTest::addColumn<QByteArray>("companion");
        QTest::addColumn<LookupStatus>("status");
        QTest::addColumn<QByteArray>("data");
        const QByteArray picture = "PICT data";
        const QByteArray info = finderInfo("EPSF", "ART5");
        // The picture sought is the PICT resource with id 256; its bytes come back as the data.
        QTest::newRow("found") << appleDouble(
                                      {{9, info}, {2, resourceFork({{"PICT", {{256, picture}}}})}})
                               << LookupStatus::Found << picture;
        QTest::newRow("fork before finder info")
            << appleDouble({{2, resourceFork({{"PICT", {{256, picture}}}})}, {9, info}})
            << LookupStatus::Found << picture;
        // PICT resources with other ids, and a fork with no PICT at all, are Absent: the fork was
        // read and holds no such picture.
        QTest::newRow("other picture ids")
            << appleDouble({{9, info}, {2, resourceFork({{"PICT", {{128, picture}}}})}})
            << LookupStatus::Absent << QByteArray();
        QTest::newRow("no pictures")
            << appleDouble({{9, info}, {2, resourceFork({{"vers", {{1, "1.0"}}}})}})
            << LookupStatus::Absent << QByteArray();
        // No fork entry, an empty fork, a fork cut to 40 bytes, or a fork running one byte past
        // the companion's end all make the lookup Unreadable rather than Absent.
        QTest::newRow("finder info only")
            << appleDouble({{9, info}}) << LookupStatus::Unreadable << QByteArray();
        QTest::newRow("empty fork") << appleDouble({{9, info}, {2, QByteArray()}})
                                    << LookupStatus::Unreadable << QByteArray();
        QTest::newRow("damaged fork")
            << appleDouble({{9, info}, {2, resourceFork({{"PICT", {{256, picture}}}}).first(40)}})
            << LookupStatus::Unreadable << QByteArray();
        const QByteArray whole =
            appleDouble({{9, info}, {2, resourceFork({{"PICT", {{256, picture}}}})}});
        QTest::newRow("fork past the end of the companion")
            << whole.first(whole.size() - 1) << LookupStatus::Unreadable << QByteArray();
    }
    void pictureResource()
    {
        QFETCH(QByteArray, companion);
        QFETCH(LookupStatus, status);
        QFETCH(QByteArray, data);
        const QString file = fileWithCompanion(QStringLiteral("picture.eps"), companion);
        const resourcefork::Lookup found = platform::macPictureResource(file);
        QCOMPARE(found.status, status);
        QCOMPARE(found.data, data);
    }

    void resourceForkBytes()
    {
        // macResourceFork returns the fork entry's bytes unchanged; with no finder info entry the
        // type is empty.
        const QByteArray fork = resourceFork({{"PICT", {{256, "x"}}}});
        const QString file =
            fileWithCompanion(QStringLiteral("fork.eps"), appleDouble({{2, fork}}));
        QCOMPARE(platform::macResourceFork(file), std::optional<QByteArray>(fork));
        QCOMPARE(platform::macFileType(file), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestMacFile)
#include "tst_macfile.moc"
