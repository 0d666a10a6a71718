#pragma once

#include "pagelist/PageListRow.h"

namespace PDFAnalyze {

// The list that the intake fills: its row count and the adding of a whole row at its end.
class PageListSink {
public:
    virtual ~PageListSink() = default;

    [[nodiscard]] virtual int listCount() const = 0;
    virtual void addRow(const PageListRow &cells) = 0;

protected:
    PageListSink() = default;
    PageListSink(const PageListSink &) = default;
    PageListSink &operator=(const PageListSink &) = default;
};

} // namespace PDFAnalyze
