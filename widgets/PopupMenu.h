#pragma once

#include <QComboBox>

namespace windows {

// A pop-up menu whose open list is wide enough for its widest entry, however narrow the
// control itself: the list is as wide as a pop-up menu that shows that entry whole.
class PopupMenu : public QComboBox {
    Q_OBJECT

public:
    explicit PopupMenu(QWidget *parent);

    void showPopup() override;
};

} // namespace windows
