// Automatic browsing: the word panel, the history rows, the buttons, the
// options column, the detail pane with its tabs (the same pictures as the
// review window's, in its folder) and the note box. 12000 x 9000 twips.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {
namespace {

using K = ControlKind;

// Pause and Play share the spot 60, 307, and btWinMax and btWinNormal share 720, 5, so one of each
// pair has to be hidden. The function buttons step by 46 pixels, the toggles by 47. Check boxes
// pair with their captions by index, not by place in the column: from top to bottom the indexes
// run 4, 3, 1, 2, 5, 0, 6, so WordSound at the top is 4 and its text is lbCheckbox 4. The history
// rows use the indexes 2 and 3 and stand 24 pixels apart. The last value of a toggle row names the
// folder of its pictures.
constexpr ControlRow kBrowseRows[] = {
    {K::TitleButton, "btFunction", 8, "btWinHelp", 656, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 9, "btWinMin", 688, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 10, "btWinMax", 720, 5, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 11, "btWinNormal", 720, 5, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 12, "btWinClose", 756, 5, 28, 24, "关闭"},
    {K::Label, "lbStatus", 0, "", 56, 79, 430, 20, ""},
    {K::Label, "lbTimeLeft", 0, "", 492, 79, 255, 20, ""},
    {K::Panel, "piWord", 2, "", 86, 112, 194, 22, ""},
    {K::Panel, "piMean", 2, "", 288, 112, 300, 22, ""},
    {K::Panel, "Picture1", 2, "", 594, 112, 120, 22, ""},
    {K::Panel, "piWord", 3, "", 86, 136, 194, 22, ""},
    {K::Panel, "piMean", 3, "", 288, 136, 300, 22, ""},
    {K::Panel, "Picture1", 3, "", 594, 136, 120, 22, ""},
    {K::Panel, "piBrowse", 0, "", 60, 176, 680, 101, ""},
    {K::Label, "lbSample", 0, "", 78, 282, 651, 19, ""},
    {K::Button, "btFunction", 0, "Pause", 60, 307, 42, 26, "暂停"},
    {K::Button, "btFunction", 1, "Play", 60, 307, 42, 26, "继续"},
    {K::Button, "btFunction", 2, "PrevWord", 106, 307, 42, 26, "上一词"},
    {K::Button, "btFunction", 3, "NextWord", 152, 307, 42, 26, "下一词"},
    {K::Button, "btFunction", 4, "Speedup", 198, 307, 42, 26, "加快"},
    {K::Button, "btFunction", 5, "Slowdown", 244, 307, 42, 26, "减慢"},
    {K::Button, "btFunction", 6, "Digest", 290, 307, 42, 26, "摘录"},
    {K::Button, "btFunction", 7, "Exit", 336, 307, 42, 26, "返回"},
    {K::Label, "Label3", 0, "", 382, 312, 40, 20, "陌生度"},
    {K::Label, "ImgDegree", 0, "", 424, 309, 24, 24, ""},
    {K::Label, "Label4", 0, "", 456, 312, 66, 20, "拼写单词："},
    {K::Panel, "teSpell", 0, "", 522, 312, 211, 20, ""},
    {K::Toggle, "ImgTgDetail", 0, "dtMean", 60, 346, 46, 24, "词义", "ReviewForm"},
    {K::Toggle, "ImgTgDetail", 1, "dtEMean", 107, 346, 46, 24, "英释", "ReviewForm"},
    {K::Toggle, "ImgTgDetail", 2, "dtSample", 154, 346, 46, 24, "例句", "ReviewForm"},
    {K::Toggle, "ImgTgDetail", 3, "dtPhrase", 201, 346, 46, 24, "短语", "ReviewForm"},
    {K::Toggle, "ImgTgDetail", 4, "dtVary", 248, 346, 46, 24, "变形", "ReviewForm"},
    {K::Toggle, "ImgTgDetail", 5, "dtRoot", 295, 346, 46, 24, "词根", "ReviewForm"},
    {K::Toggle, "ImgTgDetail", 6, "dtSyno", 342, 346, 46, 24, "同义", "ReviewForm"},
    {K::Panel, "piWeb", 0, "", 59, 372, 569, 146, ""},
    {K::Checkbox, "ImgCheckbox", 4, "WordSound", 656, 352, 16, 16, ""},
    {K::Label, "lbCheckbox", 4, "", 676, 350, 80, 20, "单词发声"},
    {K::Label, "Label2", 0, "", 656, 372, 80, 20, "朗读次数："},
    {K::Panel, "cbPlayTimes", 0, "", 672, 394, 60, 22, ""},
    {K::Checkbox, "ImgCheckbox", 3, "SpellSound", 656, 424, 16, 16, ""},
    {K::Label, "lbCheckbox", 3, "", 676, 422, 80, 20, "拼读单词"},
    {K::Checkbox, "ImgCheckbox", 1, "MeanSound", 656, 446, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 676, 444, 80, 20, "解释发声"},
    {K::Checkbox, "ImgCheckbox", 2, "SentenceSound", 656, 468, 16, 16, ""},
    {K::Label, "lbCheckbox", 2, "", 676, 466, 80, 20, "例句发声"},
    {K::Checkbox, "ImgCheckbox", 5, "DelayMean", 656, 490, 16, 16, ""},
    {K::Label, "lbCheckbox", 5, "", 676, 488, 80, 20, "词义缓出"},
    {K::Checkbox, "ImgCheckbox", 0, "Uppercase", 656, 512, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 676, 510, 80, 20, "单词大写"},
    {K::Checkbox, "ImgCheckbox", 6, "AutoNextLoop", 656, 534, 16, 16, ""},
    {K::Label, "lbCheckbox", 6, "", 676, 532, 80, 20, "自动循环"},
    {K::Panel, "teNote", 0, "", 64, 524, 557, 31, ""},
};

}  // namespace

// At 15 twips to the pixel, 12000 x 9000 gives 800 x 600. SkinnedForm fixes the window at this
// size, so the rows have to fit it: btWinClose ends at 756 + 28 = 784 and the lowest row, teNote,
// at 524 + 31 = 555. No Label row lies in the 34-pixel band, as the first, lbStatus, starts at 79;
// BandTitleRow therefore finds no title label, and the band's text is the heading. The toggles
// take their pictures from ReviewForm, so changes to those files show in both windows.
const WindowTable kBrowseFormTable = {"kalvointerface", "BrowseForm", "Kalvo7.0", "自动浏览", 800, 600, kBrowseRows};

}  // namespace window_kit
