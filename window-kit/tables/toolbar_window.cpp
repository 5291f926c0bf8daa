// The dictionary's mini toolbar: the drag handle (a strip the window places),
// the word box and four small buttons; pause and resume capture lie on the same
// spot, one of them shown at a time.
#include "window-kit/tables/skin_tables.h"

namespace window_kit {

namespace {
using K = ControlKind;
constexpr ControlRow kToolbarRows[] = {
    {K::Panel, "teWord", 0, "", 10, 0, 110, 24, ""},
    {K::Button, "btFunction", 0, "btMainWnd", 122, 0, 25, 25, "查"},
    {K::Button, "btFunction", 17, "btPauseFinger", 147, 0, 25, 25, "停"},
    {K::Button, "btFunction", 18, "btEnableFinger", 147, 0, 25, 25, "取"},
    {K::Button, "btFunction", 4, "btSetting", 172, 0, 25, 25, "设"},
    {K::QuietButton, "btFunction", 8, "btExit", 197, 0, 25, 25, "退"},
};
}  // namespace

// 3315 x 375 twips, without a title band.
const WindowTable kToolbarFormTable = {"ombrelinterface", "toolbarForm", "toolbarForm", nullptr, 222, 25, kToolbarRows};

}  // namespace window_kit
