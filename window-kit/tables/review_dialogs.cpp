// The review window's tool dialogs: the word search, the page-turning panel
// along the window's right edge, the degree range panel, the progress report
// (whose pictures live in the folder "TurnPagesssForm") and the word display
// settings. Text boxes and lists are the windows' own controls, placed over the
// panels of their names.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
// The index, not the order of the rows, identifies a button: btWinClose stands first but has index
// 2, after btSearch with 0 and btCancel with 1.
constexpr ControlRow kSearchRows[] = {
    {K::TitleButton, "btFunction", 2, "btWinClose", 328, 4, 28, 24, "关闭"},
    {K::Label, "lbSearch", 0, "", 20, 44, 320, 22, "输入要查找的单词："},
    {K::Panel, "teSearch", 0, "", 20, 70, 320, 26, ""},
    {K::Label, "Label1", 0, "", 20, 102, 320, 44,
     "    您可以输入英文单词，也可以输入全部或部分中文解释，可以反复按“查找”多次查找"},
    {K::Button, "btFunction", 0, "btSearch", 148, 154, 84, 30, "查找"},
    {K::QuietButton, "btFunction", 1, "btCancel", 240, 154, 84, 30, "取消"},
};

// Option i has its top at 72 + 26 * i and its label at 68 + 26 * i, so option 7 is at 254 and its
// label at 250. The label is 24 high and the box 16, and the offset of 4 centres one on the other.
// Label 6 is only 80 wide, ending at 120, because the panel tePageNo follows on the same line at
// 124. The panel lsWord sits directly below option 7, the choice by word. A further option would
// have to push that panel and the buttons down.
constexpr ControlRow kTurnPageRows[] = {
    {K::TitleButton, "btFunction", 2, "btWinClose", 178, 4, 28, 24, "关闭"},
    {K::Label, "Label1", 0, "", 16, 40, 180, 22, "把书翻到..."},
    {K::Option, "ImgOpTurnPage", 0, "TP_PREVLEARNED", 18, 72, 16, 16, ""},
    {K::Label, "lbOpTurnPage", 0, "", 40, 68, 150, 24, "上一学过的页"},
    {K::Option, "ImgOpTurnPage", 1, "TP_NEXTLEARNED", 18, 98, 16, 16, ""},
    {K::Label, "lbOpTurnPage", 1, "", 40, 94, 150, 24, "下一学过的页"},
    {K::Option, "ImgOpTurnPage", 2, "TP_PREVNEW", 18, 124, 16, 16, ""},
    {K::Label, "lbOpTurnPage", 2, "", 40, 120, 150, 24, "上一没学的页"},
    {K::Option, "ImgOpTurnPage", 3, "TP_NEXTNEW", 18, 150, 16, 16, ""},
    {K::Label, "lbOpTurnPage", 3, "", 40, 146, 150, 24, "下一没学的页"},
    {K::Option, "ImgOpTurnPage", 4, "TP_PREVBOOKMARK", 18, 176, 16, 16, ""},
    {K::Label, "lbOpTurnPage", 4, "", 40, 172, 150, 24, "上一书签"},
    {K::Option, "ImgOpTurnPage", 5, "TP_NEXTBOOKMARK", 18, 202, 16, 16, ""},
    {K::Label, "lbOpTurnPage", 5, "", 40, 198, 150, 24, "下一书签"},
    {K::Option, "ImgOpTurnPage", 6, "TP_PAGENO", 18, 228, 16, 16, ""},
    {K::Label, "lbOpTurnPage", 6, "", 40, 224, 80, 24, "指定页码"},
    {K::Panel, "tePageNo", 0, "", 124, 224, 68, 24, ""},
    {K::Option, "ImgOpTurnPage", 7, "TP_WORD", 18, 254, 16, 16, ""},
    {K::Label, "lbOpTurnPage", 7, "", 40, 250, 150, 24, "指定单词"},
    {K::Panel, "lsWord", 0, "", 16, 280, 178, 186, ""},
    {K::Button, "btFunction", 0, "btOk", 16, 476, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 110, 476, 84, 30, "取消"},
};

// Two ranges, the second 38 below the first with the same columns: lower bound at 110, upper bound
// at 196. The panels are 26 high and start 2 above their 22 high captions, which keeps both on one
// centre line. There is no cancel button; btClose and btWinClose both carry the caption for
// closing.
constexpr ControlRow kDegreeRows[] = {
    {K::TitleButton, "btFunction", 1, "btWinClose", 268, 4, 28, 24, "关闭"},
    {K::Label, "Label1", 0, "", 20, 48, 88, 22, "主陌生度"},
    {K::Panel, "lsDegreeMin", 0, "", 110, 46, 56, 26, ""},
    {K::Label, "Label3", 0, "", 174, 48, 20, 22, "到"},
    {K::Panel, "lsDegreeMax", 0, "", 196, 46, 56, 26, ""},
    {K::Label, "Label4", 0, "", 20, 86, 88, 22, "临时陌生度"},
    {K::Panel, "lsTmpMin", 0, "", 110, 84, 56, 26, ""},
    {K::Label, "Label5", 0, "", 174, 86, 20, 22, "到"},
    {K::Panel, "lsTmpMax", 0, "", 196, 84, 56, 26, ""},
    {K::Label, "lbWordsInRange", 0, "", 20, 122, 260, 22, ""},
    {K::Checkbox, "ImgCheckbox", 0, "AutoHide", 22, 158, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 44, 154, 200, 24, "筛选后自动关闭"},
    {K::Button, "btFunction", 0, "btClose", 196, 190, 84, 30, "关闭"},
};

