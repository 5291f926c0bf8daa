// Window shapes: a window takes the shape of the pixels of its picture that
// differ from a transparent colour (an outline traced down its left edge and up
// its right edge, any number of rows), and rectangles are added to or cut from
// its shape.
#pragma once

#include <QRegion>

#include "common/api.h"
#include "platform/ui/canvas.h"

class QImage;
class QWidget;

namespace brambix {

// The shape of a picture: the polygon through the first differing pixel of each
// row from the left (top to bottom) and from the right (bottom to top, one pixel
// further right), filled alternately. Empty when every pixel is the colour.
BRAMBIX_API QRegion shape_region(const QImage& picture, platform::Colour transparent);

// Shapes the window from its rendered client area; 1, or -1 (leaving the shape
// as it was) for a null window or a picture without any differing pixel. The
// first argument has no effect.
BRAMBIX_API int vcMakeNoRegularWin(int ignored, QWidget* window, platform::Colour transparent);
// The window becomes rectangular again.
BRAMBIX_API void vcRestoreWinRgn(QWidget* window);
// The shape becomes the union of the current one (none: empty) and the rectangle.
BRAMBIX_API void vcAddRectRgn(QWidget* window, int left, int top, int right, int bottom);
// The shape becomes the current one (none: the whole window) less the rectangle.
BRAMBIX_API void vcSubstractRectRgn(QWidget* window, int left, int top, int right, int bottom);

}  // namespace brambix
