// The PDF worker seen from its caller: a worker that cannot start, a killed worker that is slow
// to go, and workers whose memory is bounded during a call and between calls.
#include "pdfworker/PdfWorker.h"
#include "pdfworker/ResidentSize.h"
#include "platform/PdfMovie.h"
#include "tests/platform/WorkerProbes.h"
#include "tests/support/InflatingPdf.h"
#include "tests/support/MacFixtures.h"
#include "tests/support/PdfFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

using macfixtures::writeFile;
using workerprobes::openDescriptors;
using workerprobes::processExists;
using workerprobes::residentBytes;
using namespace std::chrono_literals;

namespace {

constexpr qint64 MiB = 1024 * 1024;

// What this process writes on stderr meanwhile.
class StderrCapture {
public:
    StderrCapture()
    {
        if (!m_file.open())
            qFatal("cannot make a file for stderr");
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    [[nodiscard]] QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class TestPdfWorker : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString write(const QString &name, const QByteArray &bytes,
                  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) const
    {
        const QString file = path(name);
        if (!writeFile(file, bytes) || !QFile::setPermissions(file, permissions))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }

    static QByteArray randomBytes(int count)
    {
        QRandomGenerator generator(7);
        QByteArray bytes(count, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(generator.bounded(256));
        return bytes;
    }

    QString soundPdf() const
    {
        return write(QStringLiteral("sound.pdf"), pdffixtures::pdf({QSizeF(100, 200)}));
    }

    QString inflatingPdf(const QString &name, qint64 inflatedBytes) const
    {
        const QByteArray bytes = inflatingpdf::make(inflatedBytes);
        if (bytes.isEmpty())
            qFatal("cannot make an inflating PDF");
        return write(name, bytes);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Every call fails, no descriptor is lost, and stderr says once which program and why. A
    // program that only the start itself finds wrong costs QProcess (Qt 6.4) one descriptor, and
    // is not started again on every call.
    void workerThatCannotStart_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("descriptorsLost");
        const QFile::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const auto error = [](int number) { return QString::fromLocal8Bit(std::strerror(number)); };
        QTest::newRow("missing") << path(QStringLiteral("absent/pdfquorvel-pdfworker"))
                                 << error(ENOENT) << 0;
        QTest::newRow("not executable")
            << write(QStringLiteral("plain-worker"), "#!/bin/sh\nexit 0\n") << error(EACCES) << 0;
        QTest::newRow("a folder") << m_dir.path() << error(EACCES) << 0;
        QTest::newRow("ends at once")
            << write(QStringLiteral("ending-worker"), "#!/bin/sh\nexit 0\n", runnable)
            << QStringLiteral("it ended before it was ready") << 0;
        QTest::newRow("empty, marked runnable")
            << write(QStringLiteral("empty-worker"), QByteArray(), runnable) << error(ENOEXEC) << 0;
        QTest::newRow("random bytes, marked runnable")
            << write(QStringLiteral("random-worker"), randomBytes(4096), runnable) << error(ENOEXEC)
            << 0;
        QTest::newRow("program for no machine") << write(QStringLiteral("elf-worker"),
                                                         "\x7f"
                                                         "ELF" +
                                                             randomBytes(4096),
                                                         runnable)
                                                << QStringLiteral("execvp: ") + error(ENOEXEC) << 1;
        QTest::newRow("script without its interpreter")
            << write(QStringLiteral("orphan-worker"), "#!/absent/sh\nexit 0\n", runnable)
            << QStringLiteral("execvp: ") + error(ENOENT) << 1;
    }
    void workerThatCannotStart()
    {
        QFETCH(QString, program);
        QFETCH(QString, reason);
        QFETCH(int, descriptorsLost);
        const QString file = soundPdf();
        pdfworker::PdfWorker worker(program);
        StderrCapture stderrCapture;
        const int descriptors = openDescriptors();
        for (int call = 0; call < 50; ++call) {
            QVERIFY(!platform::PdfMovie::open(worker, file));
            QVERIFY(worker.render(file, 0, QSize(10, 20)).isNull());
        }
        // A worker that ended by itself holds its descriptor until it has been reaped, which
        // the event loop does: a lost descriptor would never come back.
        QTRY_COMPARE(openDescriptors(), descriptors + descriptorsLost);
        const QString told = stderrCapture.text();
        QCOMPARE(told.count(QLatin1Char('\n')), 1);
        QVERIFY2(
            told.contains(QStringLiteral("cannot start the PDF worker ") + program + ": " + reason),
            qPrintable(told));
    }

    // After a failed start none is tried for a while, however many calls come, then one is: an
    // installation mended meanwhile is used without restarting the program.
    void failedStartIsTriedAgainAfterAWhile()
    {
        const QFile::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const QString program = write(QStringLiteral("mended-worker"), QByteArray(), runnable);
        const QString file = soundPdf();
        pdfworker::PdfWorker worker(program);
        StderrCapture stderrCapture;
        QVERIFY(!worker.open(file));
        QElapsedTimer sinceFailure;
        sinceFailure.start();
        write(QStringLiteral("mended-worker"),
              "#!/bin/sh\nexec '" + QFile::encodeName(QCoreApplication::applicationDirPath()) +
                  "/pdfquorvel-pdfworker' \"$@\"\n",
              runnable);
        QVERIFY(!worker.open(file));
        QVERIFY(sinceFailure.elapsed() < pdfworker::PdfWorker::StartRetryInterval.count());
        QTRY_VERIFY_WITH_TIMEOUT(worker.open(file),
                                 int(pdfworker::PdfWorker::StartRetryInterval.count()) + 5000);
        QVERIFY(sinceFailure.elapsed() >= pdfworker::PdfWorker::StartRetryInterval.count());
        QCOMPARE(stderrCapture.text().count(QLatin1Char('\n')), 1);
    }

    // A killed worker is left to die: the call returns before it is gone, and it is reaped by
    // the event loop or by the next call, with all its descriptors.
    void killedWorkerIsNotWaitedFor_data()
    {
        QTest::addColumn<bool>("byTheEventLoop");
        QTest::newRow("by the event loop") << true;
        QTest::newRow("by the next call") << false;
    }
    void killedWorkerIsNotWaitedFor()
    {
        QFETCH(bool, byTheEventLoop);
        // Says it is ready, then never answers.
        const QString program =
            write(QStringLiteral("silent-worker"),
                  "#!/bin/sh\nprintf '\\005\\000\\000\\000ready'\nexec sleep 600\n",
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        pdfworker::PdfWorker worker(program);
        worker.setTimeLimit(300ms);
        qint64 pid = 0;
        worker.setWhileWaiting([&] { pid = worker.processId(); });
        const QString file = soundPdf();
        QVERIFY(!worker.open(file));
        QTRY_VERIFY(!processExists(pid));
        const int descriptors = openDescriptors();

        QVERIFY(!worker.open(file));
        const qint64 killed = pid;
        QVERIFY(processExists(killed));
        if (byTheEventLoop) {
            QTRY_VERIFY(!processExists(killed));
        } else {
            QVERIFY(!worker.open(file));
            QVERIFY(pid != killed);
            QVERIFY(!processExists(killed));
            QTRY_VERIFY(!processExists(pid));
        }
        QCOMPARE(openDescriptors(), descriptors);
    }

    // The file is sound and opens when memory is not bounded; bounded, the call ends as one that
    // hangs, long before its time limit, and the next call gets a fresh worker.
    void fileThatGrowsPastTheCallLimitIsRefused()
    {
        const QString file = inflatingPdf(QStringLiteral("inflating.pdf"), 200 * MiB);
        const QString sound = soundPdf();
        pdfworker::PdfWorker worker;
        worker.setTimeLimit(120s);
        const std::unique_ptr<platform::PdfMovie> unbounded =
            platform::PdfMovie::open(worker, file);
        QVERIFY(unbounded);
        QCOMPARE(unbounded->naturalSize(), QSize(100, 200));

        pdfworker::PdfWorker bounded;
        bounded.setTimeLimit(120s);
        bounded.setMemoryLimits(128 * MiB, 128 * MiB,
                                pdfworker::PdfWorker::DefaultTotalMemoryLimit);
        qint64 pid = 0;
        bounded.setWhileWaiting([&] { pid = bounded.processId(); });
        QVERIFY(!platform::PdfMovie::open(bounded, file));
        const qint64 killed = pid;
        QVERIFY(killed > 0);
        QTRY_VERIFY(!processExists(killed));
        QVERIFY(platform::PdfMovie::open(bounded, sound));
        QVERIFY(bounded.processId() != killed);
    }

    // Each file holds several times the bound once opened: the worker lets go of them after
    // each answer, yet every one of them opens.
    void runOfInflatingFilesStaysUnderTheHeldLimit()
    {
        const qint64 held = 96 * MiB;
        pdfworker::PdfWorker worker;
        worker.setTimeLimit(120s);
        worker.setMemoryLimits(pdfworker::PdfWorker::DefaultCallMemoryLimit, held,
                               pdfworker::PdfWorker::DefaultTotalMemoryLimit);
        for (int i = 0; i < 5; ++i) {
            const QString file = inflatingPdf(QStringLiteral("run%1.pdf").arg(i), 24 * MiB);
            const std::optional<pdfworker::PdfWorker::Document> document = worker.open(file);
            QVERIFY(document);
            QCOMPARE(document->pageCount, 1);
            QTRY_VERIFY2(residentBytes(worker.processId()) < held,
                         qPrintable(QString::number(residentBytes(worker.processId()) / MiB)));
        }
    }

    // A call that outgrows a worker holding other documents is tried once more on a fresh
    // worker: a file that fits one opens, and one that is too large for any costs two workers.
    void callThatOutgrowsAWorkerHoldingOtherFilesIsTriedOnAFreshOne_data()
    {
        QTest::addColumn<QList<int>>("heldMiB");
        QTest::addColumn<int>("fileMiB");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("workers");
        // Each inflated MiB holds about two in the worker, which holds 15 MiB of its own.
        QTest::newRow("fits a fresh worker") << QList<int>{40, 40} << 40 << true << 2;
        QTest::newRow("too large for any worker") << QList<int>{40} << 120 << false << 2;
        QTest::newRow("nothing else held") << QList<int>{} << 120 << false << 1;
    }
    void callThatOutgrowsAWorkerHoldingOtherFilesIsTriedOnAFreshOne()
    {
        QFETCH(QList<int>, heldMiB);
        QFETCH(int, fileMiB);
        QFETCH(bool, opens);
        QFETCH(int, workers);
        pdfworker::PdfWorker worker;
        worker.setTimeLimit(120s);
        worker.setMemoryLimits(220 * MiB, pdfworker::PdfWorker::DefaultCallMemoryLimit,
                               pdfworker::PdfWorker::DefaultTotalMemoryLimit);
        for (int i = 0; i < heldMiB.size(); ++i)
            QVERIFY(
                worker.open(inflatingPdf(QStringLiteral("held%1.pdf").arg(i), heldMiB[i] * MiB)));
        const qint64 holding = worker.processId();
        QSet<qint64> ranIn;
        worker.setWhileWaiting([&] {
            if (const qint64 pid = worker.processId())
                ranIn << pid;
        });
        QCOMPARE(
            worker.open(inflatingPdf(QStringLiteral("outgrowing.pdf"), fileMiB * MiB)).has_value(),
            opens);
        QCOMPARE(ranIn.size(), workers);
        QVERIFY(holding == 0 || ranIn.contains(holding));
    }

    // A worker that holds more than the bound with no document open ends after its answer; a
    // call that meets it ending is answered by a fresh one, so no call fails.
    void workerThatCannotGiveBackEnoughIsReplaced()
    {
        const QString file = soundPdf();
        pdfworker::PdfWorker worker;
        worker.setMemoryLimits(pdfworker::PdfWorker::DefaultCallMemoryLimit, 1,
                               pdfworker::PdfWorker::DefaultTotalMemoryLimit);
        QSet<qint64> workers;
        for (int call = 0; call < 20; ++call) {
            QVERIFY(worker.open(file));
            workers << worker.processId();
        }
        QCOMPARE(workers.size(), 20);
    }
};

QTEST_GUILESS_MAIN(TestPdfWorker)
#include "tst_pdfworker.moc"
