/*
 * Exercises the settings controls of the main window: the page size presets and the swap button,
 * the bleed field's check, the arrangement radio buttons and what they enable, the layout diagram,
 * the scale check, the three placement buttons and the crop box menu. init creates a
 * MessageRecorder, whose texts collect every message the window shows, then gets the window from
 * its accessor. cleanup releases that window, so the next init gets it anew. Most tests compare
 * messages->texts with the expected message texts. Window1TestAccess reads internal values such as
 * the placement state and the crop index.
 */
#include "app/Pictures.h"
#include "mainwindow/Canvas.h"
#include "mainwindow/Window1.h"
#include "platform/MessageBox.h"
#include "tests/support/OpeningWorkFakes.h"
#include "tests/support/Recorders.h"
#include "tests/support/Window1TestAccess.h"
#include "widgets/TextField.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

using windows::Window1TestAccess;

// The message shown when the bleed field refuses its text.
const QString bleedMessage = QString::fromUtf8("塗足しは1mm以上にして下さい。");
// Both gaps are ideographic spaces, not ASCII ones.
const QString scaleMessage =
    QString::fromUtf8("値は\u300010%から\u30001000%の間で指定して下さい。");

// Notes each message together with the text a field holds while the message is shown.
class SnapshotMessageBox final : public platform::MessageBox {
public:
    SnapshotMessageBox(const QLineEdit &field, QStringList &texts, QStringList &fieldTexts)
        : m_field(field), m_texts(texts), m_fieldTexts(fieldTexts)
    {
    }
    // The field is read at the moment the message appears. A test can thus tell that the field
    // still held the refused text and was reset only afterwards.
    void show(const QString &text) override
    {
        m_texts.append(text);
        m_fieldTexts.append(m_field.text());
    }

private:
    // The field and the lists belong to the calling test, which removes the box with
    // setMessageBox(nullptr) before its lists go out of scope.
    const QLineEdit &m_field;
    QStringList &m_texts;
    QStringList &m_fieldTexts;
};

// A radio button reacts to a click on its indicator, whatever the width of its caption.
void clickRadio(QRadioButton &button)
{
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
}

void selectAll(QWidget &field)
{
    // Ctrl+A selects the whole text, so the keys typed next replace it.
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
}

} // namespace

class TestSettingsPanel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void presets_data();
    void presets();
    void emptyPresetChangesNothing();
    void swap();
    void swapOfEmptyWidth();

    void bleedOffAndOnKeepsText();
    void bleedTyped_data();
    void bleedTyped();
    void bleedPasted_data();
    void bleedPasted();
    void bleedByCode_data();
    void bleedByCode();
    void bleedCheckedWhileDisabled();
    void bleedMessageComesBeforeReset();

    void arrangement_data();
    void arrangement();
    void arrangementIgnoresUnselectedButton();
    void bookletKindSurvivesArrangementChange();
    void diagramFollowsLayout();
    void diagramIgnoresIndexOutOfRange();

    void scaleCheck_data();
    void scaleCheck();
    void scaleMessageComesBeforeReset();
    void scalePassThroughCopiesAgain();

    void placementMode_data();
    void placementMode();
    void fitReleasedWhileCenterDown();

    void cropBox();

private:
    // Borrowed from the Window1 accessor, not owned; it is set to null after releaseWindow1.
    windows::Window1 *window = nullptr;
    std::unique_ptr<MessageRecorder> messages;
};

void TestSettingsPanel::init()
{
    // Created before the window, so messages shown while the window opens are caught too; texts is
    // cleared afterwards so only the test's own messages count.
    messages = std::make_unique<MessageRecorder>();
    // The window is opened by its accessor; its probe of InDesign says it is not running.
    prepareQuietOpeningWork();
    window = &Window1();
    messages->texts.clear();
    window->qtWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window->qtWindow()));
}

void TestSettingsPanel::cleanup()
{
    windows::releaseWindow1();
    window = nullptr;
    messages.reset();
}

// Each preset name with the width and height, in mm, that it should put into x and y.
void TestSettingsPanel::presets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::newRow("business card") << QString::fromUtf8("名刺") << "55"
                                   << "91";
    QTest::newRow("postcard") << QString::fromUtf8("はがき") << "100"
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
    QTest::newRow("B5") << "B5"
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

