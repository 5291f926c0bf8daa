// The desktop strip's windows: the pictures of the strip's own frame, its
// book and notebook choosers, the options,
// degree, speed and colour dialogs and the word preview. Lists, drop-down
// lists and the scroll bar are standard controls the windows place over the
// panels of the same name.
#include "window-kit/tables/skin_tables.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace window_kit {

namespace {
using K = ControlKind;
// Each row names a control by array name and Index, so the two lbTotal labels are separate
// controls: 0 stands before the number in pnTotal and 1 after it, which reads as one sentence with
// the count in the middle. The empty captions of fmClass and fmBook are panels that only frame a
// place.
constexpr ControlRow kSelectorBookRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "Label2", 0, "", 24, 42, 300, 26, "请选一本书"},
    {K::Panel, "fmClass", 0, "", 20, 74, 212, 250, ""},
    {K::Panel, "fmBook", 0, "", 244, 74, 236, 250, ""},
    {K::Label, "lbTotal", 0, "", 248, 334, 56, 24, "本书有"},
    {K::Label, "pnTotal", 0, "", 306, 334, 40, 24, "0"},
    {K::Label, "lbTotal", 1, "", 348, 334, 30, 24, "词"},
    {K::Button, "btFunction", 0, "btOk", 292, 370, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 392, 370, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 466, 4, 28, 24, "关闭"},
};

// Check boxes: the picture 16 x 16, its label beside it.
#define STRIP_CHECK(index, tag, x, y, width, caption)                  \
    {K::Checkbox, "ImgCheckbox", index, tag, x, (y) + 4, 16, 16, ""}, \
    {K::Label, "lbCheckbox", index, "", (x) + 22, y, width, 24, caption}
// The group has to be a string literal, because the compiler joins it to the prefix: "Pos" gives
// the arrays ImgRadioPos and lbRadioPos. One use makes two rows, and Index alone ties them
// together, since the label's Tag stays empty. The picture sits 4 pixels lower to centre its 16
// pixels on the label's 24: Pos 1 at 28, 188 puts the picture at 28, 192 and the label at 50, 188.
#define STRIP_OPTION(group, index, tag, x, y, width, caption)          \
    {K::Option, "ImgRadio" group, index, tag, x, (y) + 4, 16, 16, ""}, \
    {K::Label, "lbRadio" group, index, "", (x) + 22, y, width, 24, caption}

// The rows follow the layout, not the Index: the sound boxes 9 and 11 to 13 come before box 0, and
// no row takes 5. Code that looks for a box must therefore use its Tag or Index and not its place
// in this table. StartMode and Pos both count from 0 because they are separate arrays. Both
// columns of panels end at 332 (272 + 60 and 64 + 268), just above the buttons at 340.
constexpr ControlRow kSettingRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 120, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 478, 5, 28, 24, "关闭"},
    {K::Label, "lbSection", 0, "", 20, 42, 200, 22, "启动内容"},
    {K::Panel, "fmStartMode", 0, "", 16, 64, 234, 62, ""},
    STRIP_OPTION("StartMode", 0, "ByGroup", 28, 72, 200, "按分组选择学习内容"),
    STRIP_OPTION("StartMode", 1, "ByDate", 28, 98, 200, "按遗忘曲线选择学习内容"),
    {K::Label, "lbSection", 2, "", 20, 134, 200, 22, "排列位置"},
    {K::Panel, "fmPos", 0, "", 16, 156, 234, 86, ""},
    STRIP_OPTION("Pos", 0, "ScreenTop", 28, 162, 200, "屏幕顶部"),
    STRIP_OPTION("Pos", 1, "ScreenBottom", 28, 188, 200, "屏幕底部"),
    STRIP_OPTION("Pos", 2, "Floating", 28, 214, 200, "浮动位置"),
    {K::Label, "lbSection", 3, "", 20, 250, 200, 22, "声音设置"},
    {K::Panel, "fmSound", 0, "", 16, 272, 234, 60, ""},
    STRIP_CHECK(9, "WordSound", 28, 278, 84, "单词发声"),
    STRIP_CHECK(11, "SpellSound", 136, 278, 84, "拼读单词"),
    STRIP_CHECK(12, "SentenceSound", 28, 304, 84, "例句发声"),
    STRIP_CHECK(13, "MeanSound", 136, 304, 84, "解释发声"),
    {K::Label, "lbSection", 1, "", 266, 42, 200, 22, "显示方式"},
    {K::Panel, "fmShow", 0, "", 262, 64, 234, 268, ""},
    STRIP_CHECK(0, "ckUppercase", 274, 70, 190, "单词大写"),
    STRIP_CHECK(1, "ckMeanDelay", 274, 94, 190, "词义缓出"),
    STRIP_CHECK(2, "ckDispDegree", 274, 118, 190, "显示陌生度"),
    STRIP_CHECK(4, "ckDispSentence", 274, 142, 190, "显示例句"),
    STRIP_CHECK(6, "ckMeanBefore", 274, 166, 190, "解释在音标前面"),
    STRIP_CHECK(7, "ckTwoLines", 274, 190, 190, "解释音标不同行"),
    STRIP_CHECK(8, "ckDegreeMore", 274, 214, 190, "陌生度高的出现次数多"),
    STRIP_CHECK(10, "ckTopmost", 274, 238, 190, "总在最前面"),
    // Hidden by the window: the progress figures are not the learner's to switch.
    STRIP_CHECK(3, "ckDispProgress", 274, 262, 190, "显示进度"),
    {K::Button, "btFunction", 0, "btOk", 320, 340, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 412, 340, 84, 30, "取消"},
};

