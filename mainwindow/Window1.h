#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFileInfo;
class QGroupBox;
class QLabel;
class QMainWindow;
class QPainter;
class QPushButton;
class QRadioButton;
class QWidget;

namespace windows {

class Canvas;
class MoviePlayer;
class PageListBox;
class TextField;
class Window1RadioButton1;

// The main window and the one job it holds: the page list, every job-setting control, the
// preview panel and four job properties. It owns its Qt window rather than being one, so
// that the control accessors x() and y() hide nothing of QWidget.
class Window1 : public QObject {
    Q_OBJECT

public:
    static constexpr int PreviewOffWidth = 405;
    static constexpr int PreviewOnWidth = 640;
    static constexpr int WindowHeight = 500;

    // Builds the window: Layout, CreateControls and AddMenuHandlers. open() finishes it.
    Window1();
    ~Window1() override;
    Window1(const Window1 &) = delete;
    Window1 &operator=(const Window1 &) = delete;

    // The list's open event, the window's Open event, then the window is shown.
    void open();

    // The window itself, measured by its content area (the menu bar lies above it). The width
    // stays between PreviewOffWidth and PreviewOnWidth.
    [[nodiscard]] QMainWindow &qtWindow() const { return *m_window; }
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    void setWidth(int width);
    void setHeight(int height);
    [[nodiscard]] QString title() const;
    void setTitle(const QString &title);

    // Construction steps.
    void Layout();
    void CreateControls();
    void CreateControls0();
    void CreateControls1();
    void CreateControls2();

