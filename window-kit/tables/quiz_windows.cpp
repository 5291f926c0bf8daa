// The recall quiz's windows: the set-up window (re-test records in part 1,
// today's due words in part 2) and the quiz window. The record list and the
// degree boxes are standard controls the window places over their panels; the
// rows from "lineTop" on are where the short AutoTest window ends.
#include "window-kit/tables/skin_tables.h"

#include <string_view>
#include <vector>

#include <QImage>
#include <QPainter>

#include "window-kit/skin_look.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kAutoTestRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 160, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 0, "btWinClose", 278, 5, 28, 24, "关闭"},
    {K::Label, "lbUser", 0, "", 16, 44, 280, 20, "用户： "},
    {K::Label, "lbCurBook", 0, "", 16, 66, 280, 20, "书本："},
    {K::Label, "lbPart1", 0, "", 16, 94, 286, 20, "第一部分：以前考试中不会的单词"},
    {K::Panel, "fmRecords", 0, "", 16, 118, 278, 160, ""},
    {K::Label, "lbTotalWrong", 0, "", 16, 288, 150, 22, "共 0 词"},
    {K::Button, "btFunction", 1, "btDeleteRecord", 194, 286, 100, 26, "删除记录"},
    {K::Label, "lbPart2", 0, "", 16, 336, 286, 20, "第二部分：今天该复习或该补习的单词"},
    {K::Label, "lbDegree", 0, "", 16, 364, 60, 22, "陌生度:"},
    {K::Panel, "fmMin", 0, "", 78, 362, 48, 24, ""},
    {K::Label, "lbTo", 0, "", 132, 364, 20, 22, "到"},
    {K::Panel, "fmMax", 0, "", 154, 362, 48, 24, ""},
    {K::Label, "lbTotal", 0, "", 16, 396, 150, 22, "共 0 词"},
    {K::Button, "btFunction", 2, "btSelectDate", 174, 394, 120, 26, "改变单词范围"},
    {K::Label, "lbContent", 0, "", 16, 444, 80, 22, "考试内容"},
    {K::Checkbox, "ImgCheckbox", 0, "Part1", 100, 447, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 120, 444, 76, 22, "第一部分"},
    {K::Checkbox, "ImgCheckbox", 1, "Part2", 200, 447, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 220, 444, 76, 22, "第二部分"},
    {K::Button, "btFunction", 3, "btStartTest", 60, 526, 90, 30, "开始考试"},
    {K::QuietButton, "btFunction", 4, "btEnd", 166, 526, 90, 30, "结束"},
};

constexpr ControlRow kThinkRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 160, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 0, "btWinHelp", 382, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 412, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 442, 5, 28, 24, "关闭"},
    {K::Label, "lbRound", 0, "", 16, 40, 80, 20, "第 1 轮"},
    {K::Label, "lbRemain", 0, "", 320, 40, 140, 20, "还剩 0 个单词"},
    {K::Label, "lbWord", 0, "", 16, 62, 442, 38, ""},
    {K::Label, "lbPron", 0, "", 16, 102, 442, 24, ""},
    // Two lines of a meaning at the quiz's font.
    {K::Label, "lbMean", 0, "", 16, 126, 442, 50, ""},
    {K::Button, "btFunction", 3, "btKnow", 16, 178, 92, 28, "认识(D)"},
    {K::Button, "btFunction", 4, "btDonKnow", 114, 178, 92, 28, "不认识(F)"},
    {K::QuietButton, "btFunction", 5, "btShowMean", 212, 178, 92, 28, "看解释(S)"},
    {K::QuietButton, "btFunction", 6, "btExit", 382, 178, 76, 28, "停止(E)"},
    {K::Checkbox, "ImgCheckbox", 0, "WordSound", 16, 212, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 36, 209, 80, 22, "单词发声"},
    {K::Checkbox, "ImgCheckbox", 1, "Uppercase", 126, 212, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 146, 209, 80, 22, "单词大写"},
};
}  // namespace

// 4650 x 8700 and 7110 x 3495 twips.
const WindowTable kAutoTestFormTable = {"kalvointerface", "AutoTestForm", "Zumbrevalt-Dialog", nullptr, 310, 580,
                                        kAutoTestRows};
const WindowTable kThinkFormTable = {"kalvointerface", "ThinkForm", "Zumbrevalt", nullptr, 474, 233, kThinkRows};

// The short window's background: the heading and part 1's panel, without the
// degree boxes' panels, and the grey and the white separator line.
QImage PaintAutoTestSmallBackground() {
    const WindowTable& table = kAutoTestFormTable;
    std::vector<ControlRow> rows;
    for (const ControlRow& row : table.controls)
        if (row.top < kAutoTestLineTop) rows.push_back(row);
    QImage picture(table.width, kAutoTestHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    look::PaintWindowBackground(painter, picture.size(), table.heading, rows);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawLine(8, kAutoTestLineTop, table.width - 9, kAutoTestLineTop);
    painter.setPen(Qt::white);
    painter.drawLine(8, kAutoTestLineTop + 1, table.width - 9, kAutoTestLineTop + 1);
    return picture;
}

}  // namespace window_kit
