/*
 * Table-driven checks of the job-settings rules in jobsettings. They cover the paper-size presets
 * looked up by name and returned as width and height strings, and which controls each page
 * arrangement switches on. They also cover the accepted ranges for bleed in millimetres and for
 * scale in percent. Each data function feeds its test one row at a time, and the boundary rows use
 * std::nextafter to sit one double away from each limit.
 */
#include "mainwindow/JobSettings.h"

#include <QTest>

#include <cmath>
#include <limits>

// QTest keeps row data in QVariant, so the enum must be declared as a metatype before it can be a
// column.
Q_DECLARE_METATYPE(jobsettings::PageArrangement)

using jobsettings::PageArrangement;

class TestJobSettings : public QObject {
    Q_OBJECT

private slots:
    void sizePresets_data();
    void sizePresets();
    void sizePresetsMatchWholeNames_data();
    void sizePresetsMatchWholeNames();
    void arrangementControls_data();
    void arrangementControls();
    void bleed_data();
    void bleed();
    void scale_data();
    void scale();
};

void TestJobSettings::sizePresets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    // Japanese preset names are matched like the Latin ones, and both sizes are compared as
    // strings, not numbers.
    QTest::newRow("business card") << QStringLiteral("名刺") << "55"
                                   << "91";
    QTest::newRow("postcard") << QStringLiteral("はがき") << "100"
                              << "148";
    QTest::newRow("A5") << "A5"
                        << "148"
                        << "210";
    QTest::newRow("A4") << "A4"
                        << "210"
                        << "297";
    QTest::newRow("A4ex") << "A4ex"
                          << "240"
                          << "330";
    QTest::newRow("A3") << "A3"
                        << "297"
                        << "420";
    QTest::newRow("A3ex") << "A3ex"
                          << "330"
                          << "450";
    // 182 × 257 is the JIS B5 size; the ISO B5 size would fail this row.
    QTest::newRow("B5 is JIS, not ISO") << "B5"
                                        << "182"
                                        << "257";
    QTest::newRow("B4") << "B4"
                        << "257"
                        << "364";
    QTest::newRow("B4ex") << "B4ex"
                          << "290"
                          << "400";
    QTest::newRow("B3") << "B3"
                        << "364"
                        << "515";
    QTest::newRow("B3ex") << "B3ex"
                          << "400"
                          << "550";
}

void TestJobSettings::sizePresets()
{
    QFETCH(QString, name);
    QFETCH(QString, width);
    QFETCH(QString, height);
    const auto size = jobsettings::sizePreset(name);
    QVERIFY(size.has_value());
    QCOMPARE(size->width, width);
    QCOMPARE(size->height, height);
}

void TestJobSettings::sizePresetsMatchWholeNames_data()
{
    QTest::addColumn<QString>("name");
    // A lookup must match a whole name exactly and with the same case, so these near misses all
    // give no preset.
    QTest::newRow("empty entry") << QString();
    QTest::newRow("lower case") << "a4";
    QTest::newRow("trailing space") << "A4 ";
    QTest::newRow("prefix") << "A";
    QTest::newRow("ISO name") << "ISO B5";
}

void TestJobSettings::sizePresetsMatchWholeNames()
{
    QFETCH(QString, name);
    QVERIFY(!jobsettings::sizePreset(name).has_value());
}

void TestJobSettings::arrangementControls_data()
{
    QTest::addColumn<PageArrangement>("arrangement");
    QTest::addColumn<QList<bool>>("expected"); // nodo yoko tate menu2 menu3 menu4 canvas2
    QTest::newRow("single page") << PageArrangement::SinglePage
                                 << QList<bool>{false, false, false, false, false, false, false};
    QTest::newRow("spread") << PageArrangement::Spread
                            << QList<bool>{false, false, false, true, false, false, false};
    QTest::newRow("facing pages") << PageArrangement::FacingPages
                                  << QList<bool>{true, false, false, true, true, false, false};
    // Only signature imposition turns on yoko, tate, PopupMenu4 and Canvas2, and only facing pages
    // turns on nodo.
    QTest::newRow("signature") << PageArrangement::SignatureImposition
                               << QList<bool>{false, true, true, false, false, true, true};
}

void TestJobSettings::arrangementControls()
{
    QFETCH(PageArrangement, arrangement);
    QFETCH(QList<bool>, expected);
    const auto uses = jobsettings::arrangementControls(arrangement);
    // The fields go into the list in the order given by the comment on the expected column;
    // reordering either side breaks every row.
    const QList<bool> actual{uses.nodo,       uses.yoko,       uses.tate,   uses.PopupMenu2,
                             uses.PopupMenu3, uses.PopupMenu4, uses.Canvas2};
    QCOMPARE(actual, expected);
}

void TestJobSettings::bleed_data()
{
    QTest::addColumn<double>("millimetres");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1 exactly") << 1.0 << true;
    // std::nextafter(1.0, 0.0) is the largest double below 1, so this row and the one above pin
    // the lower limit at exactly 1, inclusive.
    QTest::newRow("just below 1") << std::nextafter(1.0, 0.0) << false;
    QTest::newRow("0.9") << 0.9 << false;
    QTest::newRow("0") << 0.0 << false;
    QTest::newRow("negative") << -3.0 << false;
    QTest::newRow("3") << 3.0 << true;
    // Bleed has no upper limit, so infinity passes, while NaN fails because every comparison with
    // NaN is false.
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << true;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
}

void TestJobSettings::bleed()
{
    QFETCH(double, millimetres);
    QFETCH(bool, accepted);
    QCOMPARE(jobsettings::bleedAccepted(millimetres), accepted);
}

void TestJobSettings::scale_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("9") << 9.0 << false;
    // Together with the rows for 9 and 1001, these rows show that both limits are exclusive: just
    // above 9 and just below 1001 pass, while 9 and 1001 themselves fail.
    QTest::newRow("just above 9") << std::nextafter(9.0, 10.0) << true;
    QTest::newRow("9.5") << 9.5 << true;
    QTest::newRow("10") << 10.0 << true;
    QTest::newRow("100") << 100.0 << true;
    QTest::newRow("1000") << 1000.0 << true;
    QTest::newRow("1000.5") << 1000.5 << true;
    QTest::newRow("just below 1001") << std::nextafter(1001.0, 0.0) << true;
    QTest::newRow("1001") << 1001.0 << false;
    QTest::newRow("0") << 0.0 << false;
    QTest::newRow("negative") << -100.0 << false;
    // NaN fails the range test like every other out-of-range value.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
}

void TestJobSettings::scale()
{
    QFETCH(double, percent);
    QFETCH(bool, accepted);
    QCOMPARE(jobsettings::scaleAccepted(percent), accepted);
}

QTEST_GUILESS_MAIN(TestJobSettings)
#include "tst_jobsettings.moc"
