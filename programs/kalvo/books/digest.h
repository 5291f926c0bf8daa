// The digest: one word handed over by a dictionary program, stored into one of
// the learner's notebooks. No window here: the hand-over file read into its
// parts, the caller's settings, and the store itself (DigestForm shows it).
//   Hand-over file: GBK lines, CR LF or LF after each line, the last line with
//   or without one: the caller's settings application, "#" + word, "@" +
//   pronunciation, then the meaning lines. Each line is cut to 989 bytes, at its
//   first NUL, and trimmed (leading blanks and tabs, trailing blanks, tabs, CR, LF).
//   Caller application: only the names of the allow-list are taken; anything
//   else counts as the dictionary program's own ("NewOmbrel"), so a hand-over
//   file can never point the writes at another program's settings.
//   The store: the in-use test, then under one hold of the notebook's lock the
//   repeat test and the append, so two digests into one notebook never both add
//   a word that was not there nor interleave their appends.
// The current folder is the learner folder while the store runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Digest {

inline constexpr std::string_view kDictionaryApplication = "NewOmbrel";
inline constexpr std::string_view kSettingsSection = "Settings";
inline constexpr std::string_view kRepeatModeKey = "NoteRepeatMode";
inline constexpr std::string_view kDefaultNotebookKey = "DefaultDigestNoteBook";
inline constexpr std::string_view kRepeatDigest = "Digest";
inline constexpr std::string_view kRepeatAsk = "Ask";
inline constexpr std::string_view kRepeatNoDigest = "NoDigest";
inline constexpr std::size_t kMaxLineBytes = 989;
// The dictionary's "no meaning" marker: four GBK A3A0 pairs.
inline constexpr std::string_view kNoMeaningMarker = "\xA3\xA0\xA3\xA0\xA3\xA0\xA3\xA0";

struct HandOver {
    std::string application;  // always one of the allow-list
    std::string word;
    std::string pronunciation;
    std::string meaning;  // the meaning lines joined by CR LF, leading empty lines gone
};

// The parts of a hand-over file's bytes.
HandOver ParseHandOver(std::string_view bytes);
// The file at `path` (a suite path); nothing when it is missing or unreadable.
std::optional<HandOver> ReadHandOver(const std::string& path);
// Line 1 of the hand-over as the application whose settings are used.
std::string AllowedApplication(std::string_view named);

// The caller's repeat mode: its Tag, "0"/"1"/"2" read as the three Tags,
// anything else "Ask".
std::string RepeatMode(std::string_view application);
// The notebook used last, 0 when the stored number lies outside 0 to 19.
int DefaultNotebook(std::string_view application);
// Both written back: " N" and the repeat mode's Tag.
void SaveCallerSettings(std::string_view application, int notebook, std::string_view repeat_mode);

// The part of the meaning box that is stored: its first line, trimmed.
std::string StoredMeaning(std::string_view meaning_text);
// Empty or the marker (compared as bytes).
bool IsNoMeaning(std::string_view stored_meaning);

enum class StoreOutcome {
    kStored,
    kNotStored,   // the word is there and the repeat mode (or the learner) said no
    kInUse,       // the main program has the notebook open: refused with its message
    kNoMeaning,   // refused with its message
    kWriteFailed  // caddock showed its message
};
struct StoreRequest {
    std::string learner_folder;
    int notebook = 0;  // 0 to 19
    std::string application;
    std::string word;
    std::string pronunciation;
    std::string meaning_text;  // the meaning box, all lines
    std::string repeat_mode;
    bool direct = false;  // the direct mode: no dialog stays open for another try
};
// Yes/No question of the repeat test; true is Yes.
using Asker = std::function<bool(std::string_view question)>;
// Stores the word. The caller's settings are saved whenever the mode ends here:
// after a store or a no, after a write error, and in the direct mode also after
// a refusal (the dialog mode stays open after one, and saves nothing yet).
StoreOutcome Store(const StoreRequest& request, const Asker& ask);

// Whether the store ends the digest (the dialog closes, the process ends).
bool EndsDigest(StoreOutcome outcome, bool direct);

}  // namespace Digest