void TestSettingsPanel::presets()
{
    QFETCH(QString, name);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QComboBox &menu = window->PopupMenu1();
    const int index = menu.findText(name);
    // Index 0 is the empty preset, so any named preset must be found above it.
    QVERIFY(index > 0);
    menu.setCurrentIndex(index);
    QCOMPARE(window->x().text(), width);
    QCOMPARE(window->y().text(), height);
    QCOMPARE(menu.currentText(), name);
}

// Choosing the empty preset leaves both fields as typed, and a later preset still applies in full.
void TestSettingsPanel::emptyPresetChangesNothing()
{
    QComboBox &menu = window->PopupMenu1();
    menu.setCurrentIndex(menu.findText(QStringLiteral("A4")));
    window->x().setText(QStringLiteral("211"));
    menu.setCurrentIndex(0);
    QCOMPARE(window->x().text(), QStringLiteral("211"));
    QCOMPARE(window->y().text(), QStringLiteral("297"));
    menu.setCurrentIndex(menu.findText(QStringLiteral("B5")));
    QCOMPARE(window->x().text(), QStringLiteral("182"));
    QCOMPARE(window->y().text(), QStringLiteral("257"));
}

void TestSettingsPanel::swap()
{
    window->PopupMenu1().setCurrentIndex(window->PopupMenu1().findText(QStringLiteral("A4")));
    window->y().setText(QStringLiteral("297+6"));
    QTest::mouseClick(&window->PushButton1(), Qt::LeftButton);
    // The texts change places as they stand, without being evaluated.
    QCOMPARE(window->x().text(), QStringLiteral("297+6"));
    QCOMPARE(window->y().text(), QStringLiteral("210"));
    // The preset menu keeps showing A4 after the swap, even though the fields no longer match it.
    QCOMPARE(window->PopupMenu1().currentText(), QStringLiteral("A4"));
    QTest::mouseClick(&window->PushButton1(), Qt::LeftButton);
    QCOMPARE(window->x().text(), QStringLiteral("210"));
    QCOMPARE(window->y().text(), QStringLiteral("297+6"));
}

// An empty width swaps like any other text: y becomes empty.
void TestSettingsPanel::swapOfEmptyWidth()
{
    window->y().setText(QStringLiteral("297"));
    QTest::mouseClick(&window->PushButton1(), Qt::LeftButton);
    QCOMPARE(window->x().text(), QStringLiteral("297"));
    QCOMPARE(window->y().text(), QString());
}

// Turning bleed off disables the field without clearing it, and turning it on again finds the same
// text. No message appears either way.
void TestSettingsPanel::bleedOffAndOnKeepsText()
{
    window->nuri().setText(QStringLiteral("5"));
    clickRadio(window->off());
    QVERIFY(window->off().isChecked());
    QVERIFY(!window->nuri().isEnabled());
    QCOMPARE(window->nuri().text(), QStringLiteral("5"));
    clickRadio(window->on());
    QVERIFY(window->nuri().isEnabled());
    QCOMPARE(window->nuri().text(), QStringLiteral("5"));
    QVERIFY(messages->texts.isEmpty());
}

// Each row types over the selected text. A refused text brings one message and resets the field to
// 3; a backspace erases everything, leaving an empty field.
void TestSettingsPanel::bleedTyped_data()
{
    QTest::addColumn<QString>("typed"); // typed over the whole text; "\b" erases it
    QTest::addColumn<int>("messageCount");
    QTest::addColumn<QString>("result");
    QTest::newRow("1") << "1" << 0 << "1";
    QTest::newRow("1.5") << "1.5" << 0 << "1.5";
    QTest::newRow("12") << "12" << 0 << "12";
    QTest::newRow("0") << "0" << 1 << "3";
    // The first "0" of a fraction is refused at once; the rest is typed after the reset.
    QTest::newRow("0.9") << "0.9" << 1 << "3.9";
    QTest::newRow("erased") << "\b" << 1 << "3";
    QTest::newRow("letter") << "x" << 1 << "3";
    QTest::newRow("minus") << "-" << 1 << "3";
}

