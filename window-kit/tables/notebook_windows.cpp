// The main program's notebook windows: the notebook manager and its dialogs of
// sorting, naming, adding words, copying, merging and importing a word file.
// The notebook list, the text boxes and the two notebook lists of the copy and
// merge dialogs are standard controls the windows place over the panels.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
// The title buttons and the function buttons share one "btFunction" run, numbered 0 to 15 without
// a gap, so a new button takes index 16 and its own Tag. "btWinMax" and "btWinNormal" lie on the
// same spot (640, 5), and just one of them can be shown at a time. The right column is 196 wide;
// its last line is split into two buttons of 94 with a gap of 8: 500 + 94 + 8 + 94 = 696, the same
// right edge as the buttons above.
constexpr ControlRow kNewNoteRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 576, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 608, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinMax", 640, 5, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 3, "btWinNormal", 640, 5, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 684, 5, 28, 24, "关闭"},

    {K::Label, "lbNotebooks", 0, "", 24, 44, 300, 22, "请选择一本笔记本："},
    {K::Panel, "fmNotebook", 0, "", 20, 70, 456, 440, ""},

    {K::Button, "btFunction", 5, "btLearnThis", 500, 70, 196, 36, "学习本笔记本"},
    {K::Button, "btFunction", 6, "btAddWord", 500, 122, 196, 32, "添加单词"},
    {K::Button, "btFunction", 7, "btImportFile", 500, 162, 196, 32, "装入文件"},
    {K::Button, "btFunction", 8, "btClear", 500, 202, 196, 32, "清空笔记本"},
    {K::Button, "btFunction", 9, "btSort", 500, 242, 196, 32, "排序"},
    {K::Button, "btFunction", 10, "btMerge", 500, 282, 196, 32, "合并笔记本"},
    {K::Button, "btFunction", 11, "btCopy", 500, 322, 196, 32, "拷贝笔记本"},
    {K::Button, "btFunction", 12, "btRename", 500, 362, 196, 32, "给笔记本命名"},
    {K::Button, "btFunction", 13, "btRepair", 500, 402, 196, 32, "恢复笔记本数据"},
    {K::Button, "btFunction", 14, "btPrint", 500, 442, 94, 32, "打印单词"},
    {K::Button, "btFunction", 15, "btConvertToBook", 602, 442, 94, 32, "转换成书"},
};

// Each option is a 16 x 16 picture and a caption label that share an index, so the two rows have
// to be renumbered together. The picture stands 4 lower than its 24 high label, which puts both on
// one middle line: 90 + 8 = 86 + 12 = 98. The options follow each other at steps of 28.
constexpr ControlRow kSortRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "Label1", 0, "", 24, 44, 252, 26, "请选择排序方式"},
    {K::Panel, "Panel1", 0, "", 16, 76, 268, 100, ""},
    {K::Option, "ImgOpSortMode", 0, "Normal", 34, 90, 16, 16, ""},
    {K::Label, "lbOpSortMode", 0, "", 58, 86, 200, 24, "正序"},
    {K::Option, "ImgOpSortMode", 1, "Inverse", 34, 118, 16, 16, ""},
    {K::Label, "lbOpSortMode", 1, "", 58, 114, 200, 24, "反逆序"},
    {K::Option, "ImgOpSortMode", 2, "Random", 34, 146, 16, 16, ""},
    {K::Label, "lbOpSortMode", 2, "", 58, 142, 200, 24, "随机"},
    {K::Button, "btFunction", 0, "btOk", 104, 190, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 200, 190, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 266, 4, 28, 24, "关闭"},
};

// "Label2" is the heading here and "Label1" the prompt inside the panel, while in the sort dialog
// "Label1" is the heading; the names can't be carried over from one dialog to the next. "fmName"
// lies inside "Panel1" and marks the place of the name box.
constexpr ControlRow kRenameRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "Label2", 0, "", 24, 44, 312, 26, "给笔记本命名"},
    {K::Panel, "Panel1", 0, "", 16, 76, 328, 76, ""},
    {K::Label, "Label1", 0, "", 28, 84, 304, 24, "新的笔记本名字 ( 可以是中文 ) :"},
    {K::Panel, "fmName", 0, "", 28, 112, 304, 30, ""},
    {K::Button, "btFunction", 0, "btOk", 164, 166, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 260, 166, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 326, 4, 28, 24, "关闭"},
};

