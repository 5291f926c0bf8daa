// The options dialog's decisions without the dialog: from the values the
// program keeps for the run to what the controls show, and from the controls,
// on OK, back into those values, to the engine and the window (their immediate
// effects) and to the store, in that order. Cancel changes nothing, so it has
// nothing here.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "programs/ombrel/dic_settings.h"

namespace dicoptions {

// The capture delays of the delay list, in its order (DelayMode 0 to 4).
inline constexpr std::array<const char*, 5> kDelayNames = {"最短", "较短", "适中", "较长", "最长"};
// The finger window's colour pairs (FingerColorIndex 0 to 19).
inline constexpr std::array<const char*, 20> kColourNames = {
    "碧海蓝天", "绿叶红花", "恬静",     "变色龙", "沉思",     "香山红叶", "月亮河",   "紫罗兰", "沙漠绿洲", "孤独的人",
    "火烧云",   "青出于蓝", "山雨欲来", "初秋",   "平凡",     "及时雨",   "夜色阑珊", "鹤发童颜", "傲雪寒梅", "青山残雪"};
// The modifier keys of the five choices, in the dialog's order: none, Ctrl, Shift, Alt, Ctrl and Alt.
inline constexpr std::array<int, 5> kHelpKeys = {0, 17, 16, 18, 19};
// What a digest does with a word the notebook holds already, in the dialog's order.
inline constexpr std::array<std::string_view, 3> kRepeatModes = {DicSettings::kDigest, DicSettings::kAsk,
                                                                 DicSettings::kNoDigest};

// What the dialog's controls show. A list entry of -1 selects nothing.
struct Controls {
    int delay = -1;            // cbDelay
    int colour = -1;           // ColorList
    int notebook = 0;          // cbNoteBook
    bool notebook_enabled = false;
    std::string learner_label;  // lbUser (GBK)
    bool sound = false, minimize = false, user_dict = false, toolbar = false, use_taskbar = false;
    bool fast_search = false, english_first = false, show_grade = false, auto_save = false, transparent = false;
    int repeat = 1;          // rbRepeat: 0 "Digest", 1 "Ask", 2 "NoDigest"
    bool ie5_yes = true;     // opIe5Yes, else opIe5No
    bool longest_first = true;  // rbMax, else rbMin
    int help_key_choice = -1;   // the chosen of the five modifier-key buttons, -1 none
};

// The learner the notebook list belongs to: no folder, no learner.
struct Learner {
    std::string folder_name;          // GBK, "" for none
    std::vector<std::string> notebooks;  // the twenty names (GBK)
};

// The dialog's load: the controls for the values in memory.
Controls Load(const DicSettings::Values& values, const Learner& learner);

// The modifier key a choice of the five stands for; 0 for no choice.
int HelpKeyOf(int choice);
// The choice showing a modifier key; -1 for a key no button stands for.
int ChoiceOfHelpKey(int key);

// What OK tells the engine library and the main window, the moment it does.
class Effects {
public:
    virtual ~Effects() = default;
    virtual void SetHelpKey(int key) = 0;
    virtual void ShowGrade(int flag) = 0;
    virtual void SetCaptureInterval(int milliseconds) = 0;
    virtual void SetEnglishMeanFirst(int flag) = 0;
    virtual void SetIfIe5(int flag) = 0;
    virtual void SetColourIndex(int index) = 0;
};

// Where OK stores: "NewOmbrel", section "Settings".
class Store {
public:
    virtual ~Store() = default;
    virtual void Save(std::string_view key, const std::string& value) = 0;
};
// The program's own settings store.
class ProgramStore final : public Store {
public:
    void Save(std::string_view key, const std::string& value) override;
};

// The capture timer's interval after OK. It is 20 ms shorter than the start's
// (DicSettings::FingerTimerInterval) for the same DelayMode, as the dialog has
// always set it.
inline int IntervalAfterOk(int delay_mode) { return delay_mode * 50 + 20; }

// OK: the controls into memory, to the engine and the window, and to the store.
void Ok(const Controls& controls, DicSettings::Values& values, Effects& effects, Store& store);

}  // namespace dicoptions
