/*
 * Checks the frame boxes built from the width, height and bleed texts, each with its top, left,
 * bottom and right edges as text. singlePageFrame and spreadFrame grow the page by the bleed, the
 * spread doubling the width. facingFrameBoxes gives separate boxes for left, right and lone pages.
 * frameBoxKind and frameBoxForPage choose among those boxes by page number, page count and binding
 * text.
 */
#include "placement/DocumentFrame.h"
#include "placement/FrameBoxes.h"

#include <QTest>

using placement::FrameBox;
using placement::FrameBoxKind;
using Kinds = QList<FrameBoxKind>;

namespace {

// Builds a FrameBox in top, left, bottom, right order from UTF-8 literals.
FrameBox box(const char *top, const char *left, const char *bottom, const char *right)
{
    return {QString::fromUtf8(top), QString::fromUtf8(left), QString::fromUtf8(bottom),
            QString::fromUtf8(right)};
}

void frameCase(const char *name, bool spread, const QString &width, const QString &height,
               const QString &bleed, const FrameBox &expected)
{
    QTest::newRow(name) << spread << width << height << bleed << expected;
}

} // namespace

class TestFrameBoxes : public QObject {
    Q_OBJECT

private slots:
    void documentFrame_data()
    {
        QTest::addColumn<bool>("spread");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("bleed");
        QTest::addColumn<FrameBox>("expected");

        // The bleed moves top and left to -3 and adds 3 past the far edges: 297 + 3 = 300 and 210
        // + 3 = 213.
        frameCase("single page", false, "210", "297", "3", box("-3", "-3", "300", "213"));
        // A spread is twice as wide: 420 + 3 = 423.
        frameCase("spread", true, "210", "297", "3", box("-3", "-3", "300", "423"));
        frameCase("single, bleed off", false, "210", "297", "0", box("0", "0", "297", "210"));
        frameCase("spread, bleed off", true, "210", "297", "0", box("0", "0", "297", "420"));
        // The width is read as a number, so 210.0 gives the same 213 as 210.
        frameCase("width with point", false, "210.0", "297", "3", box("-3", "-3", "300", "213"));
        frameCase("fractional bleed", false, "100", "148", "2.5",
                  box("-2.5", "-2.5", "150.5", "102.5"));
        // 91.5 doubled is 183, and 3 more gives 186; 55 + 3 = 58.
        frameCase("fractional spread", true, "91.5", "55", "3", box("-3", "-3", "58", "186"));
        // Text that is not a number counts as 0, so the right edge is the bleed alone.
        frameCase("width not a number", false, "abc", "297", "3", box("-3", "-3", "300", "3"));
        // A blank width and an empty height both count as 0, so bottom and right are just the
        // bleed.
        frameCase("blank width", true, " ", "", "3", box("-3", "-3", "3", "3"));
    }
    void documentFrame()
    {
        QFETCH(bool, spread);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, bleed);
        QFETCH(FrameBox, expected);
        const FrameBox frame = spread ? placement::spreadFrame(width, height, bleed)
                                      : placement::singlePageFrame(width, height, bleed);
        QCOMPARE(frame.top, expected.top);
        QCOMPARE(frame.left, expected.left);
        QCOMPARE(frame.bottom, expected.bottom);
        QCOMPARE(frame.right, expected.right);
    }

    void facingBoxes_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("bleed");
        QTest::addColumn<FrameBox>("left");
        QTest::addColumn<FrameBox>("right");
        QTest::addColumn<FrameBox>("lone");

        // The left page bleeds at top, left and bottom but stops at the fold (210). The right page
        // starts at the fold and reaches 423, and the lone page starts at 0 and reaches 213.
        QTest::newRow("A4, bleed 3")
            << "210"
            << "3" << box("-3", "-3", "300", "210") << box("-3", "210", "300", "423")
            << box("-3", "0", "300", "213");
        // An edge that is the width itself keeps the typed text 210.0, while computed edges are
        // written plainly.
        QTest::newRow("width as typed")
            << "210.0"
            << "3" << box("-3", "-3", "300", "210.0") << box("-3", "210.0", "300", "423")
            << box("-3", "0", "300", "213");
        QTest::newRow("bleed off") << "210"
                                   << "0" << box("0", "0", "297", "210")
                                   << box("0", "210", "297", "420") << box("0", "0", "297", "210");
    }
    void facingBoxes()
    {
        QFETCH(QString, width);
        QFETCH(QString, bleed);
        QFETCH(FrameBox, left);
        QFETCH(FrameBox, right);
        QFETCH(FrameBox, lone);
        const auto boxes = placement::facingFrameBoxes(width, QStringLiteral("297"), bleed);
        QVERIFY(boxes.leftFrameBox == left);
        QVERIFY(boxes.rightFrameBox == right);
        QVERIFY(boxes.loneFrameBox == lone);
    }

    void boxPerPage_data()
    {
        QTest::addColumn<QString>("binding");
        QTest::addColumn<Kinds>("expected");
        const auto lone = FrameBoxKind::Lone;
        const auto left = FrameBoxKind::Left;
        const auto right = FrameBoxKind::Right;

        // Left binding: page 1 stands alone, then pages alternate left and right.
        QTest::newRow("left binding, 1 page") << "0" << Kinds{lone};
        QTest::newRow("right binding, 1 page") << "1" << Kinds{left};
        QTest::newRow("left binding, 4 pages") << "0" << Kinds{lone, left, right, left};
        // Right binding: pages start on the left, and the last page of an even count stands alone.
        QTest::newRow("right binding, 4 pages") << "1" << Kinds{left, right, left, lone};
        QTest::newRow("left binding, 5 pages") << "0" << Kinds{lone, left, right, left, right};
        // With an odd count under right binding no page is lone; the last one is a left page.
        QTest::newRow("right binding, 5 pages") << "1" << Kinds{left, right, left, right, left};
        QTest::newRow("left binding, 8 pages")
            << "0" << Kinds{lone, left, right, left, right, left, right, left};
        QTest::newRow("right binding, 8 pages")
            << "1" << Kinds{left, right, left, right, left, right, left, lone};
        // Only the text "0" means left binding.
        QTest::newRow("any other text binds right") << "2" << Kinds{left, right, left, lone};
    }
    void boxPerPage()
    {
        QFETCH(QString, binding);
        QFETCH(Kinds, expected);
        const auto pages = std::int32_t(expected.size());
        const auto boxes = placement::facingFrameBoxes(QStringLiteral("210"), QStringLiteral("297"),
                                                       QStringLiteral("3"));
        for (std::int32_t page = 1; page <= pages; ++page) {
            const FrameBoxKind kind = placement::frameBoxKind(page, pages, binding);
            QCOMPARE(kind, expected.at(page - 1));
            const FrameBox &chosen = kind == FrameBoxKind::Lone   ? boxes.loneFrameBox
                                     : kind == FrameBoxKind::Left ? boxes.leftFrameBox
                                                                  : boxes.rightFrameBox;
            // frameBoxForPage must return the box that frameBoxKind names, for every page.
            QVERIFY(placement::frameBoxForPage(boxes, page, pages, binding) == chosen);
        }
    }
};

QTEST_GUILESS_MAIN(TestFrameBoxes)
#include "tst_frameboxes.moc"