    // Control accessors, in creation order.
    [[nodiscard]] QGroupBox &GroupBox1() const { return *m_GroupBox1; }
    [[nodiscard]] TextField &x() const { return *m_x; }
    [[nodiscard]] TextField &y() const { return *m_y; }
    [[nodiscard]] QLabel &StaticText19() const { return *m_StaticText19; }
    [[nodiscard]] QLabel &StaticText2() const { return *m_StaticText2; }
    [[nodiscard]] QLabel &StaticText3() const { return *m_StaticText3; }
    [[nodiscard]] QLabel &StaticText4() const { return *m_StaticText4; }
    [[nodiscard]] QComboBox &PopupMenu1() const { return *m_PopupMenu1; }
    [[nodiscard]] QLabel &StaticText5() const { return *m_StaticText5; }
    [[nodiscard]] QPushButton &PushButton1() const { return *m_PushButton1; }
    [[nodiscard]] QGroupBox &GroupBox2() const { return *m_GroupBox2; }
    [[nodiscard]] QRadioButton &on() const { return *m_on; }
    [[nodiscard]] QRadioButton &off() const { return *m_off; }
    [[nodiscard]] TextField &nuri() const { return *m_nuri; }
    [[nodiscard]] QLabel &StaticText7() const { return *m_StaticText7; }
    [[nodiscard]] QGroupBox &page() const { return *m_page; }
    [[nodiscard]] QRadioButton &tanp() const { return *m_tanp; }
    [[nodiscard]] QRadioButton &mi() const { return *m_mi; }
    [[nodiscard]] QRadioButton &pe() const { return *m_pe; }
    [[nodiscard]] QLabel &StaticText21() const { return *m_StaticText21; }
    [[nodiscard]] QLabel &StaticText22() const { return *m_StaticText22; }
    [[nodiscard]] TextField &nodo() const { return *m_nodo; }
    [[nodiscard]] QComboBox &PopupMenu2() const { return *m_PopupMenu2; }
    [[nodiscard]] QComboBox &PopupMenu3() const { return *m_PopupMenu3; }
    [[nodiscard]] QLabel &StaticText6() const { return *m_StaticText6; }
    [[nodiscard]] QRadioButton &tyou() const { return *m_tyou; }
    [[nodiscard]] QComboBox &PopupMenu4() const { return *m_PopupMenu4; }
    [[nodiscard]] Canvas &Canvas2() const { return *m_Canvas2; }
    [[nodiscard]] TextField &yoko() const { return *m_yoko; }
    [[nodiscard]] TextField &tate() const { return *m_tate; }
    [[nodiscard]] QLabel &StaticText191() const { return *m_StaticText191; }
    [[nodiscard]] QLabel &StaticText26() const { return *m_StaticText26; }
    [[nodiscard]] PageListBox &ListBox1() const { return *m_ListBox1; }
    [[nodiscard]] QPushButton &PushButton2() const { return *m_PushButton2; }
    [[nodiscard]] QPushButton &PushButton3() const { return *m_PushButton3; }
    [[nodiscard]] QPushButton &PushButton4() const { return *m_PushButton4; }
    [[nodiscard]] QLabel &PageNum() const { return *m_PageNum; }
    [[nodiscard]] QGroupBox &GroupBox3() const { return *m_GroupBox3; }
    [[nodiscard]] QLabel &StaticText8() const { return *m_StaticText8; }
    [[nodiscard]] QLabel &StaticText9() const { return *m_StaticText9; }
    [[nodiscard]] QLabel &StaticText10() const { return *m_StaticText10; }
    [[nodiscard]] QLabel &StaticText11() const { return *m_StaticText11; }
    [[nodiscard]] QLabel &StaticText12() const { return *m_StaticText12; }
    [[nodiscard]] TextField &scaleX() const { return *m_scaleX; }
    [[nodiscard]] TextField &scaleY() const { return *m_scaleY; }
    [[nodiscard]] QLabel &StaticText13() const { return *m_StaticText13; }
    [[nodiscard]] QLabel &StaticText14() const { return *m_StaticText14; }
    [[nodiscard]] QLabel &StaticText15() const { return *m_StaticText15; }
    [[nodiscard]] QLabel &StaticText17() const { return *m_StaticText17; }
    [[nodiscard]] TextField &offsetX() const { return *m_offsetX; }
    [[nodiscard]] TextField &offsetY() const { return *m_offsetY; }
    [[nodiscard]] QLabel &StaticText16() const { return *m_StaticText16; }
    [[nodiscard]] QPushButton &center() const { return *m_center; }
    [[nodiscard]] QPushButton &fit() const { return *m_fit; }
    [[nodiscard]] QPushButton &Pfit() const { return *m_Pfit; }
    // Member 0 "ON" or 1 "OFF"; any other index throws std::out_of_range.
    [[nodiscard]] Window1RadioButton1 &RadioButton1(int index) const
    {
        return *m_RadioButton1.at(std::size_t(index));
    }
    [[nodiscard]] QLabel &StaticText18() const { return *m_StaticText18; }
    [[nodiscard]] QGroupBox &GroupBox4() const { return *m_GroupBox4; }
    [[nodiscard]] QCheckBox &PDFbackground() const { return *m_PDFbackground; }
    [[nodiscard]] QComboBox &PDFCropSelect() const { return *m_PDFCropSelect; }
    [[nodiscard]] MoviePlayer &MoviePlayer1() const { return *m_MoviePlayer1; }
    [[nodiscard]] QGroupBox &GroupBox5() const { return *m_GroupBox5; }
    [[nodiscard]] QLabel &StaticText1() const { return *m_StaticText1; }
    [[nodiscard]] QLabel &StaticText25() const { return *m_StaticText25; }
    [[nodiscard]] QPushButton &PushButton5() const { return *m_PushButton5; }
    [[nodiscard]] QPushButton &PushButton6() const { return *m_PushButton6; }
    [[nodiscard]] QPushButton &PushButton7() const { return *m_PushButton7; }
    [[nodiscard]] QPushButton &PushButton8() const { return *m_PushButton8; }
    [[nodiscard]] QLabel &StaticText20() const { return *m_StaticText20; }
    [[nodiscard]] Canvas &Canvas1() const { return *m_Canvas1; }