// The two panels and the label between them form one line, "from, to". The panels are 26 high for
// the drop-down lists laid over them, and the rows give no values or limits for the degrees.
constexpr ControlRow kOvDegreeRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 120, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 352, 5, 28, 24, "关闭"},
    {K::Label, "Label1", 0, "", 24, 48, 340, 24, "要浏览的单词的陌生度范围："},
    {K::Panel, "cbMin", 0, "", 48, 82, 64, 26, ""},
    {K::Label, "Label2", 0, "", 124, 83, 30, 24, "到"},
    {K::Panel, "cbMax", 0, "", 156, 82, 64, 26, ""},
    {K::Button, "btFunction", 0, "btOk", 190, 124, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 284, 124, 84, 30, "取消"},
};

// The caption of lbSpeed is fixed start text saying 2 seconds a word. Nothing in the table ties it
// to the scroll bar over hsSpeed.
constexpr ControlRow kSpeedRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 120, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 352, 5, 28, 24, "关闭"},
    {K::Label, "lbSpeed", 0, "", 24, 48, 340, 24, "每个单词停留2秒"},
    {K::Panel, "hsSpeed", 0, "", 24, 84, 338, 22, ""},
    {K::Button, "btFunction", 0, "btOk", 190, 124, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 284, 124, 84, 30, "取消"},
};

// Both panels run from 16 to 264, which leaves 16 pixels on either side of the 280 wide window,
// and btCancel ends on the same line (180 + 84).
constexpr ControlRow kColorRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 120, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 246, 5, 28, 24, "关闭"},
    {K::Panel, "ColorList", 0, "", 16, 46, 248, 282, ""},
    {K::Panel, "lbSample", 0, "", 16, 338, 248, 40, ""},
    {K::Button, "btFunction", 0, "btOk", 84, 390, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 180, 390, 84, 30, "取消"},
};

// lbRange has no caption here but keeps 40 pixels free for its text. The hint beside the hand is
// 36 high to hold more than one line, and its leading spaces are the paragraph's indent. It ends
// at 380, so a longer text would need the buttons at 384 moved down.
constexpr ControlRow kPreviewRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 120, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 406, 5, 28, 24, "关闭"},
    {K::Panel, "lsPreview", 0, "", 16, 46, 408, 250, ""},
    {K::Label, "lbRange", 0, "", 16, 302, 408, 40, ""},
    {K::Label, "imgHint", 0, "", 18, 344, 24, 24, "☞"},
    {K::Label, "lbHint", 0, "", 44, 344, 380, 36,
     "    您可以在列表框中选一个单词，然后点确定按钮就能从该单词开始继续浏览"},
    {K::Button, "btFunction", 0, "btOk", 244, 384, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 340, 384, 84, 30, "取消"},
};