// The buttons carry the Tags "btAdd" and "btExit" instead of "btOk" and "btCancel", though they
// keep indexes 0 and 1. The three options for a repeated word stand side by side on one line (y
// 292), not below each other. "pnTotal" has no caption in the table, so it stays blank until a
// text is set. The note's label (354 to 416) keeps inside "Panel1" (350 to 420).
constexpr ControlRow kAddWdRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "Label2", 0, "", 24, 44, 432, 26, "添加单词"},
    {K::Label, "lbWord", 0, "", 24, 86, 60, 24, "单词："},
    {K::Panel, "fmWord", 0, "", 84, 82, 372, 30, ""},
    {K::Label, "lbMean", 0, "", 24, 124, 60, 24, "词义："},
    {K::Panel, "fmMean", 0, "", 84, 120, 372, 96, ""},
    {K::Checkbox, "ImgCheckbox", 0, "ckAuto", 86, 230, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 108, 226, 200, 24, "自动查找词义"},
    {K::Label, "lbRepeat", 0, "", 24, 258, 300, 24, "当笔记本中已有此单词时："},
    {K::Option, "ImgOpAdd", 0, "Add", 40, 292, 16, 16, ""},
    {K::Label, "lbOpAdd", 0, "", 62, 288, 100, 24, "照样添加"},
    {K::Option, "ImgOpAdd", 1, "Ask", 170, 292, 16, 16, ""},
    {K::Label, "lbOpAdd", 1, "", 192, 288, 120, 24, "询问是否添加"},
    {K::Option, "ImgOpAdd", 2, "NoAdd", 320, 292, 16, 16, ""},
    {K::Label, "lbOpAdd", 2, "", 342, 288, 100, 24, "不添加"},
    {K::Label, "pnTotal", 0, "", 24, 320, 200, 24, ""},
    {K::Panel, "Panel1", 0, "", 16, 350, 448, 70, ""},
    {K::Label, "lbNote", 0, "", 24, 354, 432, 62,
     "    输完单词后连敲两下回车即可将单词存入笔记本。词义里只有第一行会被存入或笔记本。请编辑需要的词义，将它们放在第一行。"},
    {K::Button, "btFunction", 0, "btAdd", 284, 432, 84, 30, "添加"},
    {K::QuietButton, "btFunction", 1, "btExit", 380, 432, 84, 30, "退出"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 446, 4, 28, 24, "关闭"},
};

// The rows read as one sentence with two gaps: label 0 stands before the box and label 1 after it,
// for the source line and again for the target line. A change of wording has to keep that order,
// and the text before a box has to fit in 80 pixels, since the box begins at 110.
constexpr ControlRow kCopyRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "Label2", 0, "", 24, 44, 312, 26, "拷贝笔记本"},
    {K::Panel, "Panel1", 0, "", 16, 76, 328, 92, ""},
    {K::Label, "lbSrc", 0, "", 28, 88, 80, 24, "把第"},
    {K::Panel, "fmSrc", 0, "", 110, 84, 64, 28, ""},
    {K::Label, "lbSrc", 1, "", 180, 88, 156, 24, "个笔记本的单词"},
    {K::Label, "lbDest", 0, "", 28, 128, 80, 24, "拷贝到第"},
    {K::Panel, "fmDest", 0, "", 110, 124, 64, 28, ""},
    {K::Label, "lbDest", 1, "", 180, 128, 156, 24, "个笔记本中"},
    {K::Button, "btFunction", 0, "btOk", 164, 182, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 260, 182, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 326, 4, 28, 24, "关闭"},
};

// The same places as in the copy dialog down to the second "lbDest"; the checkbox line below them
// adds 32. The panel grows from 92 to 124, the buttons move from 182 to 214 and the window from
// 226 to 258, so a change to the shared lines belongs in both tables.
constexpr ControlRow kMergeRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "Label2", 0, "", 24, 44, 312, 26, "合并笔记本"},
    {K::Panel, "Panel1", 0, "", 16, 76, 328, 124, ""},
    {K::Label, "lbSrc", 0, "", 28, 88, 80, 24, "把第"},
    {K::Panel, "fmSrc", 0, "", 110, 84, 64, 28, ""},
    {K::Label, "lbSrc", 1, "", 180, 88, 156, 24, "个笔记本的单词"},
    {K::Label, "lbDest", 0, "", 28, 128, 80, 24, "合并到第"},
    {K::Panel, "fmDest", 0, "", 110, 124, 64, 28, ""},
    {K::Label, "lbDest", 1, "", 180, 128, 156, 24, "个笔记本中"},
    {K::Checkbox, "ImgCheckbox", 0, "ckDeleteSrc", 30, 170, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 52, 166, 280, 24, "合并后自动删除源笔记本"},
    {K::Button, "btFunction", 0, "btOk", 164, 214, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 260, 214, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 326, 4, 28, 24, "关闭"},
};

