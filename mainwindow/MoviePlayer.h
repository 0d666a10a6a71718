#pragma once

#include <QFrame>

namespace windows {

// The bordered area in which the preview shows a PDF page as a still movie frame: no
// controller, no automatic play, no resizing of its own.
class MoviePlayer : public QFrame {
    Q_OBJECT

public:
    explicit MoviePlayer(QWidget *parent);
};

} // namespace windows
