// The worker's cache of open documents: kept while the file stays as it was, opened afresh
// when it changes, bounded in count; a file whose page tree claims pages it lacks is refused.
#include "pdfworker/PdfDocumentCache.h"
#include "tests/support/FileReplacement.h"
#include "tests/support/MacFixtures.h"
#include "tests/support/PdfFixtures.h"

#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using pdfworker::PdfDocumentCache;

class TestPdfDocumentCache : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes a PDF with one page for each size given; a failure stops the whole run.
    QString write(const QString &name, const QList<QSizeF> &pages) const
    {
        const QString file = m_dir.filePath(name);
        if (!macfixtures::writeFile(file, pdffixtures::pdf(pages)))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }

    // Sets the access and modification times alike to the given second, with no nanoseconds, so a
    // time can be put back exactly.
    static void setModified(const QString &file, time_t seconds)
    {
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void keepsAnUnchangedFileOpen()
    {
        PdfDocumentCache cache;
        const QString file = write(QStringLiteral("kept.pdf"), {QSizeF(100, 200)});
        QPdfDocument *first = cache.document(file);
        QVERIFY(first);
        // Getting the same pointer means the document was kept, not opened again.
        QCOMPARE(cache.document(file), first);
        QCOMPARE(cache.size(), 1);
    }

    // Same length, other page size: only the modification time, the inode or the status-change
    // time tells the files apart.
    void dropsADocumentWhoseFileChanged_data()
    {
        QTest::addColumn<int>("pagesAfter");
        QTest::addColumn<QSizeF>("sizeAfter");
        QTest::addColumn<bool>("timeKept");
        QTest::addColumn<bool>("byRename");
        // Each row changes the file in one way: its length; its time at the same length; or only
        // its content with the time put back, either in place or by renaming a new file over it.
        QTest::newRow("other length") << 3 << QSizeF(100, 200) << false << false;
        QTest::newRow("same length, other time") << 1 << QSizeF(120, 200) << false << false;
        QTest::newRow("same length, time put back") << 1 << QSizeF(120, 200) << true << false;
        QTest::newRow("same length, time put back, by rename")
            << 1 << QSizeF(120, 200) << true << true;
    }
    void dropsADocumentWhoseFileChanged()
    {
        QFETCH(int, pagesAfter);
        QFETCH(QSizeF, sizeAfter);
        QFETCH(bool, timeKept);
        QFETCH(bool, byRename);
        PdfDocumentCache cache;
        const QString file = write(QStringLiteral("changing.pdf"), {QSizeF(100, 200)});
        // A fixed time one second before 1'000'000'001 keeps the two writes apart even when both
        // fall within the same clock second.
        setModified(file, 1'000'000'000);
        QPdfDocument *before = cache.document(file);
        QVERIFY(before);
        QCOMPARE(before->pageCount(), 1);
        const QByteArray after = pdffixtures::pdf(QList<QSizeF>(pagesAfter, sizeAfter));
        // The old modification time comes back after writing, so the time alone cannot show the
        // change.
        if (timeKept) {
            using filereplacement::Way;
            QVERIFY(filereplacement::replaceKeepingTime(file, after,
                                                        byRename ? Way::ByRename : Way::InPlace));
        } else {
            QVERIFY(macfixtures::writeFile(file, after));
            setModified(file, 1'000'000'001);
        }
        QPdfDocument *reopened = cache.document(file);
        QVERIFY(reopened);
        QCOMPARE(reopened->pageCount(), pagesAfter);
        QCOMPARE(reopened->pagePointSize(0), sizeAfter);
        // The changed file replaces its entry rather than adding a second one.
        QCOMPARE(cache.size(), 1);
    }

    // The library would take the root's count on trust: a two-page file could open as a
    // million pages, all but two of them missing.
    void refusesAPageTreeThatClaimsPagesItLacks_data()
    {
        QTest::addColumn<int>("claimed");
        QTest::addColumn<bool>("loads");
        // The file holds two pages, and its root claims the given count; any claim above two is
        // refused, and a refused file leaves nothing in the cache.
        QTest::newRow("as many as it holds") << 2 << true;
        QTest::newRow("one more") << 3 << false;
        QTest::newRow("a million") << 1048574 << false;
    }
    void refusesAPageTreeThatClaimsPagesItLacks()
    {
        QFETCH(int, claimed);
        QFETCH(bool, loads);
        const QString file = m_dir.filePath(QStringLiteral("claiming.pdf"));
        QVERIFY(macfixtures::writeFile(
            file, pdffixtures::pdf({QSizeF(100, 200), QSizeF(100, 200)}, claimed)));
        PdfDocumentCache cache;
        QPdfDocument *document = cache.document(file);
        QCOMPARE(document != nullptr, loads);
        if (document)
            QCOMPARE(document->pageCount(), 2);
        QCOMPARE(cache.size(), loads ? 1 : 0);
    }

    void forgetsAFileThatWent()
    {
        PdfDocumentCache cache;
        const QString file = write(QStringLiteral("gone.pdf"), {QSizeF(100, 200)});
        QVERIFY(cache.document(file));
        QVERIFY(QFile::remove(file));
        // A removed file gives no document, and its entry is dropped.
        QVERIFY(!cache.document(file));
        QCOMPARE(cache.size(), 0);
    }

    void keepsTheNewestDocuments()
    {
        PdfDocumentCache cache;
        QStringList files;
        // The loop opens MaximumDocuments + 1 files, so one document must have been dropped.
        for (int i = 0; i <= PdfDocumentCache::MaximumDocuments; ++i) {
            files << write(QStringLiteral("file%1.pdf").arg(i), {QSizeF(100, 100 + i)});
            QVERIFY(cache.document(files.last()));
        }
        QCOMPARE(cache.size(), PdfDocumentCache::MaximumDocuments);
        // The newest file is still held: asking again returns the same pointer without growing the
        // cache.
        QPdfDocument *newest = cache.document(files.last());
        QCOMPARE(cache.document(files.last()), newest);
        QCOMPARE(cache.size(), PdfDocumentCache::MaximumDocuments);
    }

    // The document used longest ago goes first, not the one opened first.
    void dropsTheOldestDocument()
    {
        PdfDocumentCache cache;
        const QString first = write(QStringLiteral("first.pdf"), {QSizeF(100, 100)});
        const QString second = write(QStringLiteral("second.pdf"), {QSizeF(100, 101)});
        const QString third = write(QStringLiteral("third.pdf"), {QSizeF(100, 102)});
        QPdfDocument *kept = cache.document(first);
        QVERIFY(cache.document(second));
        QPdfDocument *newest = cache.document(third);
        // Using first again makes second the least recently used, so the order is now second,
        // third, first.
        QCOMPARE(cache.document(first), kept);
        // This drops second, while first and third keep their pointers.
        cache.dropOldest();
        QCOMPARE(cache.size(), 2);
        QCOMPARE(cache.document(first), kept);
        QCOMPARE(cache.document(third), newest);
        QCOMPARE(cache.size(), 2);
        // The third call empties the cache, and the fourth finds nothing to drop.
        cache.dropOldest();
        cache.dropOldest();
        cache.dropOldest();
        QCOMPARE(cache.size(), 0);
    }
};

QTEST_MAIN(TestPdfDocumentCache)
#include "tst_pdfdocumentcache.moc"
