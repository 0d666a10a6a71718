#pragma once

namespace PDFAnalyze {

// Asks InDesign for its version and warns when it is not running or older than CS3. Stores
// nothing: the version the program works with comes from the versioncheck script.
void InVerChk();

} // namespace PDFAnalyze
