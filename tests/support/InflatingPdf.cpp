/*
 * Builds a one-page PDF 1.5 file whose catalog and page tree sit in a Flate-compressed object
 * stream padded with spaces, so it is small on disk but large once inflated. deflated feeds zlib
 * the objects and then space-filled chunks until the uncompressed total reaches inflatedBytes.
 * make wraps the result as object 1 and indexes every object with a binary cross-reference stream
 * built row by row by xrefRow.
 */
#include "tests/support/InflatingPdf.h"

#include "tests/support/MacFixtures.h"

#include <zlib.h>

#include <algorithm>

namespace inflatingpdf {

namespace {

// The objects, then blanks up to inflatedBytes: nothing reads the blanks but the inflater.
QByteArray deflated(const QByteArray &objects, qint64 inflatedBytes)
{
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        return {};
    // One mebibyte of spaces, reused for every chunk, so memory stays bounded however large
    // inflatedBytes is.
    const QByteArray blanks(1 << 20, ' ');
    QByteArray output;
    char buffer[1 << 16];
    // Feeds one input to deflate and drains it through the 64 KiB buffer; a completely filled
    // buffer means more output may be waiting, so it loops until a pass leaves room.
    const auto pump = [&](const QByteArray &input, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        stream.avail_in = uInt(input.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            output.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    pump(objects, Z_NO_FLUSH);
    // Counts down what remains after the objects: 2.5 MiB inflated with about 100 object bytes
    // gives chunks of 1 MiB, 1 MiB and the rest. No blanks are added when inflatedBytes does not
    // exceed the objects.
    for (qint64 left = inflatedBytes - objects.size(); left > 0; left -= blanks.size())
        pump(blanks.first(qsizetype(std::min<qint64>(left, blanks.size()))), Z_NO_FLUSH);
    // Z_FINISH with empty input flushes what deflate still holds and ends the compressed stream.
    pump(QByteArray(), Z_FINISH);
    deflateEnd(&stream);
    return output;
}

// One row in the /W [1 4 2] layout: a type byte, a 4-byte big-endian second field and a 2-byte
// big-endian third field.
QByteArray xrefRow(int type, quint32 field2, quint16 field3)
{
    QByteArray row(1, char(type));
    macfixtures::appendBigEndian(row, field2, 4);
    macfixtures::appendBigEndian(row, field3, 2);
    return row;
}

} // namespace

QByteArray make(qint64 inflatedBytes)
{
    // Objects 2 (catalog) and 3 (page tree) in stream 1; the page, 4, and the cross-reference
    // stream, 5, outside it.
    const QByteArray catalog = "<< /Type /Catalog /Pages 3 0 R >>\n";
    const QByteArray pages = "<< /Type /Pages /Kids [4 0 R] /Count 1 >>\n";
    // The object stream's header of number and offset pairs, offsets counted from /First: the
    // catalog at 0 and the page tree just past the catalog's bytes.
    const QByteArray index = "2 0 3 " + QByteArray::number(catalog.size()) + " ";
    const QByteArray packed = deflated(index + catalog + pages, inflatedBytes);
    // Empty when zlib could not be set up.
    if (packed.isEmpty())
        return {};
    QByteArray file = "%PDF-1.5\n";
    const qsizetype streamAt = file.size();
    file += "1 0 obj\n<< /Type /ObjStm /N 2 /First " + QByteArray::number(index.size()) +
            " /Filter /FlateDecode /Length " + QByteArray::number(packed.size()) + " >>\nstream\n" +
            packed + "\nendstream\nendobj\n";
    const qsizetype pageAt = file.size();
    file += "4 0 obj\n<< /Type /Page /Parent 3 0 R /MediaBox [0 0 100 200] >>\nendobj\n";
    const qsizetype xrefAt = file.size();
    // Rows for objects 0 to 5: type 0 is the free head, type 1 gives a byte offset in the file,
    // and type 2 gives the containing stream 1 and the index in it, 0 for the catalog and 1 for
    // the page tree.
    const QByteArray rows = xrefRow(0, 0, 65535) + xrefRow(1, quint32(streamAt), 0) +
                            xrefRow(2, 1, 0) + xrefRow(2, 1, 1) + xrefRow(1, quint32(pageAt), 0) +
                            xrefRow(1, quint32(xrefAt), 0);
    file += "5 0 obj\n<< /Type /XRef /Size 6 /W [1 4 2] /Root 2 0 R /Length " +
            QByteArray::number(rows.size()) + " >>\nstream\n" + rows +
            "\nendstream\nendobj\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return file;
}

} // namespace inflatingpdf
