/*
 * Translates between the stored settings and the positions of the options dialog's controls. Load
 * turns each list value that is out of range into -1, nothing selected, and Ok takes the controls
 * back into the same values. Ok relies on its order: memory is filled first, and the effects and
 * the store then read from memory, not from the controls, so a list with no selection can fall
 * back on the value kept there.
 */
#include "programs/ombrel/options_core.h"

#include "programs/common/settings.h"
#include "programs/ombrel/messages.h"

namespace dicoptions {

namespace {

int Flag(bool on) { return on ? 1 : 0; }

}  // namespace

// Choice 1 gives 17 (Ctrl). Choice 0 and anything outside the five, such as -1, give 0, no
// modifier key.
int HelpKeyOf(int choice) {
    return choice >= 0 && choice < static_cast<int>(kHelpKeys.size()) ? kHelpKeys[static_cast<std::size_t>(choice)] : 0;
}

// The reverse of HelpKeyOf: 18 gives 3 and 0 gives 0, while a key outside the table, such as 20,
// gives -1.
int ChoiceOfHelpKey(int key) {
    for (std::size_t i = 0; i < kHelpKeys.size(); ++i)
        if (kHelpKeys[i] == key) return static_cast<int>(i);
    return -1;
}

Controls Load(const DicSettings::Values& v, const Learner& learner) {
    Controls c;
    c.delay = v.DelayMode >= 0 && v.DelayMode < static_cast<int>(kDelayNames.size()) ? v.DelayMode : -1;
    // An empty folder name means no learner: the notebook list is disabled, which Ok reads as
    // notebook 0.
    if (learner.folder_name.empty()) {
        c.learner_label = std::string(DicMessages::kOptionsNoLearner);
        c.notebook = 0;
        c.notebook_enabled = false;
    } else {
        c.learner_label = std::string(DicMessages::kOptionsLearner) + learner.folder_name;
        c.notebook_enabled = true;
        const int count = static_cast<int>(learner.notebooks.size());
        // Checked against the names really supplied, so a remembered notebook beyond a shorter
        // list selects nothing.
        c.notebook = v.DefaultDigestNoteBook >= 0 && v.DefaultDigestNoteBook < count ? v.DefaultDigestNoteBook : -1;
    }
    c.colour = v.FingerColorIndex >= 0 && v.FingerColorIndex < static_cast<int>(kColourNames.size()) ? v.FingerColorIndex : -1;
    c.sound = v.SoonSound != 0;
    c.minimize = v.Minimize != 0;
    c.user_dict = v.UseUserDict != 0;
    c.toolbar = v.ShowToolBar != 0;
    c.use_taskbar = v.UseTaskBar != 0;
    c.fast_search = v.FastSearch != 0;
    c.english_first = v.FingerEfirst != 0;
    c.show_grade = v.DispWordGrade != 0;
    c.auto_save = v.AutoSave != 0;
    // Any text but the other two reads as "Ask", so it shows as "Ask".
    c.repeat = 1;
    for (std::size_t i = 0; i < kRepeatModes.size(); ++i)
        if (kRepeatModes[i] == v.NoteRepeatMode) c.repeat = static_cast<int>(i);
    c.ie5_yes = v.UsingIe5 != 0;
    // Only 1 means longest first; every other value shows as the second button, and Ok then stores
    // it as 2.
    c.longest_first = v.CwordAbstractMode == 1;
    c.help_key_choice = ChoiceOfHelpKey(v.HelpKey);
    c.transparent = v.TransparentWnd != 0;
    return c;
}

void Ok(const Controls& c, DicSettings::Values& v, Effects& effects, Store& store) {
    // 1. Into memory; the modifier key to the capture at once.
    if (c.colour >= 0) v.FingerColorIndex = c.colour;
    // Unlike the colour and the delay, a missing choice here does not keep the old value but
    // becomes 0.
    v.HelpKey = HelpKeyOf(c.help_key_choice);
    effects.SetHelpKey(v.HelpKey);
    v.Minimize = Flag(c.minimize);
    v.SoonSound = Flag(c.sound);
    v.UseUserDict = Flag(c.user_dict);
    v.ShowToolBar = Flag(c.toolbar);
    v.UseTaskBar = Flag(c.use_taskbar);
    v.FastSearch = Flag(c.fast_search);
    v.FingerEfirst = Flag(c.english_first);
    v.DispWordGrade = Flag(c.show_grade);
    if (c.delay >= 0) v.DelayMode = c.delay;  // no entry chosen keeps a working interval
    v.AutoSave = Flag(c.auto_save);
    v.TransparentWnd = Flag(c.transparent);
    // 2. The repeat rule, stored on its own before the rest.
    v.NoteRepeatMode = std::string(kRepeatModes[c.repeat >= 0 && c.repeat < 3 ? static_cast<std::size_t>(c.repeat) : 1]);
    store.Save(DicSettings::kNoteRepeatModeKey, v.NoteRepeatMode);
    // 3. The grade and the capture timer.
    effects.ShowGrade(v.DispWordGrade);
    // Taken from DelayMode in memory, since the control may be -1. Mode 2 gives 2 * 50 + 20 = 120
    // ms.
    effects.SetCaptureInterval(IntervalAfterOk(v.DelayMode));
    // 4. The browser question is never shown here, so its stored value stays as it was.
    if (c.ie5_yes != (v.UsingIe5 != 0)) v.UsingIe5 = c.ie5_yes ? -1 : 0;
    v.CwordAbstractMode = c.longest_first ? 1 : 2;
    // 5. The store, in this order.
    v.DefaultDigestNoteBook = c.notebook_enabled && c.notebook >= 0 ? c.notebook : 0;
    // The pairs copy the numbers as they stand at this point, so each field has to be set above
    // the table; a change made below it would not reach the store.
    const std::pair<const DicSettings::Key&, int> saved[] = {
        {DicSettings::kDefaultDigestNoteBook, v.DefaultDigestNoteBook},
        {DicSettings::kAutoSave, v.AutoSave},
        {DicSettings::kDelayMode, v.DelayMode},
        {DicSettings::kDispWordGrade, v.DispWordGrade},
        {DicSettings::kMinimize, v.Minimize},
        {DicSettings::kHelpKey, v.HelpKey},
        {DicSettings::kCwordAbstractMode, v.CwordAbstractMode},
        {DicSettings::kFingerColorIndex, v.FingerColorIndex},
        {DicSettings::kSoonSound, v.SoonSound},
        {DicSettings::kUseUserDict, v.UseUserDict},
        {DicSettings::kShowToolBar, v.ShowToolBar},
        {DicSettings::kUseTaskBar, v.UseTaskBar},
        {DicSettings::kUsingIe5, v.UsingIe5},
        {DicSettings::kFastSearch, v.FastSearch},
        {DicSettings::kFingerEfirst, v.FingerEfirst},
        {DicSettings::kTransparentWnd, v.TransparentWnd},
    };
    for (const auto& [key, value] : saved) store.Save(key.name, std::to_string(value));
    // 6. The capture library.
    effects.SetEnglishMeanFirst(v.FingerEfirst);
    effects.SetIfIe5(v.UsingIe5);
    effects.SetColourIndex(v.FingerColorIndex);
}

// Fixes the application and the section, so callers give just the key and its text.
void ProgramStore::Save(std::string_view key, const std::string& value) {
    ProgramSettings::Save(DicSettings::kApplication, DicSettings::kSection, key, value);
}

}  // namespace dicoptions