// The list panel and btCancel share the right edge at 344 (16 + 328 and 260 + 84); a change of
// width has to move both.
constexpr ControlRow kSelectorNotebookRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 120, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 326, 5, 28, 24, "关闭"},
    {K::Label, "Label2", 0, "", 20, 42, 300, 24, "请选择要学习的笔记本："},
    {K::Panel, "lsvNotebook", 0, "", 16, 70, 328, 318, ""},
    {K::Button, "btFunction", 0, "btOk", 164, 398, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 260, 398, 84, 30, "取消"},
};
#undef STRIP_CHECK
#undef STRIP_OPTION
}  // namespace

// The heading is null because lbTitle already carries the title as a label. The span takes its
// length from the array, so a new row needs no count, and the array is static, so the span stays
// valid for the whole run.
const WindowTable kSelectorBookFormTable = {"kalvointerface", "CSelectorBookForm", "Orvenda7.0-Dialog", nullptr, 500,
                                            416, kSelectorBookRows};
// 7680 x 5685, 5790 x 2475 (degree and speed) and 4200 x 6495 twips.
const WindowTable kSettingFormTable = {"kalvointerface", "SettingForm", "Orvenda7.0-Dialog", "选项设置", 512, 379,
                                       kSettingRows};
// At 15 twips a pixel 5790 x 2475 becomes 386 x 165.
const WindowTable kOvDegreeFormTable = {"kalvointerface", "OvDegreeForm", "Orvenda7.0-Dialog", "陌生度范围选择", 386,
                                        165, kOvDegreeRows};
// The size equals that of the degree window, which is why both tables can use the same positions
// for the title, close button, OK and Cancel.
const WindowTable kSpeedFormTable = {"kalvointerface", "SpeedForm", "Orvenda7.0-Dialog", "速度设定", 386, 165,
                                     kSpeedRows};
// The 433 pixels of height are 6495 / 15; the buttons end at 420.
const WindowTable kColorFormTable = {"kalvointerface", "ColorForm", "Orvenda7.0-Dialog", "颜色搭配", 280, 433,
                                     kColorRows};
// The folder name is what the window passes to InitInterface, so it has to change in both places
// at once.
const WindowTable kPreviewFormTable = {"kalvointerface", "PreviewForm", "Orvenda7.0-Dialog", "单词预览", 440, 424,
                                       kPreviewRows};
// Like the book chooser, this window gives no heading and shows its title through lbTitle.
const WindowTable kSelectorNotebookFormTable = {"kalvointerface", "CSelectorNotebookForm", "Orvenda7.0-Dialog",
                                                nullptr, 360, 440, kSelectorNotebookRows};

namespace {

// The frame: a light band edged in blue; the title is a blue disc with the
// program's mark, its surround transparent, so that the band shows through it
// and the white beside the band is cut away by the floating strip's shape. The body's visible bottom edge lies 9 pixels into the bottom pictures.
const QColor kFrameLine(0x3A, 0x7B, 0xC8);
// Fills the opaque pictures before any line is drawn, so neighbouring pieces meet without a
// visible seam.
const QColor kFrameBody(0xDC, 0xEB, 0xFA);
// A row number counted from 0: rows 0 to 8 are the 9 body pixels, and in a picture 23 high rows 9
// to 22 are the white surround.
constexpr int kBottomEdge = 8;

// The single source of names and sizes. A name added here without a branch in
// PaintStripFramePicture comes out as a plain body-coloured rectangle. ImgBack and ImgRight share
// the height 131 so that they fit side by side.
constexpr StripFramePicture kStripFrame[] = {
    {"ImgTitle", 47, 47},      {"ImgSmallTitle", 32, 32}, {"ImgBack", 1610, 131},
    {"ImgBottom", 1610, 23},   {"ImgNoTitleBottom", 1610, 23}, {"ImgFlatBottom", 1610, 11},
    {"ImgRight", 10, 131},     {"ImgUpRight", 22, 19},    {"ImgRightBottom", 19, 20},
};

// Draws the round title mark. Painting text needs a running QGuiApplication, so this cannot be
// called before one exists.
QImage Disc(int size, int points) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this fill the corners around the disc would
    // show garbage instead of being transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFrameLine);
    // The inset of 1 pixel leaves room for the smoothed edge: size 47 gives a disc 45 across.
    painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // Text is drawn with the pen, which was switched off above to keep the disc without an
    // outline.
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(points);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("Ov"));
    return image;
}

}  // namespace

