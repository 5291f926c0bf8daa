// MainForm: the main window of the main program (12000 x 9000 twips): the
// learner and current-book panels, the function buttons by Tag and the link
// labels. "btConvertToBook" stands on the spot of "btRearrangeBook", and
// "btWinNormal" on that of "btWinMax". The web and mail links get their
// addresses from the installation's settings when the window loads; the Tags
// here hold the defaults.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kRows[] = {
    {K::TitleButton, "btFunction", 0, "btWinHelp", 640, 5, 28, 24, "帮助"},
    {K::TitleButton, "btFunction", 1, "btWinMin", 672, 5, 28, 24, "最小化"},
    {K::TitleButton, "btFunction", 2, "btWinMax", 704, 5, 28, 24, "最大化"},
    {K::TitleButton, "btFunction", 3, "btWinNormal", 704, 5, 28, 24, "还原"},
    {K::TitleButton, "btFunction", 4, "btWinClose", 752, 5, 28, 24, "关闭"},

    {K::Label, "lbTitle", 0, "", 40, 52, 300, 32, "欢迎使用"},
    {K::Label, "lbVersion", 0, "", 620, 60, 150, 22, "Version 7.11"},
    {K::Panel, "fmInfo", 0, "", 30, 94, 740, 84, ""},
    {K::Label, "lbUser", 0, "", 46, 104, 700, 28, ""},
    {K::Label, "pnCurrentBook", 0, "", 46, 140, 700, 28, ""},

    {K::Button, "btFunction", 5, "btSelectBook", 40, 200, 166, 40, "选书"},
    {K::Button, "btFunction", 6, "btNoteBook", 226, 200, 166, 40, "笔记本"},
    {K::Button, "btFunction", 7, "btNewWords", 412, 200, 166, 40, "自由初记"},
    {K::Button, "btFunction", 8, "btPlanNew", 598, 200, 166, 40, "分组初记"},
    {K::Button, "btFunction", 9, "btReviewBook", 40, 252, 166, 40, "复习"},
    {K::Button, "btFunction", 10, "btTest", 226, 252, 166, 40, "测验"},
    {K::Button, "btFunction", 11, "btGame", 412, 252, 166, 40, "游戏"},
    {K::Button, "btFunction", 12, "btEvaluate", 598, 252, 166, 40, "词汇量测试"},
    {K::Button, "btFunction", 13, "btFerranquist", 40, 304, 166, 40, "制Ferranquist"},
    {K::Button, "btFunction", 14, "btRearrangeBook", 226, 304, 166, 40, "重新分组"},
    {K::Button, "btFunction", 15, "btConvertToBook", 226, 304, 166, 40, "转换成书"},
    {K::Button, "btFunction", 16, "btCopySound", 412, 304, 166, 40, "拷贝声音"},
    {K::Button, "btFunction", 17, "btManageUser", 598, 304, 166, 40, "用户管理"},

    {K::Panel, "fmLinks", 0, "", 30, 368, 740, 200, ""},
    {K::Label, "lbGroup", 0, "", 46, 378, 220, 24, "TarvinArvenny网"},
    {K::Label, "lbGroup", 1, "", 296, 378, 220, 24, "TarvinArvenny系列软件"},
    {K::Label, "lbGroup", 2, "", 546, 378, 200, 24, "技术支持"},
    {K::Link, "lbLink", 0, "web-https://www.example.org/", 46, 412, 220, 22, "https://www.example.org/"},
    {K::Link, "lbLink", 1, "web-https://www.example.org/download/", 46, 440, 220, 22, "Tarvin英语软件下载"},
    {K::Link, "lbLink", 2, "web-https://www.example.org/books/", 46, 468, 220, 22, "词库下载"},
    {K::Link, "lbLink", 3, "web-https://www.example.org/patches/", 46, 496, 220, 22, "补丁和升级包下载"},
    {K::Link, "lbLink", 4, "help-sentavo", 296, 412, 220, 22, "Sentavo"},
    {K::Link, "lbLink", 5, "help-makegoodmp3", 296, 440, 220, 22, "制作带例句的MP3"},
    {K::Link, "lbLink", 6, "help-", 546, 412, 200, 22, "联机帮助"},
    {K::Link, "lbLink", 7, "help-KALVOFAQ", 546, 440, 200, 22, "常见问题解答"},
    {K::Link, "lbLink", 8, "mail-support@example.org", 546, 468, 200, 22, "技术支持电子邮件"},
};
}  // namespace

const WindowTable kMainFormTable = {"kalvointerface", "MainForm", "Kalvo7.0", "Kalvo7.0", 800, 600, kRows};

}  // namespace window_kit
