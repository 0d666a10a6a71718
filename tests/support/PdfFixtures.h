#pragma once

// A small PDF writer for tests: pages of given sizes, each with a black square in its
// top-left corner so that rendering can be told from blank paper. The page tree's root claims
// claimedPages pages, or as many as it holds when that is negative.

#include <QByteArray>
#include <QList>
#include <QSizeF>

#include <algorithm>

namespace pdffixtures {

inline QByteArray number(double value)
{
    return QByteArray::number(value, 'f', 3);
}

inline QByteArray pdf(const QList<QSizeF> &pages, qsizetype claimedPages = -1)
{
    QList<QByteArray> objects;
    QByteArray kids;
    const int firstPage = 3;
    for (int i = 0; i < pages.size(); ++i)
        kids += QByteArray::number(firstPage + 2 * i) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " +
                   QByteArray::number(claimedPages < 0 ? pages.size() : claimedPages) + " >>";
    for (int i = 0; i < pages.size(); ++i) {
        const QSizeF size = pages[i];
        const double side = std::min(size.width(), size.height()) / 4;
        const QByteArray content = "0 g 0 " + number(size.height() - side) + " " + number(side) +
                                   " " + number(side) + " re f";
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(size.width()) + " " +
                       number(size.height()) + "] /Contents " +
                       QByteArray::number(firstPage + 2 * i + 1) + " 0 R >>";
        objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                       "\nendstream";
    }
    QByteArray file = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << file.size();
        file += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = file.size();
    file += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        file += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    file += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
            " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return file;
}

} // namespace pdffixtures