// The span points at a static array, so callers may keep it; each name in it is accepted by
// PaintStripFramePicture.
std::span<const StripFramePicture> StripFramePictures() { return kStripFrame; }

// Returns a null image for a name that is not in the table, so a caller can tell with isNull().
QImage PaintStripFramePicture(std::string_view name) {
    const StripFramePicture* picture = nullptr;
    for (const StripFramePicture& p : kStripFrame)
        if (name == p.name) picture = &p;
    if (!picture) return {};
    // The discs leave early because they need an alpha channel, which the RGB32 image below does
    // not have. The width serves as the size since both pictures are square.
    if (name == "ImgTitle") return Disc(picture->width, 13);
    if (name == "ImgSmallTitle") return Disc(picture->width, 9);
    QImage image(picture->width, picture->height, QImage::Format_RGB32);
    image.fill(kFrameBody);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = picture->width, h = picture->height;
    // Sets its own pen on every call, so no branch depends on the pen an earlier step left. End
    // points are included, hence w - 1: the top line of ImgBack runs from 0 to 1609.
    auto line = [&](int x1, int y1, int x2, int y2) {
        painter.setPen(QPen(kFrameLine, 1));
        painter.drawLine(x1, y1, x2, y2);
    };
    // Only the top and left edges belong here; the right edge comes from ImgRight and the lower
    // one from a bottom picture.
    if (name == "ImgBack") {
        line(0, 0, w - 1, 0);
        line(0, 0, 0, h - 1);
    } else if (name == "ImgBottom" || name == "ImgNoTitleBottom") {
        // The body ends at the edge; below it the white surround.
        painter.fillRect(0, kBottomEdge + 1, w, h - kBottomEdge - 1, Qt::white);
        // ImgBottom has a rounded left corner, so its line starts at 4 and its left side stops at
        // 4; ImgNoTitleBottom runs both lines into a square corner.
        line(name == "ImgBottom" ? 4 : 0, kBottomEdge, w - 1, kBottomEdge);
        line(0, 0, 0, name == "ImgBottom" ? kBottomEdge - 4 : kBottomEdge);
        if (name == "ImgBottom") {
            painter.setPen(QPen(kFrameLine, 1));
            // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. From
            // 180 degrees over 90 the arc goes from 0, 4 to 4, 8, exactly where the two lines end.
            painter.drawArc(QRectF(0, kBottomEdge - 8, 8, 8), 180 * 16, 90 * 16);
        }
    } else if (name == "ImgFlatBottom") {
        line(0, h - 1, w - 1, h - 1);
    } else if (name == "ImgRight") {
        line(w - 1, 0, w - 1, h - 1);
    } else if (name == "ImgUpRight" || name == "ImgRightBottom") {
        // A rounded corner on white.
        image.fill(Qt::white);
        const bool top = name == "ImgUpRight";
        // The rectangle is about twice the picture's size and hangs out of it, so that just one of
        // its corners falls inside. ImgUpRight, 22 x 19, gets -22, 0, 43 x 37 with its right edge
        // at 21; ImgRightBottom, 19 x 20, gets -19, -20, 37 x 39 with its edges at 18 and 19.
        const QRectF round(-w, top ? 0 : -h, 2 * w - 1, 2 * h - 1);
        painter.setPen(QPen(kFrameLine, 1));
        // The brush colours the inside of the corner, while the white fill stays outside the
        // curve.
        painter.setBrush(kFrameBody);
        painter.drawRoundedRect(round, 6, 6);
    }
    return image;
}

}  // namespace window_kit
