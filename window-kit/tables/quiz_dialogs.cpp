// The recall quiz's two dialogs: the question count of the vocabulary estimate
// and the choice what to do with the re-test records left at the end of an
// AutoTest run. The hours box of the second is a standard drop-down list the
// dialog places over the panel "fmDelay".
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kSelectQtNumRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 140, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 0, "btWinClose", 208, 5, 28, 24, "关闭"},
    {K::Label, "lbHeading", 0, "", 16, 40, 200, 24, "选择题目数量"},
    // Five rows 20 apart inside the panel, the buttons apart below it.
    {K::Panel, "Panel1", 0, "", 16, 66, 210, 110, ""},
    {K::Option, "ImgOpQtNum", 0, "20", 44, 75, 16, 16, ""},
    {K::Label, "lbOpQtNum", 0, "", 66, 72, 100, 20, "20"},
    {K::Option, "ImgOpQtNum", 1, "50", 44, 95, 16, 16, ""},
    {K::Label, "lbOpQtNum", 1, "", 66, 92, 100, 20, "50"},
    {K::Option, "ImgOpQtNum", 2, "100", 44, 115, 16, 16, ""},
    {K::Label, "lbOpQtNum", 2, "", 66, 112, 100, 20, "100"},
    {K::Option, "ImgOpQtNum", 3, "150", 44, 135, 16, 16, ""},
    {K::Label, "lbOpQtNum", 3, "", 66, 132, 100, 20, "150"},
    {K::Option, "ImgOpQtNum", 4, "200", 44, 155, 16, 16, ""},
    {K::Label, "lbOpQtNum", 4, "", 66, 152, 100, 20, "200"},
    {K::Button, "btFunction", 1, "btOk", 30, 186, 80, 28, "确定"},
    {K::QuietButton, "btFunction", 2, "btCancel", 132, 186, 80, 28, "取消"},
};

constexpr ControlRow kDelayOpRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::TitleButton, "btFunction", 0, "btWinClose", 352, 5, 28, 24, "关闭"},
    {K::Label, "lbHeading", 0, "", 16, 40, 300, 24, "处理建议重考的单词"},
    {K::Panel, "Panel1", 0, "", 16, 66, 354, 94, ""},
    {K::Option, "ImgOpMode", 0, "Delete", 30, 78, 16, 16, ""},
    {K::Label, "lbOpMode", 0, "", 54, 74, 310, 24, "删除这些单词，以后也不重考了"},
    {K::Option, "ImgOpMode", 1, "SimpleCancel", 30, 104, 16, 16, ""},
    {K::Label, "lbOpMode", 1, "", 54, 100, 310, 24, "暂时不管它（20分钟后提醒重考)"},
    {K::Option, "ImgOpMode", 2, "Delay", 30, 130, 16, 16, ""},
    {K::Label, "lbOpMode", 2, "", 54, 126, 56, 24, "推迟到"},
    {K::Panel, "fmDelay", 0, "", 112, 126, 56, 24, ""},
    {K::Label, "lbHours", 0, "", 174, 126, 190, 24, "小时后再提醒重考"},
    {K::Panel, "Panel2", 0, "", 16, 168, 354, 196, ""},
    {K::Label, "lbExplain", 0, "", 24, 172, 338, 70,
     "    如果您进行了一次词义回想测验，有不会的，那么不会的单词将被记录，测验过后6小时Tarvin英语Halcyrn会提醒您将不会的单词重测一遍。"},
    {K::Label, "lbExplain", 1, "", 24, 244, 338, 116,
     "    Tarvin英语Halcyrn每隔20分钟检查一下有没有要重测的内容，有就提醒您。如果您不想让小Halcyrn提醒，那么鼠标点击计算机屏幕右下角的Tarvin英语Halcyrn图标，在弹出的菜单上将“单词复习自动提醒”去掉"},
    {K::Button, "btFunction", 1, "btOk", 294, 374, 76, 30, "确定"},
};
}  // namespace

// 3630 x 3375 and 5790 x 6180 twips.
const WindowTable kSelectQtNumFormTable = {"kalvointerface", "SelectQtNumForm", "Zumbrevalt-Dialog", nullptr, 242, 225,
                                           kSelectQtNumRows};
const WindowTable kDelayOpFormTable = {"kalvointerface", "ModeForm", "Zumbrevalt-Dialog", nullptr, 386, 412,
                                       kDelayOpRows};

}  // namespace window_kit
