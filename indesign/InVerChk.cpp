/*
 * Checks at call time that InDesign answers a version query and is at least version 5.0, telling
 * the operator otherwise.
 */
#include "indesign/InVerChk.h"

#include "indesign/InDesignVersion.h"
#include "platform/MessageBox.h"

namespace PDFAnalyze {

void InVerChk()
{
    const platform::AppleEventReply reply =
        platform::sendAppleEvent(indesign::InDesignVersionQuery());
    if (!reply.sent) {
        platform::showMessage(QStringLiteral("InDesign CS3以降を起動して下さい。"));
        return;
    }
    // A reply without a leading number reads as 0 and also warns.
    if (indesign::versionNumber(reply.directParameterText()) < indesign::MinimumInDesignVersion)
        platform::showMessage(
            QStringLiteral("InDesign書類の扱いはInDesign CS3以降でなければなりません。"));
}

} // namespace PDFAnalyze
