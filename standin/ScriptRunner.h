#pragma once

#include "standin/DocumentModel.h"
#include "standin/FilePages.h"
#include "standin/ScriptTable.h"
#include "standin/WireMessage.h"

#include <QString>

namespace standin {

struct ScriptOutcome {
    QString reply;
    QString failure; // empty when the script did its work
};

// Runs the compiled scripts against the document model and answers as InDesign's scripts do:
// the success text when the work is done, the failure text, with the reason beside it, when a
// parameter is missing, of the wrong type or form, or names something that is not there.
class ScriptRunner {
public:
    // An InDesign document holds at most this many pages.
    static constexpr int maximumPages = 9999;

    ScriptRunner(DocumentModel &model, FilePages &files, QString version);

    [[nodiscard]] ScriptOutcome run(const ScriptSpec &spec, const ParameterList &parameters);

private:
    DocumentModel &m_model;
    FilePages &m_files;
    QString m_version;
};

} // namespace standin
