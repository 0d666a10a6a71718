#pragma once

#include "imposition/LayoutTable.h"
#include "imposition/SignatureJob.h"
#include "imposition/SignatureSource.h"

namespace imposition {

// The signature run (丁付): reads the job once, has InDesign make the sheet document with one
// page per side, fills the layout table and places every occupied grid position, side after
// side, the positions of a side counting down from positions per side to 1.
//
// A refused job shows why and places nothing. A document script answering "False" stops the
// run with the table untouched. A placement answering "false" does not stop it: the run goes
// on to the last position and then answers failure.
class SignatureRun {
public:
    // table is the layout table the run fills and then places from.
    SignatureRun(const SignatureSource &source, LayoutTable &table);

    // True when the document was made and no placement failed.
    [[nodiscard]] bool run();

private:
    void tyouPlace(const SignatureJob &job);
    [[nodiscard]] bool tyouHarikomi(const SignatureJob &job, bool preCS5Scripts);

    const SignatureSource &m_source;
    LayoutTable &m_table;
};

} // namespace imposition
