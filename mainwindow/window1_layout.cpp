// The main window's settings and its 71 controls, built in creation (and tab) order.
#include "mainwindow/Window1.h"

#include "app/Menu.h"
#include "app/Pictures.h"
#include "mainwindow/Canvas.h"
#include "mainwindow/MoviePlayer.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1RadioButton1.h"
#include "widgets/ControlBuilder.h"
#include "widgets/TextField.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace windows {

namespace {

// Colour of the multi-line labels: the page count and the two information labels.
const QColor labelBlue(0, 0, 255);
// Used only for the page number label between the previous and next buttons.
const QColor pageNumberBlue(0, 1, 255);

// Captions are written as UTF-8 literals; converting them here keeps the Japanese text intact.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Builds a menu's or header's entries in the given order; an empty list gives no entries.
QStringList entries(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *entry : texts)
        list.append(QString::fromUtf8(entry));
    return list;
}

// Wrapped text starts at the top of the label whatever its height; only the horizontal alignment
// varies per label.
void makeMultiLine(QLabel &label, const QColor &colour, Qt::Alignment horizontal)
{
    label.setWordWrap(true);
    label.setAlignment(horizontal | Qt::AlignTop);
    controlsettings::setTextColour(label, colour);
}

} // namespace

void Window1::Layout()
{
    // QMainWindow takes ownership of the menu bar it is given.
    auto &bar = Menu();
    m_window->setMenuBar(&bar);
    // Only the bar's direct menus are connected, so each time one opens the info item is enabled
    // again.
    for (QMenu *menu : bar.findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        connect(menu, &QMenu::aboutToShow, this, &Window1::Event_EnableMenuItems);

    // Parented to the window and then set as its central widget, which the window owns; every
    // control below is built inside it.
    m_content = new QWidget(m_window.get());
    m_content->setObjectName(QStringLiteral("Window1Content"));
    m_window->setCentralWidget(m_content);

    // Same form as windowtitle::forVersion gives for 1.3.2.
    m_window->setWindowTitle(QStringLiteral("PDFQuorvel Ver1.32"));
    // The window is measured by its content; the height never changes and the width moves
    // only between the preview's two widths.
    m_window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The window starts at the width with the preview shown; Event_Open narrows it to
    // PreviewOffWidth.
    m_window->resize(PreviewOnWidth, WindowHeight);
    m_content->resize(PreviewOnWidth, WindowHeight);
    setWidth(PreviewOnWidth);
    // A document window with a close box only: no minimise or maximise box.
    m_window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint);
    // Centres the window on the primary screen's available area; with no primary screen the
    // position is left as it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_window->move(screen->availableGeometry().center() -
                       QPoint(PreviewOnWidth / 2, WindowHeight / 2));
}

void Window1::CreateControls()
{
    // The three steps must run in this order, as creation order is tab order.
    CreateControls0();
    CreateControls1();
    CreateControls2();
    // Qt would take every radio button inside the window for one group with the two of the
    // preview switch, so each group is made explicit.
    groupRadioButtons({m_on, m_off});
    // Groups are made after all three steps, once every member button exists; events are connected
    // last, so setting the starting checks during creation runs no handler.
    groupRadioButtons({m_tanp, m_mi, m_pe, m_tyou});
    groupRadioButtons({m_RadioButton1[0], m_RadioButton1[1]});
    connectControlEvents();
}

void Window1::groupRadioButtons(std::initializer_list<QRadioButton *> members)
{
    // Parented to the content widget, which owns and deletes the group.
    auto *group = new QButtonGroup(m_content);
    group->setExclusive(true);
    for (QRadioButton *member : members)
        group->addButton(member);
}