void TestSettingsPanel::bleedTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, messageCount);
    QFETCH(QString, result);
    windows::TextField &nuri = window->nuri();
    nuri.setFocus();
    selectAll(nuri);
    QTest::keyClicks(&nuri, typed);
    // QStringList(n, text) holds n copies of text, so rows with 0 expect no message at all.
    QCOMPARE(messages->texts, QStringList(messageCount, bleedMessage));
    QCOMPARE(nuri.text(), result);
}

// Pasting replaces the whole text at once, so 0.99 is checked as a whole and refused. The typed
// row "0.9" differs: there the check first sees the lone 0.
void TestSettingsPanel::bleedPasted_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("result");
    QTest::newRow("2.5") << "2.5" << false << "2.5";
    QTest::newRow("1") << "1" << false << "1";
    QTest::newRow("0.99") << "0.99" << true << "3";
    QTest::newRow("text") << "abc" << true << "3";
    QTest::newRow("negative") << "-4" << true << "3";
}

void TestSettingsPanel::bleedPasted()
{
    QFETCH(QString, pasted);
    QFETCH(bool, refused);
    QFETCH(QString, result);
    windows::TextField &nuri = window->nuri();
    QApplication::clipboard()->setText(pasted);
    nuri.setFocus();
    selectAll(nuri);
    QTest::keyClick(&nuri, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(messages->texts, refused ? QStringList{bleedMessage} : QStringList());
    QCOMPARE(nuri.text(), result);
}

// Text set from code is checked too. A unit after the number, as in "2mm", is accepted, while an
// empty text is refused.
void TestSettingsPanel::bleedByCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("1") << "1" << false;
    QTest::newRow("1.0") << "1.0" << false;
    QTest::newRow("unit after the number") << "2mm" << false;
    QTest::newRow("0.9") << "0.9" << true;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("not a number") << "abc" << true;
    QTest::newRow("negative") << "-1" << true;
}

void TestSettingsPanel::bleedByCode()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    window->nuri().setText(text);
    // The reset runs the check again, which accepts "3": one message in all.
    QCOMPARE(messages->texts, refused ? QStringList{bleedMessage} : QStringList());
    QCOMPARE(window->nuri().text(), refused ? QStringLiteral("3") : text);
}

// The check runs even while the field is disabled by bleed off, and the reset to 3 happens there
// as well.
void TestSettingsPanel::bleedCheckedWhileDisabled()
{
    clickRadio(window->off());
    window->nuri().setText(QStringLiteral("0.5"));
    QCOMPARE(messages->texts, QStringList{bleedMessage});
    QCOMPARE(window->nuri().text(), QStringLiteral("3"));
    QVERIFY(!window->nuri().isEnabled());
}

// The snapshot shows that the field still held 0.5 when the message appeared; the reset to 3 comes
// after it.
void TestSettingsPanel::bleedMessageComesBeforeReset()
{
    QStringList texts;
    QStringList fieldTexts;
    platform::setMessageBox(
        std::make_unique<SnapshotMessageBox>(window->nuri(), texts, fieldTexts));
    window->nuri().setText(QStringLiteral("0.5"));
    // Removed before the local lists it refers to go out of scope.
    platform::setMessageBox(nullptr);
    QCOMPARE(texts, QStringList{bleedMessage});
    QCOMPARE(fieldTexts, QStringList{QStringLiteral("0.5")});
    QCOMPARE(window->nuri().text(), QStringLiteral("3"));
}

namespace {

// The order here matches the rows table in arrangement_data, which is indexed by these values.
enum Arrangement { tanp, mi, pe, tyou };

// Any value other than mi, pe or tyou gives tanp.
QRadioButton &arrangementButton(const windows::Window1 &window, int arrangement)
{
    switch (arrangement) {
    case mi:
        return window.mi();
    case pe:
        return window.pe();
    case tyou:
        return window.tyou();
    default:
        return window.tanp();
    }
}

} // namespace