// "btBrowse" takes index 0 here, which moves "btOk" to 1 and "btCancel" to 2, so an index taken
// from the other dialogs would mean a different button; the Tag tells them apart. This dialog has
// no "btWinClose" row.
constexpr ControlRow kFileToNoteRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "Label2", 0, "", 24, 44, 432, 26, "将文件中的单词送入笔记本"},
    {K::Label, "lbNote", 0, "", 24, 76, 432, 46,
     "  文件格式必须是纯文本, 一行单词一行词义。没有词义时软件会自动补上词义。每行不能超过60字符。"},
    {K::Label, "lbFileName", 0, "", 24, 136, 70, 24, "文件名："},
    {K::Panel, "fmFileName", 0, "", 94, 132, 270, 30, ""},
    {K::Button, "btFunction", 0, "btBrowse", 372, 132, 84, 30, "浏览"},
    {K::Label, "lbSaveMode", 0, "", 24, 176, 200, 24, "装入方式:"},
    {K::Panel, "Panel1", 0, "", 16, 202, 448, 64, ""},
    {K::Option, "ImgOpSaveMode", 0, "Append", 34, 212, 16, 16, ""},
    {K::Label, "lbOpSaveMode", 0, "", 58, 208, 300, 24, "添加到原笔记本后面"},
    {K::Option, "ImgOpSaveMode", 1, "Overwrite", 34, 240, 16, 16, ""},
    {K::Label, "lbOpSaveMode", 1, "", 58, 236, 300, 24, "覆盖原笔记本内容"},
    {K::Button, "btFunction", 1, "btOk", 284, 280, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 2, "btCancel", 380, 280, 84, 30, "取消"},
};
}  // namespace

// The caption is given here because the rows hold no "lbTitle"; the six dialogs below do the
// reverse, with a null caption and a title label of their own.
const WindowTable kNewNoteFormTable = {"kalvointerface", "NewNoteForm", "Kalvo7.0", "您的笔记本", 720, 532,
                                       kNewNoteRows};
// The dialogs share their margins: 16 to the right of the last button and 14 below it. Here 200 +
// 84 + 16 = 300 and 190 + 30 + 14 = 234, so moving the buttons means changing the size too.
const WindowTable kSortFormTable = {"kalvointerface", "SortForm", "Kalvo7.0-Dialog", nullptr, 300, 234, kSortRows};
// The form name begins with a small letter, unlike its neighbours; an exact comparison needs this
// spelling.
const WindowTable kRenameFormTable = {"kalvointerface", "renameForm", "Kalvo7.0-Dialog", nullptr, 360, 210,
                                      kRenameRows};
// 380 + 84 + 16 = 480 wide and 432 + 30 + 14 = 476 high.
const WindowTable kAddWdFormTable = {"kalvointerface", "AddWdForm", "Kalvo7.0-Dialog", nullptr, 480, 476, kAddWdRows};
// A wider window also needs its close button moved, which ends 6 short of the right edge: 326 + 28
// + 6 = 360.
const WindowTable kCopyFormTable = {"kalvointerface", "CopyForm", "Kalvo7.0-Dialog", nullptr, 360, 226, kCopyRows};
// As wide as the copy dialog and 32 higher, for the checkbox line.
const WindowTable kMergeFormTable = {"kalvointerface", "MergeForm", "Kalvo7.0-Dialog", nullptr, 360, 258,
                                     kMergeRows};
// 280 + 30 + 14 = 324 high; the buttons end at 464, level with the panel.
const WindowTable kFileToNoteFormTable = {"kalvointerface", "FileToNoteForm", "Kalvo7.0-Dialog", nullptr, 480, 324,
                                          kFileToNoteRows};

}  // namespace window_kit
