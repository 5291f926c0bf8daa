// The main program's windows of learner management: the chooser of the four
// actions on learner records and the backup and restore windows. The drive and
// folder lists of the two copy windows are standard list controls placed by
// the windows themselves over the panel.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kManageUserRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Panel, "Panel1", 0, "", 16, 44, 288, 166, ""},
    {K::Option, "ImgOpMode", 0, "ChangeUser", 44, 62, 16, 16, ""},
    {K::Label, "lbOpMode", 0, "", 68, 58, 220, 24, "更换用户"},
    {K::Option, "ImgOpMode", 1, "Backup", 44, 98, 16, 16, ""},
    {K::Label, "lbOpMode", 1, "", 68, 94, 220, 24, "学习记录备份"},
    {K::Option, "ImgOpMode", 2, "Restore", 44, 134, 16, 16, ""},
    {K::Label, "lbOpMode", 2, "", 68, 130, 220, 24, "学习记录恢复"},
    {K::Option, "ImgOpMode", 3, "Upgrade", 44, 170, 16, 16, ""},
    {K::Label, "lbOpMode", 3, "", 68, 166, 220, 24, "老版本学习记录升级"},
    {K::Button, "btFunction", 0, "btOk", 120, 224, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 216, 224, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 286, 4, 28, 24, "关闭"},
};

constexpr ControlRow kBackupRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "lbPrompt", 0, "", 20, 44, 312, 40, "请选择将学习记录备份到哪个文件夹"},
    {K::Panel, "Panel1", 0, "", 16, 86, 320, 326, ""},
    {K::Button, "btFunction", 0, "btOk", 150, 428, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 248, 428, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 318, 4, 28, 24, "关闭"},
};

constexpr ControlRow kRestoreRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "lbPrompt", 0, "", 20, 44, 312, 40, "请指出以前备份下的学习记录在哪个文件夹"},
    {K::Panel, "Panel1", 0, "", 16, 86, 320, 326, ""},
    {K::Button, "btFunction", 0, "btOk", 150, 428, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 248, 428, 84, 30, "取消"},
    {K::TitleButton, "btFunction", 2, "btWinClose", 318, 4, 28, 24, "关闭"},
};
}  // namespace

// The copy windows are 5280 x 7110 twips.
const WindowTable kManageUserFormTable = {"kalvointerface", "ManageUserForm", "Kalvo7.0-Dialog", "用户管理",
                                          320, 270, kManageUserRows};
const WindowTable kBackupFormTable = {"kalvointerface", "BackupForm", "Kalvo7.0-Dialog", "学习记录备份",
                                      352, 474, kBackupRows};
const WindowTable kRestoreFormTable = {"kalvointerface", "RestoreForm", "Kalvo7.0-Dialog", "学习记录恢复",
                                       352, 474, kRestoreRows};

}  // namespace window_kit
