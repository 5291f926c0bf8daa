/*
 * Carries the strip's settings between the program's settings store and the shared StripState.
 * Loading reads each key with a fallback in text form, brings some values into range, and derives
 * the word range; saving writes the state back as it stands. The start word is kept per book, so
 * CurBook and GroupWordCount must be set before loading, and CurBook must still name the same book
 * when saving.
 */
#include "programs/orvenda/strip_settings.h"

#include <string>

#include <QGuiApplication>
#include <QScreen>

#include "learning-data/caddock/display/word_display.h"
#include "programs/common/numbers.h"
#include "programs/common/settings.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/strip_state.h"

namespace StripSettings {

// Gives an empty ScreenTwips when there is no Qt GUI application or no screen, so settings can be
// loaded without a display.
ScreenTwips PrimaryScreenTwips() {
    if (!QGuiApplication::instance()) return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {screen->geometry().width() * kTwipsPerPixel, screen->geometry().height() * kTwipsPerPixel};
}

}  // namespace StripSettings

namespace {

using namespace StripSettings;

std::string Read(std::string_view key, std::string_view fallback) {
    return ProgramSettings::Get(kApplication, kSection, key, fallback);
}
int ReadNumber(std::string_view key, std::string_view fallback) { return comNumbers::ReadAsNumber(Read(key, fallback)); }

void Write(std::string_view key, std::string_view value) { ProgramSettings::Save(kApplication, kSection, key, value); }
// A number as the store keeps it: one leading blank when not negative.
void WriteNumber(std::string_view key, int value) {
    // The sign's place is always filled: 12 is stored as " 12", -1 as "-1".
    Write(key, (value >= 0 ? " " : "") + std::to_string(value));
}
void WritePlainNumber(std::string_view key, int value) { Write(key, std::to_string(value)); }

// Built anew at each call from the current book; if CurBook changes between load and save, the old
// book's start word lands under the new book's key.
std::string StartWordKey() { return Strip().CurBook + std::string(kStartWordKeyEnding); }

// The floating strip's edge: inside 0 .. screen - 600 twips, else 0.
int OnScreen(int value, int screen_extent) { return value >= 0 && value <= screen_extent - kEdgeTwips ? value : 0; }

}  // namespace

void LoadStripSettings() { LoadStripSettings(PrimaryScreenTwips()); }

int ReadStripNumber(std::string_view key, std::string_view fallback) { return ReadNumber(key, fallback); }
void SaveStripText(std::string_view key, std::string_view value) { Write(key, value); }

void LoadStripSettings(ScreenTwips screen) {
    StripState& s = Strip();
    // Stored as the read-times list's index 0-5; read as the count 1-6, else 0.
    const int play_times = ReadNumber("OrvendaWordPlayTimes", "0") + 1;
    // Stored 5 gives 6 readings, while 6 or -1 gives 0. SaveStripSettings leaves this key out;
    // writing the count back as the index would raise it by one at each load.
    s.WordPlayTimes = play_times >= 1 && play_times <= 6 ? play_times : 0;
    s.DispProgress = ReadNumber("DispProgress", "0");
    // On/off settings are numbers, with -1 as the fallback for on and 0 for off.
    s.Topmost = ReadNumber("Topmost", "-1");
    s.Position = Read("Position", "Floating");
    s.DelayMean = ReadNumber("DelayMean", "0");
    s.Uppercase = ReadNumber("Uppercase", "0");
    const int stay = ReadNumber("StayTime", "2000");
    // Limited because the display timer's interval is derived from it: StayTime / 30, so 2000
    // gives about 67 ms a tick. The next save stores the limited value.
    s.StayTime = stay < kShortestStay ? kShortestStay : stay > kLongestStay ? kLongestStay : stay;
    s.FontName = Read("FontName", OvMessages::kDefaultFontName);
    s.FontSize = ReadNumber("FontSize", "12");
    s.FontBold = ReadNumber("FontBold", "0");
    s.FontItalic = ReadNumber("FontItalic", "0");
    s.DispSentence = ReadNumber("DispSentence", "-1");
    s.WordReadTimes = ReadNumber("WordReadTimes", "2");
    s.RangeStart = ReadNumber(StartWordKey(), "0");
    // The last word is included: 50 words from 100 end at 149. A group count of 0 puts the end
    // before the start, an empty range. RangeEnd itself is not stored, so it has to be worked out
    // again when either value changes.
    s.RangeEnd = s.GroupWordCount + s.RangeStart - 1;
    s.DegreeLoop = ReadNumber("DegreeLoop", "0");
    s.LoopInTurn = ReadNumber("LoopInTurn", "-1");
    s.DefaultFormx = OnScreen(ReadNumber("DefaultFormx", "0"), screen.width);
    s.DefaultFormy = OnScreen(ReadNumber("DefaultFormy", "0"), screen.height);
    s.ColorPair = ReadNumber("ColorPair", "20");
    s.Pronbefore = ReadNumber("Pronbefore", "0");
    s.TwoLines = ReadNumber("TwoLines", "-1");
    s.DispDegree = ReadNumber("DispDegree", "-1");
    s.StartupMode = Read("StartupMode", "ByDate");
    s.WordSound = ReadNumber("WordSound", "-1");
    s.MeanSound = ReadNumber("MeanSound", "0");
    s.SpellSound = ReadNumber("SpellSound", "0");
    s.SentenceSound = ReadNumber("SentenceSound", "0");
    s.AutoRun = ReadNumber("AutoRun", "0");
    // Comes after Uppercase has been read, since this call passes the setting on to the drawing
    // library.
    caddock::vcSetBsrUprFlag(s.Uppercase);
}

// Stores the values as loading left them, so an edge that was off the screen is now saved as 0.
void SaveStripSettings() {
    const StripState& s = Strip();
    WriteNumber("DispProgress", s.DispProgress);
    WriteNumber("Topmost", s.Topmost);
    WriteNumber("DelayMean", s.DelayMean);
    WriteNumber("Uppercase", s.Uppercase);
    WriteNumber("StayTime", s.StayTime);
    Write("FontName", s.FontName);
    WriteNumber("FontSize", s.FontSize);
    WriteNumber("FontBold", s.FontBold);
    WriteNumber("FontItalic", s.FontItalic);
    WriteNumber(StartWordKey(), s.RangeStart);
    WriteNumber("DegreeLoop", s.DegreeLoop);
    // These three are written without the leading blank, but are read through the same ReadNumber
    // as the rest.
    WritePlainNumber("LoopInTurn", s.LoopInTurn);
    WritePlainNumber("DispSentence", s.DispSentence);
    WritePlainNumber("WordReadTimes", s.WordReadTimes);
    WriteNumber("DefaultFormx", s.DefaultFormx);
    WriteNumber("DefaultFormy", s.DefaultFormy);
    WriteNumber("ColorPair", s.ColorPair);
    WriteNumber("Pronbefore", s.Pronbefore);
    WriteNumber("TwoLines", s.TwoLines);
    WriteNumber("DispDegree", s.DispDegree);
    WriteNumber("WordSound", s.WordSound);
    WriteNumber("MeanSound", s.MeanSound);
    WriteNumber("SpellSound", s.SpellSound);
    WriteNumber("SentenceSound", s.SentenceSound);
    WriteNumber("AutoRun", s.AutoRun);
    Write("Position", s.Position);
    Write("StartupMode", s.StartupMode);
}
