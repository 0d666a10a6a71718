// The signature road (丁付): the run itself lives in imposition/.
#include "mainwindow/Window1.h"

#include "imposition/SignatureRun.h"
#include "mainwindow/Window1SignatureSource.h"

namespace windows {

// The start button asks this before a signature job contacts InDesign: columns and rows must be
// whole numbers from 1 to 100, and the table they make with the page list must stay within
// its limit. Shows the reason and answers false when the job cannot run.
bool Window1::tyouGridIsValid()
{
    return imposition::acceptSignatureJob(Window1SignatureSource(*this).jobFields()).has_value();
}

bool Window1::tyouduke()
{
    const Window1SignatureSource source(*this);
    return imposition::SignatureRun(source, PlaceNum).run();
}

} // namespace windows
