// The PDF worker seen from its caller: a worker that cannot start, and a killed worker that is
// slow to go.
#include "pdfworker/PdfWorker.h"
#include "platform/PdfMovie.h"
#include "tests/support/MacFixtures.h"
#include "tests/support/PdfFixtures.h"

#include <QDir>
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
};

QTEST_GUILESS_MAIN(TestPdfWorker)
#include "tst_pdfworker.moc"