// The expected states depend only on the target arrangement. Starting from every arrangement shows
// that nothing carries over from the one before.
void TestSettingsPanel::arrangement_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("nodo");
    QTest::addColumn<bool>("yoko");
    QTest::addColumn<bool>("tate");
    QTest::addColumn<bool>("binding");
    QTest::addColumn<bool>("booklet");
    QTest::addColumn<bool>("layout");
    QTest::addColumn<bool>("diagramShown");

    struct Row {
        const char *name;
        bool nodo, yoko, tate, binding, booklet, layout, diagram;
    };
    // tanp enables none of the dependent controls. mi enables the binding menu, pe adds the nodo
    // field and the booklet menu, and tyou enables yoko, tate and the layout menu and shows the
    // diagram.
    const Row rows[] = {
        {"tanp", false, false, false, false, false, false, false},
        {"mi", false, false, false, true, false, false, false},
        {"pe", true, false, false, true, true, false, false},
        {"tyou", false, true, true, false, false, true, true},
    };
    // Every arrangement is reached from every other one (and from itself).
    for (int from = tanp; from <= tyou; ++from) {
        for (int to = tanp; to <= tyou; ++to) {
            const Row &row = rows[to];
            QTest::addRow("%s to %s", rows[from].name, row.name)
                << from << to << row.nodo << row.yoko << row.tate << row.binding << row.booklet
                << row.layout << row.diagram;
        }
    }
}

void TestSettingsPanel::arrangement()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, nodo);
    QFETCH(bool, yoko);
    QFETCH(bool, tate);
    QFETCH(bool, binding);
    QFETCH(bool, booklet);
    QFETCH(bool, layout);
    QFETCH(bool, diagramShown);

    // When from and to are the same, the second click lands on a checked radio button, which stays
    // checked.
    clickRadio(arrangementButton(*window, from));
    clickRadio(arrangementButton(*window, to));
    QVERIFY(arrangementButton(*window, to).isChecked());
    QCOMPARE(window->nodo().isEnabled(), nodo);
    QCOMPARE(window->yoko().isEnabled(), yoko);
    QCOMPARE(window->tate().isEnabled(), tate);
    QCOMPARE(window->PopupMenu2().isEnabled(), binding);
    QCOMPARE(window->PopupMenu3().isEnabled(), booklet);
    QCOMPARE(window->PopupMenu4().isEnabled(), layout);
    QCOMPARE(window->Canvas2().isVisible(), diagramShown);
}

void TestSettingsPanel::arrangementIgnoresUnselectedButton()
{
    clickRadio(window->mi());
    // Calls tyou's handler directly while mi is checked; nothing changes, because the button
    // passed is not checked.
    window->tyou_Action(window->tyou());
    QVERIFY(window->PopupMenu2().isEnabled());
    QVERIFY(!window->PopupMenu4().isEnabled());
    QVERIFY(window->Canvas2().isHidden());
}

// While disabled, the booklet kind menu keeps index 1 and its text. The nodo field keeps its text
// across arrangement changes.
void TestSettingsPanel::bookletKindSurvivesArrangementChange()
{
    const QString saddleStitch = QString::fromUtf8("中綴じ");
    window->nodo().setText(QStringLiteral("4"));
    clickRadio(window->pe());
    window->PopupMenu3().setCurrentIndex(1);
    clickRadio(window->tanp());
    QVERIFY(!window->PopupMenu3().isEnabled());
    QCOMPARE(window->PopupMenu3().currentText(), saddleStitch);
    QCOMPARE(window->nodo().text(), QStringLiteral("4"));
    clickRadio(window->pe());
    QVERIFY(window->PopupMenu3().isEnabled());
    QCOMPARE(window->PopupMenu3().currentIndex(), 1);
}

void TestSettingsPanel::diagramFollowsLayout()
{
    // While hidden the diagram already follows the chosen layout.
    window->PopupMenu4().setCurrentIndex(4);
    QCOMPARE(window->Canvas2().backdrop(), pictures::tyou(4));
    clickRadio(window->tyou());
    QVERIFY(window->Canvas2().isVisible());
    QCOMPARE(window->Canvas2().backdrop(), pictures::tyou(4));
    window->PopupMenu4().setCurrentIndex(8);
    QCOMPARE(window->Canvas2().backdrop(), pictures::tyou(8));
    window->PopupMenu4().setCurrentIndex(0);
    QCOMPARE(window->Canvas2().backdrop(), pictures::tyou(0));

    // Comes after the comparisons, so they are still made. The test is then skipped when the
    // pictures are missing or identical, since equal backdrops would prove nothing.
    if (pictures::tyou(4).isNull() || pictures::tyou(4) == pictures::tyou(8))
        QSKIP("the diagram pictures are not in the build's Resources folder");
}