void Window1::CreateControls0()
{
    const ControlBuilder make(*m_content);
    QWidget &window = *m_content;

    // Rectangles are left, top, width, height, written in the content widget's coordinates even
    // for children of a group box: "on" at (290, 73) lies inside GroupBox2's span of 218–392 by
    // 55–98.
    m_GroupBox1 = make.groupBox(window, "GroupBox1", {13, 2, 380, 48}, text("ドキュメントサイズ"));
    m_x = make.textField(*m_GroupBox1, "x", {171, 23, 40, 20}, QString());
    m_y = make.textField(*m_GroupBox1, "y", {265, 23, 40, 20}, QString());
    m_StaticText19 = make.label(*m_GroupBox1, "StaticText19", {151, 27, 25, 16}, text("横："));
    m_StaticText2 = make.label(*m_GroupBox1, "StaticText2", {245, 27, 25, 16}, text("縦："));
    m_StaticText3 = make.label(*m_GroupBox1, "StaticText3", {215, 27, 25, 16}, text("mm"));
    m_StaticText4 = make.label(*m_GroupBox1, "StaticText4", {310, 27, 25, 16}, text("mm"));
    // The first entry is empty; PopupMenu1_Change finds no size preset for it and leaves the width
    // and height fields unchanged.
    m_PopupMenu1 = make.popupMenu(*m_GroupBox1, "PopupMenu1", {76, 24, 68, 20},
                                  entries({"", "名刺", "はがき", "A5", "A4", "A4ex", "A3", "A3ex",
                                           "B5", "B4", "B4ex", "B3", "B3ex"}));
    m_StaticText5 = make.label(*m_GroupBox1, "StaticText5", {23, 25, 67, 16}, text("定型サイズ"));
    // PushButton1_Action swaps the width and height fields.
    m_PushButton1 =
        make.pushButton(*m_GroupBox1, "PushButton1", {335, 22, 50, 20}, text("反転"), 12);

    m_GroupBox2 = make.groupBox(window, "GroupBox2", {218, 55, 174, 43}, text("塗足し"));
    // Bleed starts as needed, so the bleed field starts enabled; harikomi uses "0" as the bleed
    // whenever the field is disabled.
    m_on = make.radioButton(*m_GroupBox2, "on", {290, 73, 51, 20}, text("必要"), true);
    m_off = make.radioButton(*m_GroupBox2, "off", {226, 73, 51, 20}, text("不要"), false);
    // nuri_TextChange checks each change; this starting text is set before events are connected.
    m_nuri = make.textField(*m_GroupBox2, "nuri", {339, 74, 20, 18}, text("3"));
    m_StaticText7 = make.label(*m_GroupBox2, "StaticText7", {364, 77, 25, 16}, text("mm"));

    m_page = make.groupBox(window, "page", {219, 100, 174, 160}, text("頁"));
    // Single page starts checked; the disabled fields, disabled menus and hidden canvas set below
    // are its starting state, since applyArrangement changes them only when a button of this group
    // is selected.
    m_tanp = make.radioButton(*m_page, "tanp", {226, 117, 51, 20}, text("単頁"), true);
    m_mi = make.radioButton(*m_page, "mi", {284, 117, 51, 20}, text("見開"), false);
    m_pe = make.radioButton(*m_page, "pe", {340, 117, 40, 20}, text("頁組"), false);
    m_StaticText21 = make.label(*m_page, "StaticText21", {290, 142, 35, 20}, text("ノドあき"));
    m_StaticText22 = make.label(*m_page, "StaticText22", {364, 142, 21, 20}, text("mm"));
    m_nodo = make.textField(*m_page, "nodo", {329, 141, 30, 18}, text("0"));
    m_nodo->setEnabled(false);
    m_PopupMenu2 =
        make.popupMenu(*m_page, "PopupMenu2", {226, 143, 50, 20}, entries({"左綴", "右綴"}), 9);
    m_PopupMenu2->setEnabled(false);
    m_PopupMenu3 = make.popupMenu(*m_page, "PopupMenu3", {312, 169, 68, 20},
                                  entries({"なし", "中綴じ", "無線綴じ"}), 9);
    m_PopupMenu3->setEnabled(false);
    m_StaticText6 =
        make.label(*m_page, "StaticText6", {230, 168, 70, 20}, text("ブックレット機能"));
    m_tyou = make.radioButton(*m_page, "tyou", {226, 193, 50, 20}, text("丁付"), false);
    // Nine layouts; PopupMenu4_Change shows pictures::tyou(index) for indexes 0 to 8.
    m_PopupMenu4 = make.popupMenu(
        *m_page, "PopupMenu4", {226, 226, 90, 20},
        entries({"リピート", "水平展開片面", "水平展開両面", "垂直展開片面", "垂直展開両面",
                 "水平串刺片面", "水平串刺両面", "垂直串刺片面", "垂直串刺両面"}),
        9);
    m_PopupMenu4->setEnabled(false);
    // Built directly rather than by the builder; only its position comes from make.place.
    m_Canvas2 = new Canvas(m_page);
    m_Canvas2->setObjectName(QStringLiteral("Canvas2"));
    // Starts on the first layout's picture, matching the menu's first entry.
    m_Canvas2->setBackdrop(pictures::tyou0());
    make.place(*m_Canvas2, {320, 219, 65, 32});
    m_Canvas2->hide();
    // Column and row counts, enabled only for the signature arrangement.
    m_yoko = make.textField(*m_page, "yoko", {308, 192, 22, 20}, text("2"), 11);
    m_yoko->setEnabled(false);
    m_tate = make.textField(*m_page, "tate", {358, 192, 22, 20}, text("2"), 11);
    m_tate->setEnabled(false);
}

