// SampleForm: the kit's sample window, every kind of control on one skinned
// window, so that a person can look at the default skin in one picture.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
// The three toggles are 88 wide at steps of 90, leaving 2 pixels between them, and end at y 76 (46
// + 30), one pixel inside the panel that starts at 75, so no gap opens between them and the page
// below. Each option or checkbox is paired with a label of the same number whose top is 4 pixels
// higher, so that a 16-pixel box and a 24-pixel caption share a middle line. In the link rows the
// fourth field begins with the kind of target, "web-", "help-" or "mail-", followed by the target
// itself.
constexpr ControlRow kRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 396, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 424, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 452, 5, 28, 24, "关闭"},

    {K::Toggle, "ImgTgSample", 0, "tgWords", 20, 46, 88, 30, "单词"},
    {K::Toggle, "ImgTgSample", 1, "tgSentence", 110, 46, 88, 30, "例句"},
    {K::Toggle, "ImgTgSample", 2, "tgPhrase", 200, 46, 88, 30, "词组"},

    {K::Panel, "fmPage", 0, "", 20, 75, 448, 136, ""},
    {K::Label, "lbTitle", 0, "", 36, 90, 200, 22, "学习方式"},
    {K::Option, "ImgOpStudyMode", 0, "Page", 40, 122, 16, 16, ""},
    {K::Label, "lbOpStudyMode", 0, "", 64, 118, 200, 24, "按页学习（每页七个单词）"},
    {K::Option, "ImgOpStudyMode", 1, "Unit", 40, 152, 16, 16, ""},
    {K::Label, "lbOpStudyMode", 1, "", 64, 148, 200, 24, "按单元学习"},
    {K::Option, "ImgOpStudyMode", 2, "Free", 40, 182, 16, 16, ""},
    {K::Label, "lbOpStudyMode", 2, "", 64, 178, 200, 24, "自由浏览（暂不可用）"},

    {K::Label, "lbTitle", 1, "", 284, 90, 170, 22, "学习选项"},
    {K::Checkbox, "ImgCheckbox", 0, "chkLoadTipsAtStartup", 288, 122, 16, 16, ""},
    {K::Label, "lbCheckbox", 0, "", 312, 118, 150, 24, "启动时显示学习提示"},
    {K::Checkbox, "ImgCheckbox", 1, "chkPlaySound", 288, 152, 16, 16, ""},
    {K::Label, "lbCheckbox", 1, "", 312, 148, 150, 24, "自动朗读单词"},
    {K::Checkbox, "ImgCheckbox", 2, "chkShowPron", 288, 182, 16, 16, ""},
    {K::Label, "lbCheckbox", 2, "", 312, 178, 150, 24, "显示音标 (IPA)"},

    {K::Button, "btFunction", 3, "btReviewBook", 20, 230, 128, 36, "开始复习"},
    {K::Button, "btFunction", 4, "btNewWords", 160, 230, 128, 36, "学习新词"},
    {K::Button, "btFunction", 5, "btTest", 300, 230, 128, 36, "单词测试"},

    {K::Link, "lbLink", 0, "web-https://example.org/", 24, 299, 64, 20, "访问网站"},
    {K::Link, "lbLink", 1, "help-SampleForm", 100, 299, 64, 20, "使用帮助"},
    {K::Link, "lbLink", 2, "mail-help@example.org", 176, 299, 64, 20, "联系我们"},
    {K::Button, "btFunction", 6, "btOk", 292, 294, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 7, "btCancel", 384, 294, 84, 30, "取消"},
};
}  // namespace

// The height leaves 18 pixels under the last buttons (294 + 30 = 324 of 342). The right margin is
// 20, like the left: the panel and the cancel button both end at x 468 of 488.
const WindowTable kSampleFormTable = {"kalvointerface", "SampleForm", "Kalvo7.0-Dialog", "学习设置 · 示例窗口",
                                      488, 342, kRows};

}  // namespace window_kit