void TestSettingsPanel::diagramIgnoresIndexOutOfRange()
{
    QImage marker(4, 4, QImage::Format_RGB32);
    marker.fill(Qt::red);
    window->Canvas2().setBackdrop(marker);
    // Index -1 means no item, and it leaves the red marker on the canvas; a valid index then sets
    // the matching diagram.
    window->PopupMenu4().setCurrentIndex(-1);
    QCOMPARE(window->Canvas2().backdrop(), marker);
    window->PopupMenu4().setCurrentIndex(2);
    QCOMPARE(window->Canvas2().backdrop(), pictures::tyou(2));
}

// 10 and 1000 are accepted, as are 9.5, 1000.5 and a trailing %. 9, 1001, 0, letters and an erased
// field are refused.
void TestSettingsPanel::scaleCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("10") << "10" << true;
    QTest::newRow("1000") << "1000" << true;
    QTest::newRow("9.5") << "9.5" << true;
    QTest::newRow("1000.5") << "1000.5" << true;
    QTest::newRow("with a unit") << "50%" << true;
    QTest::newRow("9") << "9" << false;
    QTest::newRow("1001") << "1001" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("not a number") << "abc" << false;
    QTest::newRow("erased") << "\b" << false;
}

void TestSettingsPanel::scaleCheck()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    windows::TextField &scaleX = window->scaleX();
    // scaleY is set to 77 first. An accepted value is copied into it, while a refused one leaves
    // 77 and resets scaleX to 100.
    window->scaleY().setText(QStringLiteral("77"));
    scaleX.setFocus();
    selectAll(scaleX);
    QTest::keyClicks(&scaleX, typed);
    QVERIFY(messages->texts.isEmpty()); // nothing is checked while typing
    const QString text = scaleX.text();
    // Tab moves the focus away, which is when the check runs.
    QTest::keyClick(&scaleX, Qt::Key_Tab);
    QVERIFY(!scaleX.hasFocus());
    if (accepted) {
        QVERIFY(messages->texts.isEmpty());
        QCOMPARE(scaleX.text(), text);
        QCOMPARE(window->scaleY().text(), text);
    } else {
        QCOMPARE(messages->texts, QStringList{scaleMessage});
        QCOMPARE(scaleX.text(), QStringLiteral("100"));
        QCOMPARE(window->scaleY().text(), QStringLiteral("77"));
    }
}

void TestSettingsPanel::scaleMessageComesBeforeReset()
{
    QStringList texts;
    QStringList fieldTexts;
    platform::setMessageBox(
        std::make_unique<SnapshotMessageBox>(window->scaleX(), texts, fieldTexts));
    // Moving the focus from scaleX to x runs the check. The snapshot shows that 5 was still in the
    // field when the message appeared.
    window->scaleX().setText(QStringLiteral("5"));
    window->scaleX().setFocus();
    window->x().setFocus();
    platform::setMessageBox(nullptr);
    QCOMPARE(texts, QStringList{scaleMessage});
    QCOMPARE(fieldTexts, QStringList{QStringLiteral("5")});
    QCOMPARE(window->scaleX().text(), QStringLiteral("100"));
}

void TestSettingsPanel::scalePassThroughCopiesAgain()
{
    // Leaving scaleX with its untouched 100 still copies that value into scaleY, over the 55.
    window->scaleY().setText(QStringLiteral("55"));
    window->scaleX().setFocus();
    QVERIFY(window->scaleX().hasFocus());
    window->x().setFocus();
    QCOMPARE(window->scaleY().text(), QStringLiteral("100"));
    QVERIFY(messages->texts.isEmpty());
}

namespace {

// Compared as ints with harikomisettei, so this order must match the window's own state numbers.
enum PlacementState { PlaceCenter, PlaceFit, PlacePfit, PlaceFree };

} // namespace

