#include "mainwindow/MoviePlayer.h"

namespace windows {

MoviePlayer::MoviePlayer(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace windows
