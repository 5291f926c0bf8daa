// GIF output through giflib: one image, a global colour map, optional transparency.
#include "gif_writer.h"

#include <gif_lib.h>

#include <vector>

#include <QFile>
#include <QPainter>

// Two copies of the picture are kept: `flat`, laid on the matte, supplies the colours, and `argb`
// keeps the alpha that later decides which pixels turn transparent.
bool WriteGif(const QImage& picture, const QString& path, const QColor& matte) {
    if (picture.isNull()) return false;
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QImage flat(argb.size(), QImage::Format_RGB32);
    flat.fill(matte);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, argb);
    }
    QImage indexed = flat.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QList<QRgb> colours = indexed.colorTable();
    // One more entry, kept free for the transparent pixels.
    const int transparent = static_cast<int>(colours.size());
    // The added entry gets the index `transparent`: a table of 200 colours puts it at 200. A table
    // that already has 256 grows to 257 here, and the picture is refused before any file is
    // opened.
    colours.append(qRgb(matte.red(), matte.green(), matte.blue()));
    if (colours.size() > 256) return false;
    // A GIF colour map holds a power of two of entries, so 5 colours need 3 bits and a map of 8,
    // the spare ones filled with black.
    int bits = 1;
    while ((1 << bits) < colours.size()) ++bits;

    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif) return false;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    // From here on a failure only clears `ok`, so control still reaches the lines that free the
    // map and close the file.
    bool ok = map != nullptr;
    for (int i = 0; ok && i < (1 << bits); ++i) {
        QRgb c = i < colours.size() ? colours[i] : qRgb(0, 0, 0);
        map->Colors[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                          static_cast<GifByteType>(qBlue(c))};
    }
    const int width = indexed.width();
    const int height = indexed.height();
    EGifSetGifVersion(gif, true);  // GIF89a: the transparency extension needs it
    ok = ok && EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_OK;
    // Graphic control extension: the transparent colour.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // The block goes out before the image descriptor because it applies to the image that follows
    // it.
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(width);
    for (int y = 0; ok && y < height; ++y) {
        const uchar* row = indexed.constScanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = qAlpha(argb.pixel(x, y)) < 128 ? transparent : row[x];
        ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
    }
    if (map) GifFreeMapObject(map);
    // The close stands on the left of && so that it runs even after an earlier failure.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok;
}
