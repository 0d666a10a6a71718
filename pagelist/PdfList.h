#pragma once

class QFileInfo;

namespace PDFAnalyze {

class PageListSink;

// Adds the file to the end of the page list: one row per page of a PDF (its page count read
// from its movie's duration, its pages never read), one row for an EPS file. A file that is
// missing, unreadable or cannot be opened, and a PDF that the movie facility cannot open, are
// skipped without a message; any other file brings the message that only PDF and EPS files
// are taken. Each row is written whole. Hands control to the event loop after every page.
void pdflist(const QFileInfo &file, PageListSink &list);

} // namespace PDFAnalyze