// The index of lbDegree is the degree itself, and its top is 142 + 24 * degree, so degree 5 is at
// 262. The numbers of the caption labels don't follow the degrees: Label9 belongs to degree 0,
// Label3 to degree 1, and Label5 to Label8 to degrees 2 to 5. Label4 is the heading of the number
// column.
constexpr ControlRow kReportRows[] = {
    {K::TitleButton, "btFunction", 1, "btWinClose", 228, 4, 28, 24, "关闭"},
    {K::Label, "Label10", 0, "", 20, 40, 220, 24, "进度报告"},
    {K::Label, "Label4", 0, "", 150, 68, 90, 22, "单词个数"},
    {K::Label, "Label1", 0, "", 20, 94, 124, 22, "总词数:"},
    {K::Label, "lbTotal", 0, "", 150, 94, 90, 22, ""},
    {K::Label, "Label2", 0, "", 20, 118, 124, 22, "学过的词数:"},
    {K::Label, "lbLearned", 0, "", 150, 118, 90, 22, ""},
    {K::Label, "Label9", 0, "", 20, 142, 124, 22, "陌生程度 0: "},
    {K::Label, "lbDegree", 0, "", 150, 142, 90, 22, ""},
    {K::Label, "Label3", 0, "", 20, 166, 124, 22, "陌生程度 1: "},
    {K::Label, "lbDegree", 1, "", 150, 166, 90, 22, ""},
    {K::Label, "Label5", 0, "", 20, 190, 124, 22, "陌生程度 2: "},
    {K::Label, "lbDegree", 2, "", 150, 190, 90, 22, ""},
    {K::Label, "Label6", 0, "", 20, 214, 124, 22, "陌生程度 3: "},
    {K::Label, "lbDegree", 3, "", 150, 214, 90, 22, ""},
    {K::Label, "Label7", 0, "", 20, 238, 124, 22, "陌生程度 4: "},
    {K::Label, "lbDegree", 4, "", 150, 238, 90, 22, ""},
    {K::Label, "Label8", 0, "", 20, 262, 124, 22, "陌生程度 5: "},
    {K::Label, "lbDegree", 5, "", 150, 262, 90, 22, ""},
    {K::Button, "btFunction", 0, "btOk", 88, 292, 84, 30, "确定"},
};

// lbSample is a panel in spite of its prefix. A checkbox and its caption are paired by index, and
// the key tells the setting: Uppercase has index 0 here but 1 in kThinkRows, so an index can't be
// carried over between the two windows.
constexpr ControlRow kDisplaySettingRows[] = {
    {K::TitleButton, "btFunction", 3, "btWinClose", 263, 4, 28, 24, "关闭"},
    {K::Label, "Label1", 0, "", 20, 44, 120, 22, "当前字体："},
    {K::Panel, "lbSample", 0, "", 20, 68, 255, 54, ""},
    {K::Button, "btFunction", 0, "btFont", 20, 130, 84, 26, "选择字体"},
    {K::Checkbox, "ImgCheckbox", 0, "Uppercase", 22, 176, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 44, 172, 96, 24, "单词大写"},
    {K::Checkbox, "ImgCheckbox", 1, "ShowWordColor", 150, 176, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 172, 172, 100, 24, "单词变色"},
    {K::Button, "btFunction", 1, "btOk", 100, 222, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 2, "btCancel", 192, 222, 84, 30, "取消"},
};
}  // namespace

// In this file btWinClose is placed by hand at the window's width less 32, here 360 - 32 = 328,
// which leaves 4 at the right of its 28. A change of width must move that row too.
const WindowTable kSearchFormTable = {"kalvointerface", "SearchForm", "Kalvo7.0-Dialog", "输入要查找的单词", 360, 198,
                                      kSearchRows};
// The buttons end at y = 506 of 520, so a taller word list needs a taller window.
const WindowTable kTurnPageFormTable = {"kalvointerface", "TurnPageForm", "Kalvo7.0-Dialog", "翻页", 210, 520,
                                        kTurnPageRows};
const WindowTable kDegreeFormTable = {"kalvointerface", "DegreeForm", "Kalvo7.0-Dialog", "陌生度范围", 300, 232,
                                      kDegreeRows};
// The second value is the picture folder's name and must keep its odd spelling, or the pictures
// won't be found. The heading is null; Label10 in the rows shows the title instead.
const WindowTable kReportFormTable = {"kalvointerface", "TurnPagesssForm", "Kalvo7.0-Dialog", nullptr, 260, 334,
                                      kReportRows};
// 4425 x 3960 twips.
const WindowTable kDisplaySettingFormTable = {"kalvointerface", "DisplaySettingForm", "Kalvo7.0-Dialog", "单词显示设置",
                                              295, 264, kDisplaySettingRows};

}  // namespace window_kit
