/*
 * Checks the pictures accessors against small PNG files that each test writes into a temporary
 * folder, after setResourcesFolderForTesting points the accessors at it. Each file is saved at a
 * different width, so the image that comes back shows which file was opened. Images are compared
 * after both are converted to RGB32. A successful load is never read again, so the tests run in a
 * set order. Only diagramByLayout reuses images that an earlier test loaded, while tyou3, tyou5,
 * icon and mervane are each loaded by one test only. cleanup clears the folder override after
 * every test.
 */
#include "app/Pictures.h"
#include "platform/PictDecoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Accessor = QImage (*)();

// Builds a width x 3 RGB32 image in one colour, with a different pixel in the top-left corner. A
// flipped or single-colour result therefore never compares equal, and the width tells the files
// apart.
QImage sample(int width, QRgb colour)
{
    QImage image(width, 3, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    return image;
}

// A null a fails even when b is null too, so a failed load can never pass as a match. Converting
// both sides lets a file that loads in another pixel format still compare by its pixels.
bool same(const QImage &a, const QImage &b)
{
    return !a.isNull() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Every accessor keeps its first successful load for the life of the process, so each test
// below uses accessors that no other test here has loaded.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    // m_dir is made once for the whole test object, not once per test, so files written by earlier
    // tests are still there.
    void init() { QVERIFY(m_dir.isValid()); }
    // Clears the folder this test set, so that the next test starts without it.
    void cleanup() { pictures::setResourcesFolderForTesting({}); }

    void eachAccessorReadsItsFile_data()
    {
        QTest::addColumn<QString>("fileName");
        // Function pointers go through the data table as quintptr, because a column needs a
        // registered type; the test casts them back to Accessor.
        QTest::addColumn<quintptr>("accessor");
        const auto row = [](const char *name, Accessor accessor) {
            QTest::newRow(name) << QString::fromLatin1(name) << quintptr(accessor);
        };
        row("tyou0.png", pictures::tyou0);
        row("tyou1.png", pictures::tyou1);
        row("tyou2.png", pictures::tyou2);
        row("tyou4.png", pictures::tyou4);
        row("tyou6.png", pictures::tyou6);
        row("tyou7.png", pictures::tyou7);
        row("tyou8.png", pictures::tyou8);
    }
    void eachAccessorReadsItsFile()
    {
        QFETCH(QString, fileName);
        QFETCH(quintptr, accessor);
        // Every file of the set is present, each different, so a wrong name shows.
        const QStringList names = {"tyou0.png", "tyou1.png", "tyou2.png", "tyou4.png",
                                   "tyou6.png", "tyou7.png", "tyou8.png"};
        // Writes all seven files with widths 1 to 7 in list order. For example, tyou4.png is at
        // index 3 and so is 4 pixels wide.
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(sample(i + 1, qRgb(200, 0, 0)).save(m_dir.filePath(names[i])));
        // The folder is set only after every file exists, so the first call of each accessor finds
        // its file.
        pictures::setResourcesFolderForTesting(m_dir.path());
        const QImage loaded = reinterpret_cast<Accessor>(accessor)();
        // The expected width comes from the file's place in the list, so an accessor that opened a
        // neighbour's file fails here.
        QVERIFY(same(loaded, sample(int(names.indexOf(fileName)) + 1, qRgb(200, 0, 0))));
    }

    void diagramByLayout_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<quintptr>("accessor");
        QTest::newRow("0") << 0 << quintptr(&pictures::tyou0);
        QTest::newRow("1") << 1 << quintptr(&pictures::tyou1);
        QTest::newRow("8") << 8 << quintptr(&pictures::tyou8);
    }
    void diagramByLayout()
    {
        QFETCH(int, layout);
        QFETCH(quintptr, accessor);
        // These were loaded above and stay cached, whatever folder is set now.
        pictures::setResourcesFolderForTesting(m_dir.filePath(QStringLiteral("none")));
        // tyou(layout) must give the same image as the accessor for that layout number.
        QVERIFY(same(pictures::tyou(layout), reinterpret_cast<Accessor>(accessor)()));
    }

    void diagramOutsideTheLayouts_data()
    {
        QTest::addColumn<int>("layout");
        // -1 and 9 lie just outside the layouts 0 to 8 that diagramByLayout and the shipped set
        // use.
        QTest::newRow("-1") << -1;
        QTest::newRow("9") << 9;
    }
    void diagramOutsideTheLayouts()
    {
        QFETCH(int, layout);
        QVERIFY(pictures::tyou(layout).isNull());
    }

    void missingPictureIsLoadedOnceItAppears()
    {
        pictures::setResourcesFolderForTesting(m_dir.path());
        const QString path = m_dir.filePath(QStringLiteral("tyou3.png"));
        // The file does not exist yet, so both calls return a null image. The failure is not kept,
        // as the next lines show.
        QVERIFY(pictures::tyou3().isNull());
        QVERIFY(pictures::tyou(3).isNull());

        const QImage first = sample(5, qRgb(0, 0, 255));
        QVERIFY(first.save(path));
        // Loaded here through tyou(3), the image is then returned by tyou3() as well, so both
        // calls share one stored result.
        QVERIFY(same(pictures::tyou(3), first));

        // Replaced or removed afterwards, the file no longer matters.
        QVERIFY(QFile::remove(path));
        // Width 7 instead of 5, so a reload would show in the comparison.
        QVERIFY(sample(7, qRgb(0, 255, 0)).save(path));
        QVERIFY(same(pictures::tyou3(), first));
        QVERIFY(QFile::remove(path));
        QVERIFY(same(pictures::tyou3(), first));
    }

    void damagedPictureIsNotKept()
    {
        pictures::setResourcesFolderForTesting(m_dir.path());
        const QString path = m_dir.filePath(QStringLiteral("tyou5.png"));
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // Writes bytes that cannot be decoded into an image.
        damaged.write("\x89PNG\r\n\x1a\n broken");
        damaged.close();
        // A file that fails to decode gives a null image, and the next call tries the file again.
        QVERIFY(pictures::tyou5().isNull());

        QVERIFY(QFile::remove(path));
        const QImage good = sample(4, qRgb(9, 9, 9));
        QVERIFY(good.save(path));
        QVERIFY(same(pictures::tyou5(), good));
    }

    void noResourcesFolder()
    {
        // The Resources subfolder is not created until further down.
        const QString folder = m_dir.filePath(QStringLiteral("Resources"));
        pictures::setResourcesFolderForTesting(folder);
        // While the folder is missing, resourcesFolder() is empty and icon() cannot load.
        QVERIFY(pictures::resourcesFolder().isEmpty());
        QVERIFY(pictures::icon().isNull());

        QVERIFY(QDir().mkpath(folder));
        // Once the folder exists, it is reported as an absolute path.
        QCOMPARE(pictures::resourcesFolder(), QDir(folder).absolutePath());
        const QImage icon = sample(48, qRgb(50, 60, 70));
        QVERIFY(icon.save(QDir(folder).filePath(QStringLiteral("icon.png"))));
        // The earlier null result was not kept, so icon.png is read now.
        QVERIFY(same(pictures::icon(), icon));
    }

    void logoIsAPictFile()
    {
        // The logo is a PICT file, copied from the test data folder that PQ_TEST_DATA names.
        const QString path = m_dir.filePath(QStringLiteral("mervane.pct"));
        QVERIFY(QFile::copy(qEnvironmentVariable("PQ_TEST_DATA") +
                                QStringLiteral("/pict/indexed-packed.pct"),
                            path));
        pictures::setResourcesFolderForTesting(m_dir.path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // mervane() must give exactly what platform::decodePict makes of the same bytes.
        QVERIFY(same(pictures::mervane(), platform::decodePict(file.readAll())));
    }

private:
    // QTemporaryDir deletes the folder and its files when the test object is destroyed.
    QTemporaryDir m_dir;
};

// QImage needs no widgets, so a guiless application is enough.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
