/*
 * Checks resourcefork::findResource against resource forks built by the resourceFork fixture, both
 * well-formed and with one big-endian field overwritten. The expected status is Found with the
 * resource's bytes, Absent when the type or id is not there or the wanted resource's own data lies
 * outside the data section, and Unreadable when the header, map, type list or a reference list
 * does not fit in the fork. Positions inside the map are worked out from the fork's own header.
 */
#include "platform/ResourceFork.h"
#include "tests/support/MacFixtures.h"

#include <QTest>

using namespace macfixtures;
using resourcefork::LookupStatus;

namespace {

// Replaces exactly with.size() bytes at at, so the fork keeps its length and only one field
// changes; bytes arrives by value, so the shared fixture is left as it was.
QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray &with)
{
    bytes.replace(at, with.size(), with);
    return bytes;
}

// Reads the big-endian 32-bit map offset from header bytes 4 to 7; each byte goes through uint8_t
// first, so a byte of 0x80 or more is not sign-extended into the higher bits.
qsizetype mapOffset(const QByteArray &fork)
{
    return qsizetype((std::uint8_t(fork[4]) << 24) | (std::uint8_t(fork[5]) << 16) |
                     (std::uint8_t(fork[6]) << 8) | std::uint8_t(fork[7]));
}

const QByteArray picture256 = "the preview picture";

QByteArray typicalFork()
{
    return resourceFork({{"ICN#", {{256, "icon"}}},
                         {"PICT", {{128, "other picture"}, {256, picture256}, {-1, "negative"}}},
                         {"vers", {{1, "version"}}}});
}

} // namespace

class TestResourceFork : public QObject {
    Q_OBJECT

private slots:
    void lookup_data()
    {
        QTest::addColumn<QByteArray>("fork");
        QTest::addColumn<int>("id");
        QTest::addColumn<LookupStatus>("status");
        QTest::addColumn<QByteArray>("data");

        const QByteArray fork = typicalFork();
        const qsizetype map = mapOffset(fork);
        // The map opens with a 24-byte header and the two 16-bit list offsets, so here the type
        // list starts 28 bytes in, beginning with its count minus one.
        const qsizetype typeList = map + 28;
        // The second type entry is 'PICT'; its references follow the three type entries and the
        // one reference of 'ICN#', and 256 is the second of them.
        const qsizetype pictEntry = typeList + 2 + 8;
        // Skips the 2-byte count, three 8-byte type entries and two 12-byte references ('ICN#' 256
        // and 'PICT' 128).
        const qsizetype picture256Reference = typeList + 2 + 3 * 8 + 12 + 12;

        QTest::newRow("found") << fork << 256 << LookupStatus::Found << picture256;
        QTest::newRow("negative id") << fork << -1 << LookupStatus::Found << QByteArray("negative");
        QTest::newRow("other id") << fork << 129 << LookupStatus::Absent << QByteArray();
        QTest::newRow("no PICT type") << resourceFork({{"ICN#", {{256, "icon"}}}}) << 256
                                      << LookupStatus::Absent << QByteArray();
        QTest::newRow("empty resource") << resourceFork({{"PICT", {{256, QByteArray()}}}}) << 256
                                        << LookupStatus::Found << QByteArray();
        QTest::newRow("no types") << resourceFork({}) << 256 << LookupStatus::Absent
                                  << QByteArray();

        QTest::newRow("empty fork")
            << QByteArray() << 256 << LookupStatus::Unreadable << QByteArray();
        QTest::newRow("short header")
            << fork.first(15) << 256 << LookupStatus::Unreadable << QByteArray();
        // These overwrite single header fields (data offset at 0, map offset at 4, data length at
        // 8, map length at 12) so that a section runs past the end of the fork.
        QTest::newRow("data past the end") << patched(fork, 8, bigEndian32(0xFFFFFFF0)) << 256
                                           << LookupStatus::Unreadable << QByteArray();
        QTest::newRow("data offset past the end")
            << patched(fork, 0, bigEndian32(0xFFFFFFFF)) << 256 << LookupStatus::Unreadable
            << QByteArray();
        QTest::newRow("map past the end") << patched(fork, 4, bigEndian32(0x7FFFFFFF)) << 256
                                          << LookupStatus::Unreadable << QByteArray();
        QTest::newRow("map length past the end") << patched(fork, 12, bigEndian32(0xFFFFFFFF))
                                                 << 256 << LookupStatus::Unreadable << QByteArray();
        // 27 is one byte less than the 28 bytes of map header and list offsets.
        QTest::newRow("map too short") << patched(fork, 12, bigEndian32(27)) << 256
                                       << LookupStatus::Unreadable << QByteArray();
        QTest::newRow("cut inside the map")
            << fork.first(fork.size() - 4) << 256 << LookupStatus::Unreadable << QByteArray();
        QTest::newRow("type list past the map") << patched(fork, map + 24, bigEndian16(0xFFF0))
                                                << 256 << LookupStatus::Unreadable << QByteArray();
        QTest::newRow("type count past the map") << patched(fork, typeList, bigEndian16(0x7FFF))
                                                 << 256 << LookupStatus::Unreadable << QByteArray();
        QTest::newRow("reference count past the map")
            << patched(fork, pictEntry + 4, bigEndian16(0xFFFF)) << 256 << LookupStatus::Unreadable
            << QByteArray();
        QTest::newRow("reference list past the map")
            << patched(fork, pictEntry + 6, bigEndian16(0xFFF0)) << 256 << LookupStatus::Unreadable
            << QByteArray();
        // A broken offset or length in the wanted resource gives Absent, not Unreadable. The data
        // offset is the 3 bytes after the id, name offset and attribute byte.
        QTest::newRow("resource data offset past the data")
            << patched(fork, picture256Reference + 5, QByteArray("\xFF\xFF\xF0", 3)) << 256
            << LookupStatus::Absent << QByteArray();
        // Each resource's data is preceded by its 32-bit length.
        const qsizetype pictureLength = fork.indexOf(picture256) - 4;
        QTest::newRow("resource length past the data")
            << patched(fork, pictureLength, bigEndian32(0xFFFFFFFF)) << 256 << LookupStatus::Absent
            << QByteArray();
        QTest::newRow("resource length one too many")
            << patched(fork, pictureLength, bigEndian32(fork.size())) << 256 << LookupStatus::Absent
            << QByteArray();
    }
    void lookup()
    {
        QFETCH(QByteArray, fork);
        QFETCH(int, id);
        QFETCH(LookupStatus, status);
        QFETCH(QByteArray, data);
        // The int column is cast to the signed 16-bit id the lookup takes.
        const resourcefork::Lookup found =
            resourcefork::findResource(fork, "PICT", static_cast<std::int16_t>(id));
        QCOMPARE(found.status, status);
        QCOMPARE(found.data, data);
    }

