#pragma once
#include <QWidget>

namespace platform {

// Tells an X11 window manager that the window can be moved, minimised and
// closed but neither resized nor maximised, so that it draws no resize handles
// and no maximise button. Qt's own hints always offer resizing. Does nothing
// on other platforms.
void offer_fixed_frame(QWidget* window);

}  // namespace platform
