// The launcher's pop-up menu as plain data: its items in menu order, the two
// sub-menus, and the picture each top-level item is drawn from in each of its
// states. Header-only, so the skin generator draws the same pictures the menu
// reads. Captions are GBK; they show only where no picture is drawn.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace HalcyrnMenu {

struct MenuItem {
    std::string_view name;     // the component name, which also names its pictures
    std::string_view caption;  // GBK; "-" is a separator
    bool checkable = false;    // a check item: its checked state has pictures of its own
};

inline constexpr std::string_view kSeparator = "-";

// The top-level items, every one drawn from its pictures.
inline constexpr MenuItem kTopItems[] = {
    {"btArvenny", "Tarvin\xD3\xA2\xD3\xEF\xCD\xF8"},                          // Tarvin英语网
    {"btSentavoGroup", "Sentavo"},
    {"btKalvoGroup", "Kalvo"},
    {"btKalvoDict", "Ombrel"},
    {"btAutoRemind", "\xB5\xA5\xB4\xCA\xB8\xB4\xCF\xB0\xD7\xD4\xB6\xAF\xCC\xE1\xD0\xD1", true},  // 单词复习自动提醒
    {"btAutoStart", "\xBF\xAA\xBB\xFA\xD7\xD4\xB6\xAF\xC6\xF4\xB6\xAF", true},                    // 开机自动启动
    {"btUser", "\xD3\xC3\xBB\xA7\xC2\xDB\xCC\xB3"},                                              // 用户论坛
    {"btCancel", "\xC8\xA1\xCF\xFB\xB2\xD9\xD7\xF7"},                                            // 取消操作
    {"btExit", "\xCD\xCB\xB3\xF6"},                                                              // 退出
};

// The suite's programs, drawn as text.
inline constexpr MenuItem kKalvoGroupItems[] = {
    {"btKalvo", "Kalvo 7.0"},          {"", kSeparator}, {"btOrvenda", "Orvenda"}, {"", kSeparator},
    {"btZumbrevalt", "Zumbrevalt"},    {"", kSeparator}, {"btFerranquist", "KalvoFerranquist"},
    {"", kSeparator},                  {"btOmbrel", "Ombrel"},
};

// The outside sentence program and its four modes, drawn as text.
inline constexpr MenuItem kSentavoGroupItems[] = {
    {"btSentavo", "Sentavo"},
    {"", kSeparator},
    {"btSentavoBrowse", "\xE4\xAF\xC0\xC0\xC0\xFD\xBE\xE4"},  // 浏览例句
    {"", kSeparator},
    {"btSentavoSpell", "\xC6\xB4\xD0\xB4\xC1\xB7\xCF\xB0"},  // 拼写练习
    {"", kSeparator},
    {"btSentavoSearch", "\xCB\xD1\xCB\xF7\xC0\xFD\xBE\xE4"},  // 搜索例句
    {"", kSeparator},
    {"btSentavoAddSentence", "\xCC\xED\xBC\xD3\xC0\xFD\xBE\xE4"},  // 添加例句
};

// The items of a top-level item's sub-menu; empty for a plain item.
inline std::span<const MenuItem> SubMenuItems(std::string_view item) {
    if (item == "btKalvoGroup") return kKalvoGroupItems;
    if (item == "btSentavoGroup") return kSentavoGroupItems;
    return {};
}

// Every drawn item is as high as the sample picture and 24 pixels narrower.
inline constexpr int kSampleWidth = 189;
inline constexpr int kSampleHeight = 21;
inline constexpr int kItemWidth = kSampleWidth - 24;
inline constexpr int kItemHeight = kSampleHeight;

// The picture of a drawn item in a state: the name, "-S" for a checked check
// item, then "-a.bmp" while highlighted or ".bmp".
inline std::string PictureName(const MenuItem& item, bool checked, bool highlighted) {
    std::string name(item.name);
    if (item.checkable && checked) name += "-S";
    name += highlighted ? "-a.bmp" : ".bmp";
    return name;
}

// The top-level item of a name; null for none.
inline const MenuItem* TopItem(std::string_view name) {
    for (const MenuItem& item : kTopItems)
        if (item.name == name) return &item;
    return nullptr;
}

}  // namespace HalcyrnMenu
