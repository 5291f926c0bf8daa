// The main program's windows of learner management: the chooser of the four
// actions on learner records and the backup and restore windows. The drive and
// folder lists of the two copy windows are standard list controls placed by
// the windows themselves over the panel. The title band carries the program's
// name ("lbTitle"); each window's own heading stands below it ("lbHeading").
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kManageUserRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "lbHeading", 0, "", 20, 40, 280, 26, "用户管理"},
    {K::Panel, "Panel1", 0, "", 16, 72, 288, 160, ""},
    {K::Option, "ImgOpMode", 0, "ChangeUser", 44, 90, 16, 16, ""},
    {K::Label, "lbOpMode", 0, "", 68, 86, 220, 24, "更换用户"},
    {K::Option, "ImgOpMode", 1, "Backup", 44, 126, 16, 16, ""},
    {K::Label, "lbOpMode", 1, "", 68, 122, 220, 24, "学习记录备份"},
    {K::Option, "ImgOpMode", 2, "Restore", 44, 162, 16, 16, ""},
    {K::Label, "lbOpMode", 2, "", 68, 158, 220, 24, "学习记录恢复"},
    {K::Option, "ImgOpMode", 3, "Upgrade", 44, 198, 16, 16, ""},
    {K::Label, "lbOpMode", 3, "", 68, 194, 220, 24, "老版本学习记录升级"},
    {K::Button, "btFunction", 0, "btOk", 120, 246, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 216, 246, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 286, 4, 28, 24, "关闭"},
};

constexpr ControlRow kBackupRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "lbHeading", 0, "", 20, 40, 312, 26, "学习记录备份"},
    {K::Label, "lbPrompt", 0, "", 20, 68, 312, 22, "请选择将学习记录备份到哪个文件夹"},
    {K::Panel, "Panel1", 0, "", 16, 96, 320, 316, ""},
    {K::Button, "btFunction", 0, "btOk", 150, 428, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 248, 428, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 318, 4, 28, 24, "关闭"},
};

constexpr ControlRow kRestoreRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "lbHeading", 0, "", 20, 40, 312, 26, "学习记录恢复"},
    {K::Label, "lbPrompt", 0, "", 20, 68, 312, 22, "请指出以前备份下的学习记录在哪个文件夹"},
    {K::Panel, "Panel1", 0, "", 16, 96, 320, 316, ""},
    {K::Button, "btFunction", 0, "btOk", 150, 428, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 248, 428, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 318, 4, 28, 24, "关闭"},
};
}  // namespace

// The copy windows are 5280 x 7110 twips.
const WindowTable kManageUserFormTable = {"kalvointerface", "ManageUserForm", "Kalvo7.0-Dialog", nullptr, 320, 290,
                                          kManageUserRows};
const WindowTable kBackupFormTable = {"kalvointerface", "BackupForm", "Kalvo7.0-Dialog", nullptr, 352, 474,
                                      kBackupRows};
const WindowTable kRestoreFormTable = {"kalvointerface", "RestoreForm", "Kalvo7.0-Dialog", nullptr, 352, 474,
                                       kRestoreRows};

}  // namespace window_kit
