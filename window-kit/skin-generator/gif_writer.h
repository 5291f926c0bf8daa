// Writes a picture as a GIF file with giflib (Qt reads GIF but cannot write it).
// Colours are reduced to at most 256; pixels less than half opaque become the
// transparent colour, the others are laid on `matte` first.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

bool WriteGif(const QImage& picture, const QString& path, const QColor& matte);