    // Control event handlers; each gets the control that raised the event first.
    [[nodiscard]] bool x_KeyDown(TextField &field, const QString &key);
    void x_LostFocus(TextField &field);
    [[nodiscard]] bool y_KeyDown(TextField &field, const QString &key);
    void y_LostFocus(TextField &field);
    void PopupMenu1_Change(QComboBox &menu);
    void PushButton1_Action(QPushButton &button);
    void on_Action(QRadioButton &button);
    void off_Action(QRadioButton &button);
    void nuri_TextChange(TextField &field);
    void tanp_Action(QRadioButton &button);
    void mi_Action(QRadioButton &button);
    void pe_Action(QRadioButton &button);
    void tyou_Action(QRadioButton &button);
    void PopupMenu4_Change(QComboBox &menu);
    void ListBox1_DoubleClick(PageListBox &list);
    void ListBox1_DropObject(PageListBox &list, const QList<QUrl> &items, std::int32_t action);
    void ListBox1_Open(PageListBox &list);
    void ListBox1_Change(PageListBox &list);
    void PushButton2_Action(QPushButton &button);
    void PushButton3_Action(QPushButton &button);
    void PushButton4_Action(QPushButton &button);
    void scaleX_LostFocus(TextField &field);
    void center_Action(QPushButton &button);
    void fit_Action(QPushButton &button);
    void Pfit_Action(QPushButton &button);
    void RadioButton1_Action(Window1RadioButton1 &button);
    void PDFCropSelect_Change(QComboBox &menu);
    void PushButton5_Action(QPushButton &button);
    void PushButton6_Action(QPushButton &button);
    void PushButton7_Action(QPushButton &button);
    void PushButton8_Action(QPushButton &button);
    void Canvas1_Paint(Canvas &canvas, QPainter &graphics);

    // The menu item "info" of the window's menu bar.
    [[nodiscard]] QAction *info() const;

    // Window events.
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    void Event_Close();
    void Event_Open();

    // Menu handlers; each answers whether it handled the item.
    bool _info_Action();
    bool _upchk_Action();

    // Work operations.
    void startJob();
    void EPSfix();
    void takeInputHeldDuringJob();
    [[nodiscard]] bool harikomi();
    void preview();
    bool shintyoku(std::int32_t done, std::int32_t total);
    [[nodiscard]] bool pageHarikomi();
    [[nodiscard]] QString PagePDFview(const QFileInfo &file);
    void ResizeMovie(std::int32_t width, std::int32_t height);
    void PageCount();
    // Lowers each entry number by the count of the removed numbers (ascending) below it.
    void Derenum(const std::vector<std::int32_t> &removedNumbers);
    [[nodiscard]] QString epsView(const QFileInfo &file);
    [[nodiscard]] QString fieldcalc(const QString &text);
    [[nodiscard]] bool pageHarikomiCS5();
    [[nodiscard]] bool tyouduke();
    [[nodiscard]] bool tyouGridIsValid();
    [[nodiscard]] QString UpdateCheck(const QString &app_id, const QString &ver,
                                      const QString &regi);

    // The InDesign version answered by the versioncheck script, stored as it came.
    QString IDver;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The placement mode: 0 centre, 1 fit, 2 proportional fit, 3 free.
    std::int32_t harikomisettei = 0;
    // The index of the chosen crop box, as decimal digits.
    QString PDFCrop;
    // The layout table of the signature imposition.
    std::vector<std::int32_t> PlaceNum = std::vector<std::int32_t>(1);

private:
    friend struct Window1TestAccess;
    friend class Window1PlacementSource;
    friend class Window1SignatureSource;

    void resizeContent(int width, int height);
    void listBusyChanged(bool busy);
    void groupRadioButtons(std::initializer_list<QRadioButton *> members);
    void connectControlEvents();

    std::unique_ptr<QMainWindow> m_window;
    QWidget *m_content = nullptr;
    // The preview follows the list from the event loop: a burst of selection changes, a held
    // key say, asks for one drawing, of the row selected when it starts.
    QTimer m_listChange;
    // A close request came while work held the list: the program quits when it is free.
    bool m_quitWhenListFree = false;

