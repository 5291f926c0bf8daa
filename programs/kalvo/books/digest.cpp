/*
 * Splits a dictionary's hand-over file into word, pronunciation and meaning, and stores them in
 * one of the learner's numbered notebooks. The application named in the file is first narrowed to
 * the allow-list, and that name selects the settings read and written. Store refuses a notebook in
 * use, then does the repeat test and the append under one lock, and saves the settings when the
 * attempt is over. Its outcome goes to EndsDigest, which tells a dialog whether to close.
 */
#include "programs/kalvo/books/digest.h"

#include <array>

#include "common/text/strings.h"
#include "learning-data/caddock/notebooks/notebook_access.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/settings/settings.h"
#include "programs/common/form_setup.h"
#include "programs/common/notebook_in_use.h"
#include "programs/common/numbers.h"
#include "programs/kalvo/books/transfer_messages.h"

namespace Digest {

namespace {

// A name added here gets its settings read and written by hand-over files that carry it. The match
// is exact, byte for byte.
constexpr std::array<std::string_view, 1> kAllowedApplications = {kDictionaryApplication};
// Valid notebook numbers run from 0 to 19.
constexpr int kNotebooks = 20;

// CR belongs to this set because lines are split at LF alone, which leaves the CR of a CR LF
// ending on the line.
bool IsTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One line as the reader takes it: cut to its buffer, at its first NUL, trimmed.
std::string CleanLine(std::string_view line) {
    // The cut comes first, so of a 1000-byte line the last 11 bytes are gone before the NUL and
    // the blanks are looked at. The mark in front counts towards the 989.
    line = line.substr(0, kMaxLineBytes);
    line = line.substr(0, line.find('\0'));
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    // Stopping at start keeps a blank line in range: for three blanks start and end are both 3,
    // and the result is empty.
    std::size_t end = line.size();
    while (end > start && IsTrailingSpace(line[end - 1])) --end;
    return std::string(line.substr(start, end - start));
}

void Say(std::string_view text) {
    platform::notify(comInterface::NormalCaption(), std::string(text), platform::NoticeIcon::Information);
}

}  // namespace

// Example: the lines "NewOmbrel", "#cat", "@kaet", "", "n. animal" give the word "cat", the
// pronunciation "kaet" and the meaning "n. animal".
HandOver ParseHandOver(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        lines.push_back(CleanLine(bytes.substr(0, end)));
        // Without a further LF the rest was the last line, and the empty view ends the loop. A
        // final LF adds no empty line.
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    HandOver hand_over;
    // A short file is allowed: lines beyond its end read as empty. The fallback is static because
    // a reference to it is returned.
    auto line = [&lines](std::size_t n) -> const std::string& {
        static const std::string none;
        return n < lines.size() ? lines[n] : none;
    };
    hand_over.application = AllowedApplication(line(0));
    // The first character of the word and pronunciation lines is their mark.
    if (!line(1).empty()) hand_over.word = line(1).substr(1);
    if (!line(2).empty()) hand_over.pronunciation = line(2).substr(1);
    // While the meaning is still empty it is overwritten, which drops leading empty lines. Later
    // ones stay: "", "a", "", "b" become "a", an empty line and "b".
    for (std::size_t n = 3; n < lines.size(); ++n) {
        if (hand_over.meaning.empty()) hand_over.meaning = lines[n];
        else hand_over.meaning += "\r\n" + lines[n];
    }
    return hand_over;
}

// An empty file still gives a result, with an empty word, so the caller has to test the word as
// well.
std::optional<HandOver> ReadHandOver(const std::string& path) {
    std::string bytes;
    if (!platform::is_regular_file(path)) return std::nullopt;
    std::error_code error;
    if (!platform::read_file_contents(platform::resolve_path(path), bytes, error)) return std::nullopt;
    return ParseHandOver(bytes);
}

std::string AllowedApplication(std::string_view named) {
    for (std::string_view allowed : kAllowedApplications)
        if (named == allowed) return std::string(allowed);
    return std::string(kDictionaryApplication);
}

// The Tags are compared with their exact case, so "digest" reads as "Ask".
std::string RepeatMode(std::string_view application) {
    const std::string stored = brambix::TrimBlanks(
        platform::settings::get(AllowedApplication(application), kSettingsSection, kRepeatModeKey, kRepeatAsk));
    if (stored == "0" || stored == kRepeatDigest) return std::string(kRepeatDigest);
    if (stored == "2" || stored == kRepeatNoDigest) return std::string(kRepeatNoDigest);
    return std::string(kRepeatAsk);
}

int DefaultNotebook(std::string_view application) {
    // A stored "20" or "-1" falls outside the notebooks and gives 0.
    const int n = comNumbers::ReadAsNumber(
        platform::settings::get(AllowedApplication(application), kSettingsSection, kDefaultNotebookKey, "0"));
    return n >= 0 && n < kNotebooks ? n : 0;
}

void SaveCallerSettings(std::string_view application, int notebook, std::string_view repeat_mode) {
    // The name passes the allow-list here too, so a caller may hand in an unchecked one. The
    // notebook number is written as given.
    const std::string app = AllowedApplication(application);
    platform::settings::save(app, kSettingsSection, kDefaultNotebookKey, " " + std::to_string(notebook));
    platform::settings::save(app, kSettingsSection, kRepeatModeKey, repeat_mode);
}

std::string StoredMeaning(std::string_view meaning_text) {
    // Only CR LF ends the first line. A text without it is stored whole, so callers must not pass
    // bare LF endings.
    const std::size_t end = meaning_text.find("\r\n");
    return brambix::TrimBlanks(meaning_text.substr(0, end));
}

bool IsNoMeaning(std::string_view stored_meaning) {
    return stored_meaning.empty() || stored_meaning == kNoMeaningMarker;
}

StoreOutcome Store(const StoreRequest& request, const Asker& ask) {
    const auto save_settings = [&request] {
        SaveCallerSettings(request.application, request.notebook, request.repeat_mode);
    };
    // Tested before the lock is taken, so a refusal leaves the notebook untouched.
    if (NotebookInUse::IsInUse(request.learner_folder, request.notebook)) {
        Say(TransferMessages::kNotebookInUse);
        if (request.direct) save_settings();
        return StoreOutcome::kInUse;
    }
    const std::string name = caddock::notebook_name(request.notebook);
    StoreOutcome outcome = StoreOutcome::kStored;
    {
        // The repeat test and the append are one step for any other writer.
        caddock::detail::NotebookAccess access(name);
        if (caddock::vcIfWordInNotebook(request.notebook, request.word) == 1) {
            // "Digest" adds the word again unasked, "Ask" needs a yes, and any other Tag leaves
            // the notebook as it is. An empty asker counts as no.
            const bool store = request.repeat_mode == kRepeatDigest ||
                               (request.repeat_mode == kRepeatAsk && ask && ask(TransferMessages::kAlreadyThere));
            if (!store) outcome = StoreOutcome::kNotStored;
        }
        if (outcome == StoreOutcome::kStored) {
            const std::string meaning = StoredMeaning(request.meaning_text);
            if (IsNoMeaning(meaning)) {
                outcome = StoreOutcome::kNoMeaning;
            } else if (caddock::vcFullAppendNotebook(name, request.word, meaning, request.pronunciation) != 0) {
                outcome = StoreOutcome::kWriteFailed;
            }
        }
    }
    // Shown after the block, so the lock is already released while the message waits.
    if (outcome == StoreOutcome::kNoMeaning) {
        Say(TransferMessages::kNoMeaning);
        if (!request.direct) return outcome;
    }
    // Reached after a store, a no or a write error, and in direct mode also after a missing
    // meaning.
    save_settings();
    return outcome;
}

bool EndsDigest(StoreOutcome outcome, bool direct) {
    if (direct) return true;
    // The two refusals can be put right by choosing another notebook or typing a meaning, so the
    // dialog stays. A no or a write error closes it.
    return outcome != StoreOutcome::kInUse && outcome != StoreOutcome::kNoMeaning;
}

}  // namespace Digest