void Window1::CreateControls1()
{
    const ControlBuilder make(*m_content);
    QWidget &window = *m_content;

    m_StaticText191 = make.label(*m_page, "StaticText191", {290, 193, 25, 16}, text("横："));
    m_StaticText26 = make.label(*m_page, "StaticText26", {341, 193, 25, 16}, text("縦："));

    // The page list sits on the window itself, not in a group box.
    m_ListBox1 = new PageListBox(&window);
    make.begin(*m_ListBox1, "ListBox1", 9);
    make.place(*m_ListBox1, {13, 80, 195, 360});
    // The third column has an empty header and zero width, so it is not visible.
    m_ListBox1->setColumnCount(4);
    m_ListBox1->setHeaderLabels(entries({"登録", "ファイル名", "", "頁"}));
    m_ListBox1->setColumnWidths(QStringLiteral("30,120,0,45"));
    m_PushButton2 =
        make.pushButton(window, "PushButton2", {219, 439, 85, 21}, text("全リスト削除"));
    m_PushButton3 =
        make.pushButton(window, "PushButton3", {219, 469, 85, 21}, text("選択項目削除"));
    m_PushButton4 =
        make.pushButton(window, "PushButton4", {311, 439, 80, 50}, text("貼り込み開始"));
    // Starts at the text PageCount shows for an empty list.
    m_PageNum = make.label(window, "PageNum", {15, 449, 176, 18}, text("登録頁数：--"));
    makeMultiLine(*m_PageNum, labelBlue, Qt::AlignRight);

    m_GroupBox3 = make.groupBox(window, "GroupBox3", {220, 338, 174, 95}, text("貼込設定"));
    m_StaticText8 = make.label(*m_GroupBox3, "StaticText8", {232, 360, 27, 20}, text("倍率"));
    m_StaticText9 = make.label(*m_GroupBox3, "StaticText9", {260, 360, 10, 20}, text("X"));
    m_StaticText10 = make.label(*m_GroupBox3, "StaticText10", {303, 360, 10, 20}, text("%"));
    m_StaticText11 = make.label(*m_GroupBox3, "StaticText11", {373, 360, 10, 20}, text("%"));
    m_StaticText12 = make.label(*m_GroupBox3, "StaticText12", {330, 360, 10, 20}, text("Y"));
    // scaleX_LostFocus copies an accepted X scale into scaleY.
    m_scaleX = make.textField(*m_GroupBox3, "scaleX", {270, 360, 30, 18}, text("100"));
    m_scaleX->setAlignment(Qt::AlignRight);
    m_scaleY = make.textField(*m_GroupBox3, "scaleY", {341, 360, 30, 18}, text("100"));
    m_scaleY->setAlignment(Qt::AlignRight);
    m_StaticText13 = make.label(*m_GroupBox3, "StaticText13", {226, 385, 33, 20}, text("offset"));
    m_StaticText14 = make.label(*m_GroupBox3, "StaticText14", {260, 385, 10, 20}, text("X"));
    m_StaticText15 = make.label(*m_GroupBox3, "StaticText15", {303, 385, 21, 20}, text("mm"));
    m_StaticText17 = make.label(*m_GroupBox3, "StaticText17", {330, 385, 10, 20}, text("Y"));
    // The offset fields start disabled because centre starts down; center_Action likewise enables
    // scale and disables offset when centre is pressed.
    m_offsetX = make.textField(*m_GroupBox3, "offsetX", {270, 385, 30, 18}, text("0"));
    m_offsetX->setAlignment(Qt::AlignRight);
    m_offsetX->setEnabled(false);
    m_offsetY = make.textField(*m_GroupBox3, "offsetY", {341, 385, 30, 18}, text("0"));
    m_offsetY->setAlignment(Qt::AlignRight);
    m_offsetY->setEnabled(false);
    m_StaticText16 = make.label(*m_GroupBox3, "StaticText16", {373, 385, 21, 20}, text("mm"));
    // The only placement button down at start; fit and Pfit release it quietly when pressed.
    m_center =
        make.toggleButton(*m_GroupBox3, "center", {229, 409, 50, 18}, text("センター"), true);
    m_fit = make.toggleButton(*m_GroupBox3, "fit", {282, 409, 50, 18}, text("フィット"), false);
    m_Pfit = make.toggleButton(*m_GroupBox3, "Pfit", {335, 409, 50, 18}, text("Pフィット"), false);

    // Index 0 is ON and index 1 is OFF; each button is built with its index.
    const QRect switchPlaces[] = {{79, 55, 40, 20}, {134, 55, 61, 20}};
    const char *switchCaptions[] = {"ON", "OFF"};
    for (int index = 0; index < 2; ++index) {
        auto *member = new Window1RadioButton1(index, &window);
        make.begin(*member, "RadioButton1", 12);
        make.place(*member, switchPlaces[index]);
        member->setText(QString::fromLatin1(switchCaptions[index]));
        // OFF starts checked, matching the narrow width Event_Open sets.
        member->setChecked(index == 1);
        m_RadioButton1[std::size_t(index)] = member;
    }
    m_StaticText18 = make.label(window, "StaticText18", {13, 55, 61, 20}, text("プレビュー"), 12);

    m_GroupBox4 = make.groupBox(window, "GroupBox4", {221, 264, 174, 70}, text("PDF設定"));
    m_PDFbackground =
        make.checkBox(*m_GroupBox4, "PDFbackground", {230, 284, 78, 16}, text("背景を透明に"), 9);
}

