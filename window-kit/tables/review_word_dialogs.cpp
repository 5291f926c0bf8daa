// The review window's word dialogs: the batch deletion of a notebook's words,
// the editing of a word of the book, and saving one word into a notebook (whose
// pictures live in the folder "TurnPagesssForm", beside the progress report's).
// Text boxes and lists are the windows' own controls, placed over the panels of
// their names.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kDeleteRows[] = {
    {K::TitleButton, "btFunction", 2, "btWinClose", 348, 4, 28, 24, "关闭"},
    {K::Option, "ImgOpDeleteMode", 0, "DeleteAll", 22, 54, 16, 16, ""},
    {K::Label, "lbOpDeleteMode", 0, "", 44, 50, 320, 24, "删除当前陌生度范围内的所有单词"},
    {K::Option, "ImgOpDeleteMode", 1, "DeleteRange", 22, 84, 16, 16, ""},
    {K::Label, "lbOpDeleteMode", 1, "", 44, 80, 320, 24, "删除指定页数"},
    {K::Label, "Label1", 0, "", 44, 116, 160, 24, "删除从当前页开始共"},
    {K::Panel, "teTotal", 0, "", 206, 114, 56, 26, ""},
    {K::Label, "Label3", 0, "", 268, 116, 30, 24, "页"},
    {K::Button, "btFunction", 0, "btOk", 184, 156, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 276, 156, 84, 30, "取消"},
};

constexpr ControlRow kModiWordRows[] = {
    {K::TitleButton, "btFunction", 4, "btWinClose", 408, 4, 28, 24, "关闭"},
    {K::Label, "Label3", 0, "", 20, 48, 64, 24, "单词 ："},
    {K::Panel, "teWord", 0, "", 88, 46, 328, 26, ""},
    {K::Label, "Label5", 0, "", 20, 84, 64, 24, "词义 ："},
    {K::Panel, "teMean", 0, "", 88, 82, 328, 122, ""},
    {K::Panel, "piHint", 0, "", 20, 214, 396, 56, ""},
    {K::Label, "Label1", 0, "", 28, 218, 380, 48,
     "词义编辑框里只有第一行的内容才被采用，所以您应该编辑需要的词义，将它们放在第一行。"},
    {K::Button, "btFunction", 1, "btDictMean", 88, 282, 100, 30, "词典词义"},
    {K::Button, "btFunction", 0, "btModify", 240, 282, 84, 30, "保存"},
    {K::QuietButton, "btFunction", 2, "btCancel", 332, 282, 84, 30, "取消"},
};

constexpr ControlRow kSingleDigestRows[] = {
    {K::TitleButton, "btFunction", 2, "btWinClose", 268, 4, 28, 24, "关闭"},
    {K::Label, "lbWord", 0, "", 20, 40, 260, 28, ""},
    {K::Panel, "lsvNotebook", 0, "", 20, 72, 260, 252, ""},
    {K::Checkbox, "ImgCheckbox", 0, "CheckRepeat", 22, 342, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 44, 338, 200, 24, "检查重复单词"},
    {K::Button, "btFunction", 0, "btOk", 104, 372, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 196, 372, 84, 30, "取消"},
};
}  // namespace

const WindowTable kDeleteFormTable = {"kalvointerface", "DeleteForm", "Kalvo7.0-Dialog", "删除单词", 380, 200,
                                      kDeleteRows};
const WindowTable kModiWordFormTable = {"kalvointerface", "ModiWordForm", "Kalvo7.0-Dialog", "修改单词", 440, 326,
                                        kModiWordRows};
const WindowTable kSingleDigestFormTable = {"kalvointerface", "TurnPagesssForm", "Kalvo7.0-Dialog", "存入笔记本", 300,
                                            416, kSingleDigestRows};

}  // namespace window_kit