    void repeatedTypesAreSearchedOnce()
    {
        // 65536 'PICT' entries, each announcing 65536 references that overlap the type list
        // itself, none of them 256: searching every entry would take billions of steps.
        const int types = 0x10000;
        // A count field of 0xFFFF means 65536 types. Each entry claims 65536 references starting 2
        // bytes into the type list, and the padding makes the list 2 + 65536 * 12 bytes so that
        // all of them fit inside the map.
        QByteArray typeList = bigEndian16(std::uint16_t(types - 1));
        for (int i = 0; i < types; ++i)
            typeList += QByteArray("PICT") + bigEndian16(0xFFFF) + bigEndian16(2);
        typeList += QByteArray(2 + 0x10000 * 12 - typeList.size(), '\0');
        // The map holds a zero header, type-list offset 28 and name-list offset 0. The fork header
        // places both the empty data and the map at 16, right after the header.
        const QByteArray map = QByteArray(24, '\0') + bigEndian16(28) + bigEndian16(0) + typeList;
        const QByteArray fork =
            bigEndian32(16) + bigEndian32(16) + bigEndian32(0) + bigEndian32(map.size()) + map;

        QCOMPARE(resourcefork::findResource(fork, "PICT", 256).status, LookupStatus::Absent);
    }

    void otherTypes()
    {
        const QByteArray fork = typicalFork();
        QCOMPARE(resourcefork::findResource(fork, "ICN#", 256).data, QByteArray("icon"));
        QCOMPARE(resourcefork::findResource(fork, "vers", 1).data, QByteArray("version"));
        // Type codes match byte for byte, so lowercase 'pict' is not found.
        QCOMPARE(resourcefork::findResource(fork, "pict", 256).status, LookupStatus::Absent);
    }
};

QTEST_GUILESS_MAIN(TestResourceFork)
#include "tst_resourcefork.moc"
