// Shared by the kit's tests: one QApplication for the process, a skin tree in
// a temporary folder made the program's skin root, and small helpers to lay
// picture files into it and to tell which file a control shows.
#pragma once

#include <string>

#include <QApplication>
#include <QColor>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "window-kit/picture_control.h"

namespace kit_test {

QApplication& app();

class SkinFixture : public ::testing::Test {
protected:
    // The skin root is set here, before the members of a derived fixture (kit
    // objects take their common folder when they are made).
    SkinFixture();
    // Writes a real picture at <skin root>/<relative> ("TestForm/btOk-a.gif"); the
    // format follows the extension (GIF through giflib).
    void addPicture(const QString& relative, QSize size = {40, 20}, QColor colour = Qt::red);
    // Every fixed group picture (checkbox*.gif, radio*.gif) into common.
    void addGroupPictures();
    // The file a control shows, relative to the skin root ("TestForm\btOk-a.gif"),
    // "" while it shows its design picture.
    std::string shown(const window_kit::PictureControl* control) const;

    QTemporaryDir dir_;
    std::string root_;  // the skin root as suite text
};

// A picture control of a window design, with a small grey design picture.
window_kit::PictureControl* addControl(QWidget* form, const char* name, int index, const char* tag,
                                       QPoint pos = {10, 10});

}  // namespace kit_test