void TestSettingsPanel::placementMode_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("state");
    const auto row = [](const char *name, const QStringList &clicks, PlacementState state) {
        QTest::newRow(name) << clicks << int(state);
    };
    // Clicking the checked button releases it to Free, and clicking center from Free returns to
    // Center. Of fit and Pfit, the one clicked last wins.
    row("start", {}, PlaceCenter);
    row("fit", {"fit"}, PlaceFit);
    row("Pfit", {"Pfit"}, PlacePfit);
    row("center released", {"center"}, PlaceFree);
    row("center again", {"center", "center"}, PlaceCenter);
    row("fit released", {"fit", "fit"}, PlaceFree);
    row("fit, fit, center", {"fit", "fit", "center"}, PlaceCenter);
    row("Pfit released", {"Pfit", "Pfit"}, PlaceFree);
    row("fit then Pfit", {"fit", "Pfit"}, PlacePfit);
    row("Pfit then fit", {"Pfit", "fit"}, PlaceFit);
    row("fit then center", {"fit", "center"}, PlaceCenter);
    row("Pfit then center", {"Pfit", "center"}, PlaceCenter);
    row("free then fit", {"center", "fit"}, PlaceFit);
    row("free then Pfit", {"center", "Pfit"}, PlacePfit);
    row("free, fit, fit", {"center", "fit", "fit"}, PlaceFree);
    row("fit, Pfit, Pfit", {"fit", "Pfit", "Pfit"}, PlaceFree);
    row("fit, Pfit, fit, center", {"fit", "Pfit", "fit", "center"}, PlaceCenter);
}

void TestSettingsPanel::placementMode()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, state);

    for (const QString &name : clicks) {
        // Buttons are found by object name, so each click string must match a widget's objectName.
        auto *button = window->qtWindow().findChild<QPushButton *>(name);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QCOMPARE(window->center().isChecked(), state == PlaceCenter);
    QCOMPARE(window->fit().isChecked(), state == PlaceFit);
    QCOMPARE(window->Pfit().isChecked(), state == PlacePfit);
    QCOMPARE(Window1TestAccess::harikomisettei(*window), state);
    // The scale fields are enabled only in Center and Free; the offset fields only in Free.
    const bool scaleEnabled = state == PlaceCenter || state == PlaceFree;
    QCOMPARE(window->scaleX().isEnabled(), scaleEnabled);
    QCOMPARE(window->scaleY().isEnabled(), scaleEnabled);
    QCOMPARE(window->offsetX().isEnabled(), state == PlaceFree);
    QCOMPARE(window->offsetY().isEnabled(), state == PlaceFree);
}

void TestSettingsPanel::fitReleasedWhileCenterDown()
{
    // Not reachable by clicks alone: centre pressed by code while fit is down.
    QTest::mouseClick(&window->fit(), Qt::LeftButton);
    window->center().setChecked(true);
    QTest::mouseClick(&window->fit(), Qt::LeftButton);
    QVERIFY(!window->fit().isChecked());
    // Releasing fit while center is down leaves the recorded state at Fit, while the fields are
    // enabled as for Center.
    QCOMPARE(Window1TestAccess::harikomisettei(*window), PlaceFit);
    QVERIFY(window->scaleX().isEnabled());
    QVERIFY(window->scaleY().isEnabled());
    QVERIFY(!window->offsetX().isEnabled());
    QVERIFY(!window->offsetY().isEnabled());
}

void TestSettingsPanel::cropBox()
{
    QComboBox &menu = window->PDFCropSelect();
    // Replaced by five items, so indices 0 to 4 exist whatever the window's own list holds.
    menu.clear();
    menu.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                   QStringLiteral("d"), QStringLiteral("e")});
    menu.setCurrentIndex(3);
    // PDFCrop holds the menu index as text, including "-1" when nothing is selected.
    QCOMPARE(Window1TestAccess::PDFCrop(*window), QStringLiteral("3"));
    menu.setCurrentIndex(0);
    QCOMPARE(Window1TestAccess::PDFCrop(*window), QStringLiteral("0"));
    menu.setCurrentIndex(-1);
    QCOMPARE(Window1TestAccess::PDFCrop(*window), QStringLiteral("-1"));
}

QTEST_MAIN(TestSettingsPanel)
#include "tst_settingspanel.moc"