    QGroupBox *m_GroupBox1 = nullptr;
    TextField *m_x = nullptr;
    TextField *m_y = nullptr;
    QLabel *m_StaticText19 = nullptr;
    QLabel *m_StaticText2 = nullptr;
    QLabel *m_StaticText3 = nullptr;
    QLabel *m_StaticText4 = nullptr;
    QComboBox *m_PopupMenu1 = nullptr;
    QLabel *m_StaticText5 = nullptr;
    QPushButton *m_PushButton1 = nullptr;
    QGroupBox *m_GroupBox2 = nullptr;
    QRadioButton *m_on = nullptr;
    QRadioButton *m_off = nullptr;
    TextField *m_nuri = nullptr;
    QLabel *m_StaticText7 = nullptr;
    QGroupBox *m_page = nullptr;
    QRadioButton *m_tanp = nullptr;
    QRadioButton *m_mi = nullptr;
    QRadioButton *m_pe = nullptr;
    QLabel *m_StaticText21 = nullptr;
    QLabel *m_StaticText22 = nullptr;
    TextField *m_nodo = nullptr;
    QComboBox *m_PopupMenu2 = nullptr;
    QComboBox *m_PopupMenu3 = nullptr;
    QLabel *m_StaticText6 = nullptr;
    QRadioButton *m_tyou = nullptr;
    QComboBox *m_PopupMenu4 = nullptr;
    Canvas *m_Canvas2 = nullptr;
    TextField *m_yoko = nullptr;
    TextField *m_tate = nullptr;
    QLabel *m_StaticText191 = nullptr;
    QLabel *m_StaticText26 = nullptr;
    PageListBox *m_ListBox1 = nullptr;
    QPushButton *m_PushButton2 = nullptr;
    QPushButton *m_PushButton3 = nullptr;
    QPushButton *m_PushButton4 = nullptr;
    QLabel *m_PageNum = nullptr;
    QGroupBox *m_GroupBox3 = nullptr;
    QLabel *m_StaticText8 = nullptr;
    QLabel *m_StaticText9 = nullptr;
    QLabel *m_StaticText10 = nullptr;
    QLabel *m_StaticText11 = nullptr;
    QLabel *m_StaticText12 = nullptr;
    TextField *m_scaleX = nullptr;
    TextField *m_scaleY = nullptr;
    QLabel *m_StaticText13 = nullptr;
    QLabel *m_StaticText14 = nullptr;
    QLabel *m_StaticText15 = nullptr;
    QLabel *m_StaticText17 = nullptr;
    TextField *m_offsetX = nullptr;
    TextField *m_offsetY = nullptr;
    QLabel *m_StaticText16 = nullptr;
    QPushButton *m_center = nullptr;
    QPushButton *m_fit = nullptr;
    QPushButton *m_Pfit = nullptr;
    std::array<Window1RadioButton1 *, 2> m_RadioButton1{};
    QLabel *m_StaticText18 = nullptr;
    QGroupBox *m_GroupBox4 = nullptr;
    QCheckBox *m_PDFbackground = nullptr;
    QComboBox *m_PDFCropSelect = nullptr;
    MoviePlayer *m_MoviePlayer1 = nullptr;
    QGroupBox *m_GroupBox5 = nullptr;
    QLabel *m_StaticText1 = nullptr;
    QLabel *m_StaticText25 = nullptr;
    QPushButton *m_PushButton5 = nullptr;
    QPushButton *m_PushButton6 = nullptr;
    QPushButton *m_PushButton7 = nullptr;
    QPushButton *m_PushButton8 = nullptr;
    QLabel *m_StaticText20 = nullptr;
    Canvas *m_Canvas1 = nullptr;
};

// Releases the main window; the next Window1() call makes a new one.
void releaseWindow1();
[[nodiscard]] bool window1Exists();

} // namespace windows

// The single main window: the first call makes it (built, opened and shown), every later call
// returns the same one.
[[nodiscard]] windows::Window1 &Window1();
