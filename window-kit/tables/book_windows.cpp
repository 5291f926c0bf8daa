// The main program's windows of word books: the book chooser with its
// maintenance commands, and its two small dialogs (preset degrees, delete a
// book's record). The chooser's class and book lists, the new book's name box
// and the degree list are standard controls placed by the windows themselves
// over the panels.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
// The btFunction indexes run from 0 to 15 through title and command buttons alike and count anew
// in each window: 0 is btWinHelp here but btOk in the two dialogs below. btWinMax and btWinNormal
// share the spot 640, 5, so they have to be shown one at a time. fmNewBook lies inside fmTwoBooks
// and follows it in the list.
constexpr ControlRow kSelectBookRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 576, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 608, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinMax", 640, 5, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 3, "btWinNormal", 640, 5, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 684, 5, 28, 24, "关闭"},

    {K::Label, "lbClass", 0, "", 24, 44, 200, 22, "书本类别"},
    {K::Label, "lbBookList", 0, "", 264, 44, 200, 22, "书本"},
    {K::Panel, "fmClass", 0, "", 20, 68, 232, 300, ""},
    {K::Panel, "fmBook", 0, "", 260, 68, 264, 300, ""},
    {K::Label, "lbTotal", 0, "", 24, 378, 56, 24, "本书有"},
    {K::Label, "pnTotal", 0, "", 80, 378, 48, 24, "0"},
    {K::Label, "lbTotal", 1, "", 130, 378, 30, 24, "词"},

    {K::Button, "btFunction", 5, "btLearnThis", 544, 68, 156, 36, "学习本书"},
    {K::Button, "btFunction", 6, "btPresetDegree", 544, 114, 156, 32, "预设陌生度"},
    {K::Button, "btFunction", 7, "btRecover", 544, 154, 156, 32, "删除学习记录"},
    {K::Button, "btFunction", 8, "btDelete", 544, 194, 156, 32, "删除自己添加的书"},
    {K::Button, "btFunction", 9, "btAddNewBook", 544, 254, 156, 32, "添加新书"},
    {K::Button, "btFunction", 10, "btAddNewWords", 544, 294, 156, 32, "往书中添加单词"},
    {K::Button, "btFunction", 11, "btPrint", 544, 334, 156, 32, "打印单词"},

    {K::Panel, "fmTwoBooks", 0, "", 20, 412, 680, 116, ""},
    {K::Label, "lbTwoBooksHeading", 0, "", 32, 418, 400, 22, "由两本书生成一本新书"},
    {K::Button, "btFunction", 12, "btBooka", 32, 446, 84, 28, "书本A"},
    {K::Label, "lbTwobook", 0, "", 124, 448, 300, 24, "选一本书后按上方按钮指定书本A"},
    {K::Button, "btFunction", 13, "btBookb", 32, 484, 84, 28, "书本B"},
    {K::Label, "lbTwobook", 1, "", 124, 486, 300, 24, "选一本书后按上方按钮指定书本B"},
    {K::Label, "lbNewBook", 0, "", 440, 418, 160, 22, "新书的名字："},
    {K::Panel, "fmNewBook", 0, "", 440, 444, 248, 30, ""},
    {K::Button, "btFunction", 14, "btSum", 440, 484, 120, 28, "A+B 生成新书"},
    {K::Button, "btFunction", 15, "btSub", 568, 484, 120, 28, "A-B 生成新书"},
};

// lbTitle ends at 6 + 22 = 28, inside the 34-pixel band, so it is the row BandTitleRow finds;
// Label2 starts at 44, below the band. Moved lower, lbTitle would no longer count as the title.
constexpr ControlRow kPresetDegreeRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "Label2", 0, "", 24, 44, 272, 26, "批量设置单词陌生度"},
    {K::Panel, "Panel1", 0, "", 16, 76, 288, 86, ""},
    {K::Label, "Label1", 0, "", 30, 88, 260, 24, "将本书的所有单词陌生度都设为："},
    {K::Panel, "fmDegree", 0, "", 30, 120, 100, 30, ""},
    {K::Button, "btFunction", 0, "btOk", 120, 176, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 216, 176, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 286, 4, 28, 24, "关闭"},
};

// A check box row holds just the 16-pixel mark with an empty caption; its text is the lbCheckbox
// row of the same index. Both are centred on one line, 188 + 8 = 196 and 184 + 12 = 196, so move
// them together.
constexpr ControlRow kRecoverBookRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "Label2", 0, "", 24, 44, 312, 26, "将书本恢复到没学过状态"},
    {K::Panel, "Picture1", 0, "", 16, 76, 328, 96, ""},
    {K::Spot, "imgWarning", 0, "", 28, 92, 32, 32, ""},
    {K::Label, "label1", 0, "", 72, 84, 262, 80,
     "    本操作将删除对于本书的学习记录，本书的每一页都会变成没有学过。"},
    {K::Checkbox, "ImgCheckbox", 0, "ckDeleteDegree", 24, 188, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 46, 184, 280, 24, "将单词陌生度信息一起删除"},
    {K::Button, "btFunction", 0, "btOk", 160, 222, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 256, 222, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 326, 4, 28, 24, "关闭"},
};
}  // namespace

// SkinnedForm keeps a reference to its table, not a copy, so a table must outlive its window;
// static storage ensures that. The lowest row, fmTwoBooks, ends at 412 + 116 = 528 of 544.
const WindowTable kSelectBookFormTable = {"kalvointerface", "SelectBookForm", "Kalvo7.0", "选书", 720, 544,
                                          kSelectBookRows};
// Null stands for no heading, as lbTitle already names the band. SkinnedForm replaces a null
// caption with an empty text but hands the heading on as it is.
const WindowTable kPresetDegreeFormTable = {"kalvointerface", "PresetDegreeForm", "Kalvo7.0-Dialog", nullptr, 320, 220,
                                            kPresetDegreeRows};
// Places are absolute: btWinClose ends at 326 + 28 = 354, six pixels short of 360, so a new width
// means moving it by hand.
const WindowTable kRecoverBookFormTable = {"kalvointerface", "RecoverBookForm", "Kalvo7.0-Dialog", nullptr, 360, 266,
                                           kRecoverBookRows};

}  // namespace window_kit