void Window1::CreateControls2()
{
    const ControlBuilder make(*m_content);
    QWidget &window = *m_content;

    // Starts with no entries; Event_Open fills it from cropchoices for the InDesign version found.
    m_PDFCropSelect = make.popupMenu(*m_GroupBox4, "PDFCropSelect", {231, 306, 154, 20}, {});

    // Hidden at start and placed in the preview area, to the right of the settings.
    m_MoviePlayer1 = new MoviePlayer(&window);
    m_MoviePlayer1->setObjectName(QStringLiteral("MoviePlayer1"));
    make.place(*m_MoviePlayer1, {410, 20, 210, 297});
    m_MoviePlayer1->hide();

    // Both labels start empty and wrap at their width.
    m_GroupBox5 = make.groupBox(window, "GroupBox5", {410, 333, 210, 120}, text("情報"));
    m_StaticText1 = make.label(*m_GroupBox5, "StaticText1", {418, 410, 193, 37}, QString());
    makeMultiLine(*m_StaticText1, labelBlue, Qt::AlignLeft);
    m_StaticText25 = make.label(*m_GroupBox5, "StaticText25", {418, 354, 193, 44}, QString());
    makeMultiLine(*m_StaticText25, labelBlue, Qt::AlignLeft);

    m_PushButton5 =
        make.pushButton(window, "PushButton5", {14, 469, 110, 20}, text("ファイル取込み"));
    m_PushButton6 = make.pushButton(window, "PushButton6", {130, 469, 69, 20}, text("白頁追加"));
    m_PushButton7 = make.pushButton(window, "PushButton7", {418, 469, 60, 20}, text("<< 前頁"));
    m_PushButton8 = make.pushButton(window, "PushButton8", {548, 469, 60, 20}, text("次頁 >>"));
    // Sits between the previous and next buttons (418–478 and 548–608), centred in its 60 pixels.
    m_StaticText20 = make.label(window, "StaticText20", {484, 469, 60, 20}, QString(), 12);
    m_StaticText20->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    controlsettings::setTextColour(*m_StaticText20, pageNumberBlue);

    // Created last, so it is stacked above the movie player it nearly covers.
    m_Canvas1 = new Canvas(&window);
    m_Canvas1->setObjectName(QStringLiteral("Canvas1"));
    make.place(*m_Canvas1, {412, 22, 210, 297});
}

} // namespace windows
