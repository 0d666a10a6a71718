/*
 * Checks a script call's parameters against the compiled script's description, then carries the
 * call out on the document model. run first compares the parameter count and each parameter's
 * kind. Only then does it read values through Arguments, which finds them by name and assumes
 * those checks passed. Document scripts add a document, while rectangle and placement scripts add
 * to a page of the front document. The outcome carries the script's success or failure reply, with
 * a reason on failure. Every failure is returned before the document model is changed.
 */
#include "standin/ScriptRunner.h"

#include <QDir>
#include <QJsonObject>

#include <cmath>
#include <optional>

namespace standin {

namespace {

std::optional<double> numberIn(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Non-finite results count as no number, so no infinity or NaN reaches a page size or box.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> wholeIn(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Checks one parameter against what the script expects of it; the reason when it does not fit.
QString misfit(const ParameterSpec &spec, const Parameter &parameter, int highestCrop)
{
    // Integer parameters must arrive as integers; every other kind arrives as text and is checked
    // by parsing it.
    if (spec.kind == ParameterKind::Integer)
        return std::holds_alternative<qint32>(parameter) ? QString() : QStringLiteral("is a text");
    if (!std::holds_alternative<QString>(parameter))
        return QStringLiteral("is an integer");
    const QString &text = std::get<QString>(parameter);
    bool fits = true;
    switch (spec.kind) {
    // Integer is handled above; this case is here only so that the switch names every kind.
    case ParameterKind::Integer:
        break;
    case ParameterKind::Whole:
        // When the text does not parse, value_or supplies a value that fails the test: 0 for Whole
        // and Positive, -1 for NonNegative.
        fits = wholeIn(text).value_or(0) >= 1;
        break;
    case ParameterKind::Number:
        fits = numberIn(text).has_value();
        break;
    case ParameterKind::Positive:
        fits = numberIn(text).value_or(0) > 0;
        break;
    case ParameterKind::NonNegative:
        fits = numberIn(text).value_or(-1) >= 0;
        break;
    case ParameterKind::Flag:
        fits = text == u"0" || text == u"1";
        break;
    case ParameterKind::Crop: {
        const std::optional<int> crop = wholeIn(text);
        // A crop lies from 0 to the script's highestCrop, both ends included.
        fits = crop && *crop >= 0 && *crop <= highestCrop;
        break;
    }
    case ParameterKind::Mode: {
        const std::optional<int> mode = wholeIn(text);
        fits = mode && *mode >= 0 && *mode <= 3;
        break;
    }
    case ParameterKind::Path:
        fits = QDir::isAbsolutePath(text);
        break;
    }
    return fits ? QString() : QStringLiteral("is \"%1\"").arg(text);
}

QJsonValue jsonValue(const Parameter &parameter)
{
    if (const auto *integer = std::get_if<qint32>(&parameter))
        return *integer;
    return std::get<QString>(parameter);
}

// The parameters of one call, checked, by name.
class Arguments {
public:
    Arguments(const ScriptSpec &spec, const ParameterList &parameters)
        : m_spec(spec), m_parameters(parameters)
    {
    }

    // Linear search by name; the result is -1 when the script has no such parameter.
    [[nodiscard]] qsizetype indexOf(QLatin1String name) const
    {
        for (std::size_t i = 0; i < m_spec.parameters.size(); ++i) {
            if (m_spec.parameters[i].name == name)
                return static_cast<qsizetype>(i);
        }
        return -1;
    }
    [[nodiscard]] bool has(const char *name) const { return indexOf(QLatin1String(name)) >= 0; }
    // The name must belong to the script's parameters; where a parameter may be absent, callers
    // check has first.
    [[nodiscard]] const Parameter &at(const char *name) const
    {
        return m_parameters.at(indexOf(QLatin1String(name)));
    }
    [[nodiscard]] QString text(const char *name) const { return std::get<QString>(at(name)); }
    // number and whole dereference the parse result directly, relying on misfit having already
    // accepted the parameter's text.
    [[nodiscard]] double number(const char *name) const { return *numberIn(text(name)); }
    [[nodiscard]] qint64 whole(const char *name) const
    {
        // whole takes a parameter sent either as an integer or as text, and widens it to qint64
        // for the comparisons in run.
        if (const auto *integer = std::get_if<qint32>(&at(name)))
            return *integer;
        return *wholeIn(text(name));
    }
    // Puts every parameter under its name from the script, with integers as JSON numbers and texts
    // as strings; this is what the model records for each call.
    [[nodiscard]] QJsonObject named() const
    {
        QJsonObject object;
        for (std::size_t i = 0; i < m_spec.parameters.size(); ++i)
            object.insert(m_spec.parameters[i].name,
                          jsonValue(m_parameters.at(static_cast<qsizetype>(i))));
        return object;
    }
    [[nodiscard]] QJsonObject box() const
    {
        // The sides keep the text they came as, not the parsed numbers.
        QJsonObject object;
        for (const char *side : {"top", "left", "bottom", "right"})
            object.insert(QLatin1String(side), text(side));
        return object;
    }
    [[nodiscard]] bool boxIsEmpty() const
    {
        // A zero or negative height or width encloses nothing: top 10 with bottom 10 gives an
        // empty box.
        return number("top") >= number("bottom") || number("left") >= number("right");
    }

private:
    const ScriptSpec &m_spec;
    const ParameterList &m_parameters;
};

QString pageOutside(bool signature, qint64 page, std::size_t pageCount)
{
    return (signature ? QStringLiteral("side %1 is outside the document (%2 sides)")
                      : QStringLiteral("page %1 is outside the document (%2 pages)"))
        .arg(page)
        .arg(pageCount);
}

} // namespace

ScriptRunner::ScriptRunner(DocumentModel &model, FilePages &files, QString version)
    : m_model(model), m_files(files), m_version(std::move(version))
{
}

ScriptOutcome ScriptRunner::run(const ScriptSpec &spec, const ParameterList &parameters)
{
    // Both outcomes use the script's own replies; only a failure carries a reason.
    const auto fail = [&spec](const QString &why) { return ScriptOutcome{spec.failureReply, why}; };
    const auto done = [&spec] { return ScriptOutcome{spec.successReply, {}}; };

    if (static_cast<std::size_t>(parameters.size()) != spec.parameters.size())
        return fail(QStringLiteral("expects %1 parameters, received %2")
                        .arg(spec.parameters.size())
                        .arg(parameters.size()));
    // The checks stop at the first misfit and number it from 1, so the third parameter is reported
    // as parameter 3.
    for (std::size_t i = 0; i < spec.parameters.size(); ++i) {
        const ParameterSpec &expected = spec.parameters[i];
        const QString why =
            misfit(expected, parameters.at(static_cast<qsizetype>(i)), spec.highestCrop);
        if (!why.isEmpty())
            return fail(QStringLiteral("parameter %1 (%2) must be %3 but %4")
                            .arg(i + 1)
                            .arg(expected.name, describeKind(expected.kind), why));
    }
    const Arguments arguments(spec, parameters);

    switch (spec.kind) {
    case ScriptKind::Activate:
        return done();
    case ScriptKind::VersionCheck:
        return ScriptOutcome{m_version, {}};
    case ScriptKind::Document:
    case ScriptKind::SignatureDocument: {
        const bool signature = spec.kind == ScriptKind::SignatureDocument;
        // A signature document's page count is its number of sides.
        const qint64 pages = arguments.whole(signature ? "sideCount" : "pageCount");
        if (pages > maximumPages)
            return fail(QStringLiteral("a document holds at most %1 pages").arg(maximumPages));
        ModelDocument document;
        document.script = spec.name;
        document.parameters = arguments.named();
        document.signature = signature;
        if (signature) {
            document.pageWidth = arguments.number("sheetWidth");
            document.pageHeight = arguments.number("sheetHeight");
            document.columns = static_cast<int>(arguments.whole("columns"));
            document.rows = static_cast<int>(arguments.whole("rows"));
        } else {
            document.pageWidth = arguments.number("width");
            document.pageHeight = arguments.number("height");
        }
        // A document script with a top parameter also draws a frame on every page, and that frame
        // must enclose something.
        if (arguments.has("top")) {
            if (arguments.boxIsEmpty())
                return fail(QStringLiteral("the frame encloses nothing"));
            document.frame = arguments.box();
        }
        m_model.addDocument(std::move(document), static_cast<int>(pages));
        return done();
    }
    case ScriptKind::Rectangle:
    case ScriptKind::Placement:
    case ScriptKind::SignaturePlacement: {
        // Every page script acts on the document made last.
        ModelDocument *document = m_model.frontDocument();
        if (!document)
            return fail(QStringLiteral("no document is open"));
        const bool signature = spec.kind == ScriptKind::SignaturePlacement;
        if (signature && !document->signature)
            return fail(QStringLiteral("the front document is no signature document"));
        const qint64 page = arguments.whole(signature ? "side" : "page");
        // Pages and sides count from 1, so a document of 4 pages takes pages 1 to 4.
        if (page < 1 || page > static_cast<qint64>(document->pages.size()))
            return fail(pageOutside(signature, page, document->pages.size()));
        ModelPage &target = document->pages[static_cast<std::size_t>(page - 1)];
        if (spec.kind == ScriptKind::Rectangle) {
            if (arguments.boxIsEmpty())
                return fail(QStringLiteral("the frame encloses nothing"));
            target.frames.append(arguments.box());
            return done();
        }
        if (signature) {
            // Columns times rows, computed in 64 bits, gives the number of grid positions: a 3 by
            // 2 grid has 6, so position 7 fails.
            const qint64 positions = qint64{document->columns} * document->rows;
            if (arguments.whole("position") > positions)
                return fail(QStringLiteral("position %1 is outside the grid (%2 positions)")
                                .arg(arguments.whole("position"))
                                .arg(positions));
        }
        // FilePages keeps the count, so placing again from the same unchanged file does not reopen
        // it.
        const FilePages::Count file = m_files.count(arguments.text("filePath"));
        if (file.pages == 0)
            return fail(file.failure);
        // pageInFile is compared only against the count; a non-PDF file counts one page, so any
        // pageInFile above 1 fails for it.
        if (arguments.whole("pageInFile") > file.pages)
            return fail(QStringLiteral("page %1 is beyond the file's %2 pages")
                            .arg(arguments.whole("pageInFile"))
                            .arg(file.pages));
        // Each placement records the script, its parameters and the file's page count at the time
        // of placing.
        target.placed.append(QJsonObject{{QStringLiteral("script"), QString(spec.name)},
                                         {QStringLiteral("parameters"), arguments.named()},
                                         {QStringLiteral("filePageCount"), file.pages}});
        return done();
    }
    }
    // Reached only for a kind value outside the cases above.
    return fail(QStringLiteral("unknown kind of script"));
}

} // namespace standin
