// The dictionary program's dialogs of saving words into the learner's
// notebooks: DigestForm (one word, its meaning and the notebook),
// SelectNotebookForm (a batch's notebook), SaveNearForm (a batch word by word)
// and HistoryForm (the words looked up in this run). The meaning boxes, the
// notebook lists and the word list are standard controls placed over the
// Panel rows named after them.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kDicDigestRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 106, "btWinClose", 526, 4, 28, 24, "关闭"},
    {K::Label, "pnUser", 0, "", 30, 40, 499, 20, ""},
    {K::Label, "pnWord", 0, "", 30, 78, 239, 26, ""},
    {K::Panel, "fmMean", 0, "", 30, 110, 239, 150, ""},
    {K::Label, "Label1", 0, "", 30, 266, 239, 54,
     "    词义编辑框里只有第一行的内容将被存入卡片盒或笔记本。所以您可以编辑需要的词义，将它们放在第一行。"},
    {K::Label, "Label2", 0, "", 30, 324, 239, 90,
     "    如果不想每次摘录单词都出现本界面,则可以在词典设置的\"单词摘录\"中进行设置.如果您想避免摘录笔记本中已有的单词,"
     "也在同样的地方进行设置"},
    {K::Panel, "fmNotebook", 0, "", 290, 78, 238, 328, ""},
    {K::Button, "btFunction", 0, "btOk", 188, 420, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 295, 420, 84, 30, "取消"},
};

constexpr ControlRow kSelectNotebookRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 260, 4, 28, 24, "关闭"},
    {K::Label, "Label1", 0, "", 16, 40, 260, 44, "选择要将相关词批量存入的笔记本："},
    {K::Panel, "fmNotebook", 0, "", 16, 88, 260, 322, ""},
    {K::Button, "btFunction", 0, "btOk", 56, 424, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 152, 424, 84, 30, "取消"},
};

constexpr ControlRow kSaveNearRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 3, "btWinClose", 309, 4, 28, 24, "关闭"},
    {K::Label, "Label2", 0, "", 20, 38, 300, 26, "批量单词摘录"},
    {K::Label, "pnWord", 0, "", 20, 68, 300, 26, ""},
    {K::Panel, "fmMean", 0, "", 20, 98, 300, 120, ""},
    {K::Label, "Label1", 0, "", 20, 224, 300, 58,
     "    词义编辑框里只有第一行的内容将被存入笔记本。所以您可以编辑需要的词义，将它们放在第一行。"},
    {K::Label, "lbTotal", 0, "", 20, 290, 300, 22, ""},
    {K::Label, "lbRemain", 0, "", 20, 314, 300, 22, ""},
    {K::Button, "btFunction", 0, "btSave", 26, 370, 84, 30, "存入"},
    {K::Button, "btFunction", 1, "btNext", 128, 370, 84, 30, "下一个"},
    {K::QuietButton, "btFunction", 2, "btExit", 230, 370, 84, 30, "退出"},
};

constexpr ControlRow kHistoryRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 150, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 176, 4, 28, 24, "关闭"},
    {K::Label, "Label2", 0, "", 16, 38, 176, 26, "批量单词摘录"},
    {K::Label, "Label1", 0, "", 16, 68, 176, 20, "您查过的单词："},
    {K::Panel, "fmHistory", 0, "", 16, 92, 176, 300, ""},
    {K::Button, "btFunction", 0, "btSave", 14, 406, 84, 30, "存入"},
    {K::QuietButton, "btFunction", 1, "btCancel", 110, 406, 84, 30, "取消"},
};
}  // namespace

// 8370 x 7020, 4380 x 7065, 5115 x 6285 and 3120 x 6765 twips.
const WindowTable kDicDigestFormTable = {"ombrelinterface", "DigestForm", "单词存入卡片盒或笔记本", nullptr, 558, 468,
                                         kDicDigestRows};
const WindowTable kSelectNotebookFormTable = {"ombrelinterface", "SelectNotebookForm", "Ombrel-Dialog", nullptr, 292,
                                              471, kSelectNotebookRows};
const WindowTable kSaveNearFormTable = {"ombrelinterface", "SaveNearForm", "Ombrel-Dialog", nullptr, 341, 419,
                                        kSaveNearRows};
const WindowTable kHistoryFormTable = {"ombrelinterface", "HistoryForm", "Ombrel-Dialog", nullptr, 208, 451,
                                       kHistoryRows};

}  // namespace window_kit
