// The PDF worker seen from its caller: a worker that cannot start, a killed worker that is slow
// to go, and workers whose memory is bounded during a call and between calls.
#include "pdfworker/PdfWorker.h"
#include "pdfworker/ResidentSize.h"
#include "platform/PdfMovie.h"
#include "tests/support/InflatingPdf.h"
#include "tests/support/MacFixtures.h"
#include "tests/support/PdfFixtures.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

using macfixtures::writeFile;
using namespace std::chrono_literals;

namespace {

constexpr qint64 MiB = 1024 * 1024;

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

bool processExists(qint64 pid)
{
    return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// The worker's resident size; 0 once it is gone.
qint64 residentBytes(qint64 pid)
{
    return pid > 0 ? pdfworker::ResidentSize(pid).bytes().value_or(0) : 0;
}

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

    // Every call fails, no descriptor is lost, and stderr says once which program and why.
    void workerThatCannotStart_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("reason");
        const QFile::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QTest::newRow("missing") << path(QStringLiteral("absent/pdfquorvel-pdfworker"))
                                 << QString::fromLocal8Bit(std::strerror(ENOENT));
        QTest::newRow("not executable")
            << write(QStringLiteral("plain-worker"), "#!/bin/sh\nexit 0\n")
            << QString::fromLocal8Bit(std::strerror(EACCES));
        QTest::newRow("a folder") << m_dir.path() << QString::fromLocal8Bit(std::strerror(EACCES));
        QTest::newRow("ends at once")
            << write(QStringLiteral("ending-worker"), "#!/bin/sh\nexit 0\n", runnable)
            << QStringLiteral("it ended before it was ready");
    }
    void workerThatCannotStart()
    {
        QFETCH(QString, program);
        QFETCH(QString, reason);
        const QString file = soundPdf();
        pdfworker::PdfWorker worker(program);
        StderrCapture stderrCapture;
        const int descriptors = openDescriptors();
        for (int call = 0; call < 50; ++call) {
            QVERIFY(!platform::PdfMovie::open(worker, file));
            QVERIFY(worker.render(file, 0, QSize(10, 20)).isNull());
        }
        QCOMPARE(openDescriptors(), descriptors);
        const QString told = stderrCapture.text();
        QCOMPARE(told.count(QLatin1Char('\n')), 1);
        QVERIFY2(
            told.contains(QStringLiteral("cannot start the PDF worker ") + program + ": " + reason),
            qPrintable(told));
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
        bounded.setMemoryLimits(128 * MiB, 128 * MiB);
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
        worker.setMemoryLimits(pdfworker::PdfWorker::DefaultCallMemoryLimit, held);
        for (int i = 0; i < 5; ++i) {
            const QString file = inflatingPdf(QStringLiteral("run%1.pdf").arg(i), 24 * MiB);
            const std::optional<pdfworker::PdfWorker::Document> document = worker.open(file);
            QVERIFY(document);
            QCOMPARE(document->pageCount, 1);
            QTRY_VERIFY2(residentBytes(worker.processId()) < held,
                         qPrintable(QString::number(residentBytes(worker.processId()) / MiB)));
        }
    }

    // A worker that holds more than the bound with no document open ends after its answer; a
    // call that meets it ending is answered by a fresh one, so no call fails.
    void workerThatCannotGiveBackEnoughIsReplaced()
    {
        const QString file = soundPdf();
        pdfworker::PdfWorker worker;
        worker.setMemoryLimits(pdfworker::PdfWorker::DefaultCallMemoryLimit, 1);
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
