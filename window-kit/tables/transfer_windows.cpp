// The main program's windows that move words between books and notebooks: the
// digest of a dictionary program's word, saving review words into a notebook,
// a notebook made a book and the regrouping of a book. The notebook lists, the
// meaning box, the name boxes and the degree lists are standard controls the
// windows place over the panels.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;

// pnUser and pnWord have empty captions and wait for text at run time. The three options answer
// what happens to a word the notebook already holds: digest it anyway, ask, or leave it out. They
// are one group because they share the array ImgOpRepeatMode, and each caption is the
// lbOpRepeatMode label of the same Index. Here the offsets of picture and label are written out by
// hand: label 1 at 182, 426 has its picture at 160, 430, so the two must be moved together.
constexpr ControlRow kDigestRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 320, 22, "单词摘录到《Kalvo》笔记本"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 446, 4, 28, 24, "关闭"},
    {K::Label, "pnUser", 0, "", 24, 40, 432, 24, ""},
    {K::Label, "pnWord", 0, "", 24, 66, 432, 28, ""},
    {K::Panel, "fmMean", 0, "", 24, 98, 432, 84, ""},
    {K::Label, "Label1", 0, "", 24, 186, 432, 44,
     "    词义编辑框里只有第一行的内容将被存入卡片盒或笔记本。所以您可以编辑需要的词义，将它们放在第一行。"},
    {K::Panel, "fmNotebook", 0, "", 24, 234, 432, 156, ""},
    {K::Label, "Label2", 0, "", 24, 396, 432, 24, "如果要摘录的单词笔记本中原来就有则："},
    {K::Option, "ImgOpRepeatMode", 0, "Digest", 30, 430, 16, 16, ""},
    {K::Label, "lbOpRepeatMode", 0, "", 52, 426, 100, 24, "照样摘录"},
    {K::Option, "ImgOpRepeatMode", 1, "Ask", 160, 430, 16, 16, ""},
    {K::Label, "lbOpRepeatMode", 1, "", 182, 426, 130, 24, "询问是否摘录"},
    {K::Option, "ImgOpRepeatMode", 2, "NoDigest", 320, 430, 16, 16, ""},
    {K::Label, "lbOpRepeatMode", 2, "", 342, 426, 100, 24, "不摘录"},
    {K::Button, "btFunction", 0, "btOk", 276, 466, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 372, 466, 84, 30, "取消"},
};

// The two options decide whether the words are added to the notebook or replace its content, as
// their captions tell the user. Index 0 is Append, which matters to code that falls back to a
// group's first option. The notebook panel has the same name as in the digest table but is 250
// high instead of 156, so the list has to be sized from the row and not from a fixed number.
constexpr ControlRow kSaveToNoteRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 366, 4, 28, 24, "关闭"},
    {K::Label, "lbSave", 0, "", 24, 40, 352, 24, "当前陌生程度范围内的单词存入："},
    {K::Panel, "fmNotebook", 0, "", 24, 68, 352, 250, ""},
    {K::Label, "Label1", 0, "", 24, 330, 80, 24, "存入方式:"},
    {K::Option, "ImgOpMode", 0, "Append", 110, 334, 16, 16, ""},
    {K::Label, "lbOpMode", 0, "", 132, 330, 60, 24, "添加"},
    {K::Option, "ImgOpMode", 1, "Overwrite", 200, 334, 16, 16, ""},
    {K::Label, "lbOpMode", 1, "", 222, 330, 60, 24, "覆盖"},
    {K::Button, "btFunction", 0, "btOk", 196, 372, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 292, 372, 84, 30, "取消"},
};

// The labels and panels of the degree line read as one sentence with two gaps, "only words of
// degree from, to", so their left edges depend on the caption widths before them. Picture1 is only
// the frame behind lbNote: the text lies inside it by 8 pixels at the left and 4 at the top, and
// the line break in its caption separates two paragraphs. The AutoDelete box stands for emptying
// the notebook after the conversion, so its Tag and Index must never be swapped with those of
// KeepDegree.
constexpr ControlRow kNoteToBookRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 446, 4, 28, 24, "关闭"},
    {K::Label, "Label2", 0, "", 24, 40, 432, 28, "将笔记本转换成书"},
    {K::Label, "lbBookName", 0, "", 24, 80, 110, 24, "转换的书本名："},
    {K::Panel, "fmBookName", 0, "", 134, 76, 322, 30, ""},
    {K::Label, "lbDegreeFrom", 0, "", 24, 120, 100, 24, "只取陌生度从"},
    {K::Panel, "fmDegreeMin", 0, "", 126, 116, 56, 30, ""},
    {K::Label, "lbDegreeTo", 0, "", 190, 120, 24, 24, "到"},
    {K::Panel, "fmDegreeMax", 0, "", 214, 116, 56, 30, ""},
    {K::Label, "lbDegreeWords", 0, "", 278, 120, 80, 24, "的单词"},
    {K::Label, "lbSortMode", 0, "", 24, 158, 300, 24, "转换成的书中的单词排序方式"},
    {K::Option, "ImgOpSortMode", 0, "Original", 34, 190, 16, 16, ""},
    {K::Label, "lbOpSortMode", 0, "", 56, 186, 80, 24, "按原顺序"},
    {K::Option, "ImgOpSortMode", 1, "Normal", 144, 190, 16, 16, ""},
    {K::Label, "lbOpSortMode", 1, "", 166, 186, 60, 24, "正序"},
    {K::Option, "ImgOpSortMode", 2, "Inverse", 234, 190, 16, 16, ""},
    {K::Label, "lbOpSortMode", 2, "", 256, 186, 70, 24, "反逆序"},
    {K::Option, "ImgOpSortMode", 3, "Random", 334, 190, 16, 16, ""},
    {K::Label, "lbOpSortMode", 3, "", 356, 186, 60, 24, "随机"},
    {K::Checkbox, "ImgCheckbox", 0, "KeepDegree", 34, 226, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 56, 222, 300, 24, "新书的单词保持原有陌生程度值"},
    {K::Checkbox, "ImgCheckbox", 1, "AutoDelete", 34, 254, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 56, 250, 300, 24, "转换后自动删除该笔记本全部内容"},
    {K::Panel, "Picture1", 0, "", 24, 286, 432, 92, ""},
    {K::Label, "lbNote", 0, "", 32, 290, 416, 84,
     "    在选书的界面中，选“您自己添加的书本”分类，就能看到转换出来的书本\n"
     "    转换时您可以选择一本已经存在的自建书本，那么笔记本里的单词会被添加到该书后面。"},
    {K::Button, "btFunction", 0, "btOk", 276, 392, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 372, 392, 84, 30, "取消"},
};

