// The skinned confirmation box and the notice window. The confirmation box is
// in every root (every program with skinned windows carries it); the notice
// window only in the card program's and the recorder's.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kMessageBoxRows[] = {
    {K::Label, "lbTitle", 0, "", 14, 6, 200, 22, "Tarvin英语"},
    {K::Label, "ImgMsg", 0, "", 30, 56, 32, 32, ""},
    {K::Label, "Label1", 0, "", 72, 60, 200, 24, "请注意"},
    {K::Label, "lbMsg", 0, "", 36, 100, 314, 116, ""},
    {K::Button, "btFunction", 0, "btOk", 96, 252, 84, 30, "确定"},
    {K::QuietButton, "btFunction", 1, "btCancel", 206, 252, 84, 30, "取消"},
    // A question answered Yes or No: these two stand in place of OK and Cancel.
    {K::Button, "btFunction", 2, "btYes", 96, 252, 84, 30, "是"},
    {K::QuietButton, "btFunction", 3, "btNo", 206, 252, 84, 30, "否"},
};

constexpr ControlRow kNoticeRows[] = {
    {K::Label, "ImgIcon", 0, "", 14, 8, 32, 32, ""},
    {K::Label, "lbTitle", 0, "", 56, 12, 400, 24, "重要提示"},
    {K::Label, "lbMsg", 0, "", 30, 60, 427, 100, ""},
    {K::Button, "btFunction", 0, "btOk", 390, 170, 84, 30, "确定"},
};
}  // namespace

const WindowTable kLgMsgBoxFormTable = {nullptr, "lgMsgBoxForm", "Kalvo7.0-Dialog", nullptr, 386, 305,
                                        kMessageBoxRows};
const WindowTable kMySimpleMsgFormTable = {"fqinterface", "MySimpleMsgForm", "请注意", nullptr, 490, 211,
                                           kNoticeRows};

}  // namespace window_kit
