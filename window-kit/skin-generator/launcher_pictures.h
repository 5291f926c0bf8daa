// The tray launcher's pictures: its 16 x 16 icon "trv16.ico" and a picture of
// every top-level menu item in each of its states, written into
// <output>/HalcyrnInterface.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

bool WriteLauncherPictures(const QString& output);
// A rounded square in `band` with `mark` drawn on it in white, `size` pixels
// square: the look of the suite's program pictures and icons.
QImage PaintMarkPicture(const QString& mark, const QColor& band, int size);
// The launcher's picture, `size` pixels square (its icon at 16).
QImage PaintLauncherPicture(int size);
