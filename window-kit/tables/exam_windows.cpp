// The choice test: the test kind chooser, the set-up with its word range panel,
// the test pages (four questions of four choices) and the results. Choice boxes,
// result rows, combo boxes and the scroll bar are the windows' own controls,
// placed over the panels of their names.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
// Describes the four windows of the choice test as constant rows, with macros writing out the
// parts that repeat. Rows of one name are told apart by their number, and a mark, its label or its
// panel are matched through that number. The title bar buttons share the btFunction numbering with
// the buttons of the window's foot, so a number identifies a button and says nothing about its
// place. Each list is tied to a form name, a title and a size by a table at the end.
constexpr ControlRow kTestModeRows[] = {
    {K::TitleButton, "btFunction", 2, "btWinClose", 262, 4, 28, 24, "关闭"},
    {K::Option, "ImgOpMode", 0, "Selection", 40, 64, 16, 16, ""},
    {K::Label, "lbOpMode", 0, "", 62, 60, 200, 24, "选择题测验"},
    {K::Option, "ImgOpMode", 1, "ThinkMean", 40, 96, 16, 16, ""},
    {K::Label, "lbOpMode", 1, "", 62, 92, 200, 24, "Zumbrevalt"},
    {K::Button, "btFunction", 0, "btOk", 108, 146, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 200, 146, 84, 30, "取消"},
};

// The range controls lie inside frmRange but are placed from the window's corner: lbRange at 30,
// 92 is 10 right of and 6 below the frame's own 20, 86. Some rows share ground, so they can't all
// be readable at once. btSelectGroup and btSelectUnit have the very same box, and lbWholeBook at
// 30, 130 crosses the line of lbDegree, cbMin and cbMax. Moving one of the two buttons means
// moving the other.
constexpr ControlRow kTestMainRows[] = {
    {K::TitleButton, "btFunction", 6, "btWinClose", 278, 4, 28, 24, "关闭"},
    {K::Label, "lbCurBook", 0, "", 20, 38, 270, 22, ""},
    {K::Label, "Label1", 0, "", 20, 62, 200, 22, "当前单词范围"},
    {K::Label, "lbWholeBook", 0, "", 30, 130, 250, 24, "整本书"},
    {K::Panel, "frmRange", 0, "", 20, 86, 270, 126, ""},
    {K::Label, "lbRange", 0, "", 30, 92, 250, 22, ""},
    {K::Label, "lbDegree", 0, "", 30, 120, 60, 22, "陌生度:"},
    {K::Panel, "cbMin", 0, "", 92, 118, 52, 24, ""},
    {K::Label, "lbTo", 0, "", 150, 120, 22, 22, "到"},
    {K::Panel, "cbMax", 0, "", 174, 118, 52, 24, ""},
    {K::Label, "lbTotal", 0, "", 30, 148, 120, 22, ""},
    {K::Button, "btFunction", 3, "btSelectDate", 30, 174, 116, 30, "按复习日期选"},
    {K::Button, "btFunction", 4, "btSelectGroup", 156, 174, 116, 30, "按分组选"},
    {K::Button, "btFunction", 5, "btSelectUnit", 156, 174, 116, 30, "自由选课"},
    {K::Label, "Label2", 0, "", 20, 222, 200, 22, "考查方式"},
    {K::Option, "ImgOpRangeMode", 0, "RangeAll", 30, 252, 16, 16, ""},
    {K::Label, "lbOpRangeMode", 0, "", 52, 248, 240, 24, "考当前范围内所有单词"},
    {K::Option, "ImgOpRangeMode", 1, "RangeRandom", 30, 278, 16, 16, ""},
    {K::Label, "lbOpRangeMode", 1, "", 52, 274, 240, 24, "对当前范围内的单词随机抽查"},
    {K::Option, "ImgOpRangeMode", 2, "WholeBook", 30, 304, 16, 16, ""},
    {K::Label, "lbOpRangeMode", 2, "", 52, 300, 240, 24, "对整本书的单词随机抽查"},
    {K::Label, "lbQtNum", 0, "", 30, 334, 200, 24, ""},
    {K::Label, "cbQtNum", 0, "", 112, 332, 84, 26, ""},
    {K::Label, "Label3", 0, "", 20, 366, 200, 22, "题目形式"},
    {K::Option, "ImgOpGameType", 0, "EnglishToChinese", 30, 396, 16, 16, ""},
    {K::Label, "lbOpGameType", 0, "", 52, 392, 110, 24, "根据英文选中文"},
    {K::Option, "ImgOpGameType", 1, "ChineseToEnglish", 166, 396, 16, 16, ""},
    {K::Label, "lbOpGameType", 1, "", 188, 392, 110, 24, "根据中文选英文"},
    {K::Button, "btFunction", 0, "btBegin", 20, 424, 84, 30, "开始"},
    {K::QuietButton, "btFunction", 1, "btHelp", 112, 424, 84, 30, "帮助"},
    {K::QuietButton, "btFunction", 2, "btCancel", 204, 424, 84, 30, "取消"},
};

