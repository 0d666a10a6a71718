/*
 * Builds test PDFs by writing a two-page PostScript program, converting it to PDF with
 * Ghostscript, linearizing it with qpdf, and then rewriting one span of the bytes found by a
 * regular expression. make names the result after the damage kind's number and returns an existing
 * file unchanged, so the tools run at most once per kind and folder. Each step signals failure
 * with an empty value, which make turns into an empty path.
 */
#include "tests/support/DamagedPdf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace damagedpdf {

namespace {

// Looks the program up on PATH and waits up to a minute. A missing program, a timeout, a crash or
// an exit code other than 0 or 3 counts as failure, and the warning carries the program's stderr.
bool run(const QString &program, const QStringList &arguments)
{
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty()) {
        qWarning("%s is not installed", qPrintable(program));
        return false;
    }
    QProcess process;
    process.start(executable, arguments);
    // qpdf exits 3 after warnings, with a sound file.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        (process.exitCode() != 0 && process.exitCode() != 3)) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// The intermediate files keep fixed names in the folder, so a later call overwrites them. Any
// failed step yields an empty array.
QByteArray linearizedTwoPages(const QDir &folder)
{
    const QString ps = folder.filePath(QStringLiteral("damaged-source.ps"));
    const QString plain = folder.filePath(QStringLiteral("damaged-source.pdf"));
    const QString linear = folder.filePath(QStringLiteral("damaged-linear.pdf"));
    QFile source(ps);
    if (!source.open(QIODevice::WriteOnly) ||
        source.write("%!PS\n/Helvetica findfont 24 scalefont setfont\n"
                     "72 720 moveto (one) show showpage\n"
                     "72 720 moveto (two) show showpage\n") < 0)
        return {};
    source.close();
    if (!run(QStringLiteral("gs"),
             {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
              QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-sOutputFile=") + plain, ps}) ||
        !run(QStringLiteral("qpdf"), {QStringLiteral("--linearize"), plain, linear}))
        return {};
    QFile file(linear);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the first match's captured text (group 1), or gives nothing when none matches.
QByteArray replaceCaptured(const QByteArray &bytes, const QString &pattern,
                           const QByteArray &replacement)
{
    // Latin-1 maps each byte to exactly one character, so the match's character offsets are also
    // byte offsets into bytes.
    const QString text = QString::fromLatin1(bytes);
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    if (!match.hasMatch()) {
        qWarning("the linearized file has no %s", qPrintable(pattern));
        return {};
    }
    QByteArray damaged = bytes;
    damaged.replace(match.capturedStart(1), match.capturedLength(1), replacement);
    return damaged;
}

QByteArray damage(const QByteArray &bytes, Damage kind)
{
    switch (kind) {
    case Damage::None:
        return bytes;
    case Damage::CatalogQuote:
        // The captured space between the page-tree reference and /Type becomes a quote, gluing it
        // to the reference.
        return replaceCaptured(bytes, QStringLiteral(R"(/Pages \d+ 0 R( )/Type /Catalog)"), "'");
    case Damage::CatalogPagesKey:
        // Only the captured s of /Pages is replaced, so the key reads /Pagez.
        return replaceCaptured(bytes, QStringLiteral(R"(/Page(s) \d+ 0 R /Type /Catalog)"), "z");
    case Damage::RootAtHintStream: {
        // The hint stream is taken to be the first object whose dictionary opens with /Filter
        // /FlateDecode /S. Its object number, say 12, replaces the number in the first /Root
        // reference, so /Root 7 0 R becomes /Root 12 0 R.
        const QRegularExpressionMatch hint =
            QRegularExpression(QStringLiteral(R"((\d+) 0 obj\s*<< /Filter /FlateDecode /S )"))
                .match(QString::fromLatin1(bytes));
        if (!hint.hasMatch()) {
            qWarning("the linearized file has no hint stream");
            return {};
        }
        return replaceCaptured(bytes, QStringLiteral(R"(/Root (\d+) 0 R)"),
                               hint.captured(1).toLatin1());
    }
    }
    // Reached only for a value outside the enumerators.
    return {};
}

} // namespace

QString make(const QString &folder, Damage kind)
{
    const QDir dir(folder);
    // Damage::CatalogQuote, for example, gives damaged-1.pdf.
    const QString path = dir.filePath(QStringLiteral("damaged-%1.pdf").arg(int(kind)));
    // An existing file is returned as it is, without checking its contents.
    if (QFile::exists(path))
        return path;
    // An empty linearized file stays empty through damage, because the patterns then find no
    // match, so the one check below covers both failures.
    const QByteArray damaged = damage(linearizedTwoPages(dir), kind);
    if (damaged.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(damaged) != damaged.size())
        return {};
    return path;
}

} // namespace damagedpdf
