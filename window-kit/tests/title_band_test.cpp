// The title band of every titled window, read from its pixels: the title label
// and the heading stand apart, both readable on the band (contrast of at least
// 4.5:1), and the heading stops before the band's buttons. Each band is saved
// as a picture under the test's home ("title_bands/<window>.png").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <QDir>
#include <QImage>

#include "kit_fixture.h"
#include "window-kit/control_identity.h"
#include "window-kit/skin_look.h"
#include "window-kit/skinned_form.h"
#include "window-kit/tables/skin_tables.h"

namespace {

namespace look = window_kit::look;

double luminance(QColor colour) {
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(QColor a, QColor b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text pixels of one part of the band: where they stand and the strongest
// contrast any of them has with the band.
struct Ink {
    QRect box;
    double best_contrast = 1;
    void add(int x, int y, QColor colour) {
        box = box.united(QRect(x, y, 1, 1));
        best_contrast = std::max(best_contrast, contrast(colour, look::kTitleBand));
    }
};

bool on_band_button(const window_kit::WindowTable& table, int x, int y) {
    for (const window_kit::ControlRow& row : table.controls)
        if (row.kind == window_kit::ControlKind::TitleButton && QRect(row.left, row.top, row.width, row.height).contains(x, y))
            return true;
    return false;
}

int first_band_button(const window_kit::WindowTable& table) {
    int left = table.width;
    for (const window_kit::ControlRow& row : table.controls)
        if (row.kind == window_kit::ControlKind::TitleButton) left = std::min(left, row.left);
    return left;
}

TEST(TitleBand, TitleAndHeadingStandApartAndAreReadable) {
    kit_test::app();
    const std::filesystem::path pictures = std::filesystem::path(std::getenv("HOME")) / "title_bands";
    std::filesystem::create_directories(pictures);
    int bands = 0;
    for (const window_kit::WindowTable* table : window_kit::SkinWindowTables()) {
        const window_kit::ControlRow* title_row = look::BandTitleRow(table->controls);
        const bool has_heading = table->heading && *table->heading;
        if (!title_row && !has_heading) continue;  // no band text (the main window, the notice window)
        SCOPED_TRACE(table->folder);
        ++bands;

        window_kit::SkinnedForm form(*table);
        form.show();
        const QImage whole = form.grab().toImage();
        QWidget* title = title_row ? window_kit::controlByIndex(&form, title_row->name, title_row->index) : nullptr;
        if (title) title->hide();
        const QImage heading_only = form.grab().toImage();
        whole.copy(0, 0, table->width, look::kTitleBandHeight)
            .save(QString::fromStdString((pictures / (std::string(table->folder) + ".png")).string()));

        Ink label, heading;
        for (int y = 1; y < look::kTitleBandHeight; ++y)
            for (int x = 1; x < table->width - 1; ++x) {
                if (on_band_button(*table, x, y)) continue;
                const QColor with_label = whole.pixelColor(x, y), without = heading_only.pixelColor(x, y);
                if (with_label != without) label.add(x, y, with_label);
                if (without != look::kTitleBand && without != look::kBandDivider) heading.add(x, y, without);
            }

        if (title_row) {
            ASSERT_FALSE(label.box.isEmpty()) << "the title label draws nothing";
            EXPECT_GE(label.best_contrast, 4.5);
        }
        if (has_heading) {
            ASSERT_FALSE(heading.box.isEmpty()) << "the heading draws nothing";
            EXPECT_GE(heading.best_contrast, 4.5);
            EXPECT_LT(heading.box.right(), first_band_button(*table));
        }
        if (title_row && has_heading) {
            EXPECT_LT(label.box.right() + 8, heading.box.left()) << "label and heading overlap";
        }
    }
    EXPECT_GT(bands, 0);
}

}  // namespace