// Question q stands at column q % 2 and row q / 2; its choice rows hold the
// option image and the choice box 4q + j.
#define KALVO_QUESTION(q, x, y, t0, t1, t2, t3)                                                               \
    {K::Label, "lbQtNo", q, "", x, y, 56, 26, ""},                                            \
    {K::Label, "lbWord", q, "", x + 56, y, 300, 26, ""},                                      \
    {K::Option, "ImgOpChoice", 4 * q + 0, t0, x + 8, y + 42, 16, 16, ""},                     \
    {K::Panel, "piMean", 4 * q + 0, "", x + 30, y + 38, 330, 24, ""},                         \
    {K::Option, "ImgOpChoice", 4 * q + 1, t1, x + 8, y + 74, 16, 16, ""},                     \
    {K::Panel, "piMean", 4 * q + 1, "", x + 30, y + 70, 330, 24, ""},                         \
    {K::Option, "ImgOpChoice", 4 * q + 2, t2, x + 8, y + 106, 16, 16, ""},                    \
    {K::Panel, "piMean", 4 * q + 2, "", x + 30, y + 102, 330, 24, ""},                        \
    {K::Option, "ImgOpChoice", 4 * q + 3, t3, x + 8, y + 138, 16, 16, ""},                    \
    {K::Panel, "piMean", 4 * q + 3, "", x + 30, y + 134, 330, 24, ""}

// Each question macro adds ten rows. Question 3 starts at 410, 296, so its third choice is number
// 4 * 3 + 2 = 14, with the mark at 418, 402 and the box at 440, 398. The Choice tags are passed by
// hand and have to agree with those numbers. The macro puts no brackets round its arguments, so
// pass plain numbers: 1 + 1 for q would give 4 * 1 + 1 = 5 instead of 8. btWinMax and btWinNormal
// share one box, as two states of one button.
constexpr ControlRow kETestRows[] = {
    {K::TitleButton, "btFunction", 3, "btWinMin", 672, 4, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 5, "btWinMax", 704, 4, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 6, "btWinNormal", 704, 4, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 736, 4, 28, 24, "关闭"},
    {K::Label, "pnTotal", 0, "", 30, 44, 200, 26, ""},
    KALVO_QUESTION(0, 30, 86, "Choice0", "Choice1", "Choice2", "Choice3"),
    KALVO_QUESTION(1, 410, 86, "Choice4", "Choice5", "Choice6", "Choice7"),
    KALVO_QUESTION(2, 30, 296, "Choice8", "Choice9", "Choice10", "Choice11"),
    KALVO_QUESTION(3, 410, 296, "Choice12", "Choice13", "Choice14", "Choice15"),
    {K::Label, "lbNote", 0, "", 30, 506, 740, 24,
     "    根据中文选英文时，有时词义太长就显示不下，请根据显示出来的部分做题。"},
    {K::Button, "btFunction", 0, "btNextPage", 470, 548, 96, 32, "下一页"},
    {K::Button, "btFunction", 1, "btDone", 576, 548, 96, 32, "完成"},
    {K::QuietButton, "btFunction", 2, "btCancel", 682, 548, 96, 32, "取消"},
};
#undef KALVO_QUESTION

