// The 33 control events of the main window, connected in this order once every control
// holds its start value, so that no start value runs a handler.
#include "mainwindow/Window1.h"

#include "mainwindow/Canvas.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1RadioButton1.h"
#include "widgets/TextField.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace windows {

// Each handler receives its own control by reference through its lambda, and each connection has
// this window as its context, so no handler runs once the window is destroyed. A second call would
// connect the signals again and run most handlers twice per event.
void Window1::connectControlEvents()
{
    // The size fields take keys through a handler rather than a signal, so the handler's answer
    // can go back to the field.
    m_x->setKeyDownHandler([this](const QString &key) { return x_KeyDown(*m_x, key); });
    // Leaving the field commits the typed expression just as Enter does.
    connect(m_x, &TextField::lostFocus, this, [this] { x_LostFocus(*m_x); });
    m_y->setKeyDownHandler([this](const QString &key) { return y_KeyDown(*m_y, key); });
    connect(m_y, &TextField::lostFocus, this, [this] { y_LostFocus(*m_y); });
    // currentIndexChanged is emitted for changes made in code as well as by the operator, which is
    // why the wiring must come after the start values are set.
    connect(m_PopupMenu1, &QComboBox::currentIndexChanged, this,
            [this] { PopupMenu1_Change(*m_PopupMenu1); });
    connect(m_PushButton1, &QPushButton::clicked, this,
            [this] { PushButton1_Action(*m_PushButton1); });
    // clicked is emitted for the operator's clicks, not for setChecked, so radio states set in
    // code later do not run these handlers.
    connect(m_on, &QRadioButton::clicked, this, [this] { on_Action(*m_on); });
    connect(m_off, &QRadioButton::clicked, this, [this] { off_Action(*m_off); });
    connect(m_nuri, &TextField::textChanged, this, [this] { nuri_TextChange(*m_nuri); });
    connect(m_tanp, &QRadioButton::clicked, this, [this] { tanp_Action(*m_tanp); });
    connect(m_mi, &QRadioButton::clicked, this, [this] { mi_Action(*m_mi); });
    connect(m_pe, &QRadioButton::clicked, this, [this] { pe_Action(*m_pe); });
    connect(m_tyou, &QRadioButton::clicked, this, [this] { tyou_Action(*m_tyou); });
    connect(m_PopupMenu4, &QComboBox::currentIndexChanged, this,
            [this] { PopupMenu4_Change(*m_PopupMenu4); });
    connect(m_ListBox1, &PageListBox::doubleClick, this,
            [this] { ListBox1_DoubleClick(*m_ListBox1); });
    // The dropped URLs and the action value are handed on as they arrive.
    connect(m_ListBox1, &PageListBox::dropObject, this,
            [this](const QList<QUrl> &items, int action) {
                ListBox1_DropObject(*m_ListBox1, items, action);
            });
    connect(m_ListBox1, &PageListBox::opened, this, [this] { ListBox1_Open(*m_ListBox1); });
    // The change event comes from the event loop, once for a burst of changes, so that the
    // drawing it starts never runs inside the selection's own signal. Emptying the list or
    // taking rows out of it changes what is selected without a selection signal.
    m_listChange.setSingleShot(true);
    // With a zero interval, every start() before the loop runs again restarts the same timer:
    // clearing a list of ten rows, which resets the model and may also change the selection, still
    // gives one ListBox1_Change.
    m_listChange.setInterval(0);
    connect(&m_listChange, &QTimer::timeout, this, [this] { ListBox1_Change(*m_ListBox1); });
    const auto listChanged = [this] { m_listChange.start(); };
    connect(m_ListBox1, &PageListBox::itemSelectionChanged, this, listChanged);
    // These two come from the list's model, because a reset or a removal can change the selection
    // without any selection signal.
    connect(m_ListBox1->model(), &QAbstractItemModel::modelReset, this, listChanged);
    connect(m_ListBox1->model(), &QAbstractItemModel::rowsRemoved, this, listChanged);
    connect(m_PushButton2, &QPushButton::clicked, this,
            [this] { PushButton2_Action(*m_PushButton2); });
    connect(m_PushButton3, &QPushButton::clicked, this,
            [this] { PushButton3_Action(*m_PushButton3); });
    connect(m_PushButton4, &QPushButton::clicked, this,
            [this] { PushButton4_Action(*m_PushButton4); });
    connect(m_scaleX, &TextField::lostFocus, this, [this] { scaleX_LostFocus(*m_scaleX); });
    connect(m_center, &QPushButton::clicked, this, [this] { center_Action(*m_center); });
    connect(m_fit, &QPushButton::clicked, this, [this] { fit_Action(*m_fit); });
    connect(m_Pfit, &QPushButton::clicked, this, [this] { Pfit_Action(*m_Pfit); });
    // Each radio button of the group gets its own connection and captures its own pointer, so the
    // handler is told which one was clicked.
    for (Window1RadioButton1 *member : m_RadioButton1)
        connect(member, &QRadioButton::clicked, this,
                [this, member] { RadioButton1_Action(*member); });
    connect(m_PDFCropSelect, &QComboBox::currentIndexChanged, this,
            [this] { PDFCropSelect_Change(*m_PDFCropSelect); });
    connect(m_PushButton5, &QPushButton::clicked, this,
            [this] { PushButton5_Action(*m_PushButton5); });
    connect(m_PushButton6, &QPushButton::clicked, this,
            [this] { PushButton6_Action(*m_PushButton6); });
    connect(m_PushButton7, &QPushButton::clicked, this,
            [this] { PushButton7_Action(*m_PushButton7); });
    connect(m_PushButton8, &QPushButton::clicked, this,
            [this] { PushButton8_Action(*m_PushButton8); });
    connect(m_Canvas1, &Canvas::paint, this,
            [this](QPainter &graphics) { Canvas1_Paint(*m_Canvas1, graphics); });
}

} // namespace windows