// Two option groups live in this window, ImgOpSaveMode and ImgOpSortMode. They stay independent
// because their array names differ, although both count from 0. The sort options repeat the Tags
// and Index order of the notebook conversion, 62 pixels lower (190 becomes 252), so the same
// reading of a choice fits both windows. The caption of KeepDegree names both the new book and the
// notebook, as the box applies to either save mode.
constexpr ControlRow kRearrangeRows[] = {
    {K::Label, "lbTitle", 104, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 446, 4, 28, 24, "关闭"},
    {K::Label, "lbBookName", 0, "", 24, 40, 432, 24, "当前书本："},
    {K::Option, "ImgOpSaveMode", 0, "ToNewBook", 34, 78, 16, 16, ""},
    {K::Label, "lbOpSaveMode", 0, "", 56, 74, 300, 24, "取部分或全部单词新建一本书"},
    {K::Option, "ImgOpSaveMode", 1, "ToNotebook", 34, 106, 16, 16, ""},
    {K::Label, "lbOpSaveMode", 1, "", 56, 102, 300, 24, "全部单词存入笔记本"},
    {K::Label, "lbNewName", 0, "", 24, 144, 110, 24, "新建书本名字："},
    {K::Panel, "fmBookName", 0, "", 134, 140, 322, 30, ""},
    {K::Label, "lbDegreeFrom", 0, "", 24, 184, 100, 24, "只取陌生度从"},
    {K::Panel, "fmDegreeMin", 0, "", 126, 180, 56, 30, ""},
    {K::Label, "lbDegreeTo", 0, "", 190, 184, 24, 24, "到"},
    {K::Panel, "fmDegreeMax", 0, "", 214, 180, 56, 30, ""},
    {K::Label, "lbDegreeWords", 0, "", 278, 184, 80, 24, "的单词"},
    {K::Label, "lbSortMode", 0, "", 24, 220, 300, 24, "新书中的单词排序方式"},
    {K::Option, "ImgOpSortMode", 0, "Original", 34, 252, 16, 16, ""},
    {K::Label, "lbOpSortMode", 0, "", 56, 248, 80, 24, "按原顺序"},
    {K::Option, "ImgOpSortMode", 1, "Normal", 144, 252, 16, 16, ""},
    {K::Label, "lbOpSortMode", 1, "", 166, 248, 60, 24, "正序"},
    {K::Option, "ImgOpSortMode", 2, "Inverse", 234, 252, 16, 16, ""},
    {K::Label, "lbOpSortMode", 2, "", 256, 248, 70, 24, "反逆序"},
    {K::Option, "ImgOpSortMode", 3, "Random", 334, 252, 16, 16, ""},
    {K::Label, "lbOpSortMode", 3, "", 356, 248, 60, 24, "随机"},
    {K::Checkbox, "ImgCheckbox", 0, "KeepDegree", 34, 292, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 56, 288, 340, 24, "新书或笔记本的单词保持原有陌生度"},
    {K::Button, "btFunction", 0, "btOk", 276, 336, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 372, 336, 84, 30, "取消"},
};
}  // namespace

// The caption is the window title that other programs read, while the visible text comes from
// lbTitle, so the heading is null. Changing the visible title therefore leaves the window
// findable.
const WindowTable kDigestFormTable = {"kalvointerface", "DigestForm", "Kalvo7.0-Dialog", nullptr, 480, 512,
                                      kDigestRows};
// Height 418 leaves 16 pixels below the buttons, which end at 372 + 30 = 402; the other tables of
// this group keep the same margin.
const WindowTable kSaveToNoteFormTable = {"kalvointerface", "SaveToNoteForm", "Kalvo7.0-Dialog", nullptr, 400, 418,
                                          kSaveToNoteRows};
// A row added above the buttons moves them down, and the height 438 has to grow by the same amount
// to keep the 16 pixels below 422.
const WindowTable kNoteToBookFormTable = {"kalvointerface", "NoteToBookForm", "Kalvo7.0-Dialog", nullptr, 480, 438,
                                          kNoteToBookRows};
// This folder name starts with a small letter, unlike its neighbours. On a file system that tells
// case apart it must be spelled the same way in the skin tree and in the call to InitInterface.
const WindowTable kRearrangeFormTable = {"kalvointerface", "rearrangeForm", "Kalvo7.0-Dialog", nullptr, 480, 382,
                                         kRearrangeRows};

}  // namespace window_kit