#define KALVO_RESULT_ROW(r)                                                  \
    {K::Panel, "Label1", r, "word", 110, 112 + 30 * r, 168, 24, ""},         \
    {K::Panel, "Picture2", r, "", 284, 112 + 30 * r, 208, 24, ""},           \
    {K::Panel, "piYour", r, "", 498, 112 + 30 * r, 160, 24, ""}

// The ten lines are slots for one page of results, and hsPage beside them runs from 112 to 406,
// exactly their height; so does btEnd. Adding a line means stretching both and moving ckOnly,
// which starts at 424. Label1 is a Panel here though the set-up window has a Label of that name,
// so a name has meaning only within its own window.
constexpr ControlRow kResultRows[] = {
    {K::TitleButton, "btFunction", 1, "btWinMin", 672, 4, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 3, "btWinMax", 704, 4, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 4, "btWinNormal", 704, 4, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 736, 4, 28, 24, "关闭"},
    {K::Label, "lbMsg", 0, "", 110, 44, 560, 26, ""},
    {K::Label, "lbHead", 0, "", 110, 82, 168, 24, "单词"},
    {K::Label, "lbHead", 1, "", 284, 82, 208, 24, "词义"},
    {K::Label, "lbHead", 2, "", 498, 82, 160, 24, "您的解答"},
    KALVO_RESULT_ROW(0), KALVO_RESULT_ROW(1), KALVO_RESULT_ROW(2), KALVO_RESULT_ROW(3), KALVO_RESULT_ROW(4),
    KALVO_RESULT_ROW(5), KALVO_RESULT_ROW(6), KALVO_RESULT_ROW(7), KALVO_RESULT_ROW(8), KALVO_RESULT_ROW(9),
    {K::Panel, "hsPage", 0, "", 662, 112, 18, 294, ""},
    {K::Panel, "ImgNotebook", 0, "Box", 24, 150, 72, 72, ""},
    {K::Label, "lbHint", 0, "", 110, 456, 560, 24, "将单词拖到左边的笔记本图标上，即可将单词摘录进笔记本"},
    {K::Checkbox, "ImgCheckbox", 0, "ckOnly", 112, 424, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 134, 420, 200, 24, "只显示答错的题"},
    {K::Button, "btFunction", 0, "btEnd", 700, 112, 80, 294, "结束"},
};
#undef KALVO_RESULT_ROW
}  // namespace

// A const at namespace scope is private to its file unless it was declared extern before, so a new
// table also needs an extern declaration ahead of it to be reachable from elsewhere.
const WindowTable kTestModeFormTable = {"kalvointerface", "TestModeForm", "Kalvo7.0-Dialog", "测试方式", 294, 189,
                                        kTestModeRows};
// The height leaves 10 pixels under the foot buttons, which end at 424 + 30 = 454. Rows added
// above them need both the buttons and this height moved.
const WindowTable kTestMainFormTable = {"kalvointerface", "TestMainForm", "Kalvo7.0-Dialog", "测验设置", 310, 464,
                                        kTestMainRows};
// The two 800 x 600 windows carry minimize, maximize and restore buttons in their rows, while the
// two dialogs have only a close button.
const WindowTable kETestFormTable = {"kalvointerface", "eTestForm", "Kalvo7.0", "单词测验", 800, 600, kETestRows};
const WindowTable kResultFormTable = {"kalvointerface", "ResultForm", "Kalvo7.0", "测验结果", 800, 600, kResultRows};

}  // namespace window_kit
