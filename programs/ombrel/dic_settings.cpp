/*
 * Reads the dictionary's settings from the store and keeps them in one shared Values object. Each
 * number goes through Read, which fetches the text, and ValueOf, which checks it against the key's
 * range.
 */
#include "programs/ombrel/dic_settings.h"

#include "programs/common/numbers.h"
#include "programs/common/settings.h"

namespace DicSettings {

// For DelayMode, with range 0 to 4 and default 2, a stored "3" gives 3 while "7" gives 2; it is
// not clamped to 4.
int ValueOf(const Key& key, std::string_view stored) {
    const int value = comNumbers::ReadAsNumber(stored);
    return value >= key.low && value <= key.high ? value : key.default_value;
}

int Read(const Key& key) {
    return ValueOf(key, ProgramSettings::Get(kApplication, kSection, key.name, std::to_string(key.default_value)));
}

// The comparison is exact, so "digest" in lower case also becomes "Ask".
std::string NoteRepeatModeOf(std::string_view stored) {
    if (stored == kDigest || stored == kNoDigest) return std::string(stored);
    return std::string(kAsk);
}

std::string ReadNoteRepeatMode() {
    return NoteRepeatModeOf(ProgramSettings::Get(kApplication, kSection, kNoteRepeatModeKey, kAsk));
}

// Created with the defaults on the first call; all callers share and change the same object.
Values& Current() {
    static Values values;
    return values;
}

void ReadStartValues(Values& v) {
    v.FingerEfirst = Read(kFingerEfirst);
    v.FastSearch = Read(kFastSearch);
    v.ShowToolBar = Read(kShowToolBar);
    v.UseTaskBar = Read(kUseTaskBar);
    v.UsingIe5 = Read(kUsingIe5);
}

void ReadLoadValues(Values& v) {
    v.NoteRepeatMode = ReadNoteRepeatMode();
    v.AutoSave = Read(kAutoSave);
    v.DelayMode = Read(kDelayMode);
    v.DispWordGrade = Read(kDispWordGrade);
    v.WildSearchRange = Read(kWildSearchRange);
    v.Minimize = Read(kMinimize);
    v.HelpKey = Read(kHelpKey);
    v.UseUserDict = Read(kUseUserDict);
    v.CwordAbstractMode = Read(kCwordAbstractMode);
    v.FingerColorIndex = Read(kFingerColorIndex);
    v.SoonSound = Read(kSoonSound);
    v.TransparentWnd = Read(kTransparentWnd);
}

}  // namespace DicSettings
