// The control tables of the skinned windows. Each window declares its controls
// in one table, in design order (the order the kit walks them): what kind of
// control, its array name, Index, Tag, place and size in pixels, and its caption.
// The same table builds the window's controls (form_builder.h) and drives the
// skin generator, which draws every state picture of every Tag into the
// window's folder of the skin tree. A table whose folder is "common" holds the
// buttons every window shares; its pictures go into each root's common folder.
//
// To add a window: write its rows in a file of its own here, declare the table
// in skin_tables.h and list it in skin_tables.cpp.
#pragma once

#include <span>

namespace window_kit {

enum class ControlKind {
    Button,         // "btFunction" picture button, filled: Tag, -a, -p, -d, -s
    QuietButton,    // "btFunction" picture button, outlined (Cancel and the like)
    TitleButton,    // "btFunction" button of the title band, drawn by its Tag
                    // (btWinClose, btWinMin, btWinMax, btWinNormal, btWinHelp)
    Toggle,         // a tab of a toggle group: Tag, -a, -s, -d, -ds
    Checkbox,       // "ImgCheckbox" picture; its pictures are the common GIFs
    Option,         // "ImgOp<G>" picture; its pictures are the common GIFs
    Label,          // text label ("lbCheckbox", "lbOp<G>", any caption)
    Link,           // "lbLink" label; its Tag says what a click opens
    Panel,          // a framed light area of the background (no control), such as
                    // the page under a row of tabs
    Spot,           // the place of a control the window makes itself, not drawn:
                    // nothing shows there while the control is hidden
};

struct ControlRow {
    ControlKind kind;
    const char* name;  // control array name
    int index;
    const char* tag;
    int left, top, width, height;  // pixels
    const char* caption;           // UTF-8; drawn on buttons and tabs, shown by labels
    // Where the pictures of a toggle go when its group has a folder of its own
    // (the group's InitInterface folder); nullptr for the window's folder.
    const char* picture_folder = nullptr;
};

struct WindowTable {
    const char* skin_root;  // "kalvointerface", "fqinterface", "ombrelinterface"; nullptr: every root
    const char* folder;     // what the window passes to InitInterface ("common" for the shared buttons)
    const char* caption;    // the window title (other programs and the drag zone read it)
    const char* heading;    // UTF-8 text of the title band; nullptr for none
    int width, height;      // pixels
    std::span<const ControlRow> controls;
};

}  // namespace window_kit
