// The programs' settings over platform/settings, and "kalvo4.ini".
#include "programs/common/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <system_error>
#include <vector>

#include "common/system/desktop_open.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"
#include "platform/settings/settings.h"

namespace ProgramSettings {

std::string Get(std::string_view application, std::string_view section, std::string_view key,
                std::string_view fallback) {
    return platform::settings::get(application, section, key, fallback);
}

bool Save(std::string_view application, std::string_view section, std::string_view key, std::string_view value) {
    return platform::settings::save(application, section, key, value);
}

std::string CurrentLearnerName() { return Get(kKalvoApplication, kUserSection, kNameKey, kNoLearner); }

bool SaveCurrentLearnerName(std::string_view name) {
    bool saved = Save(kKalvoApplication, kUserSection, kNameKey, name);
    // Save stands to the left of && on purpose: the other way round, one failed write would skip
    // the remaining applications. The result is true only when every write succeeded.
    for (std::string_view older : kOlderApplications) saved = Save(older, kUserSection, kNameKey, name) && saved;
    return saved;
}

std::string KalvoInstallPath() {
    // A stored folder that is gone (another account's, a removed installation) is not believed.
    const std::string stored = Get(kKalvoApplication, kUserSection, kInstallPathKey, "");
    if (!stored.empty() && platform::is_folder(stored)) return stored;
    const std::string own = platform::installation_folder();
    // The account's own folder is tested like the stored one, so a caller gets an existing folder
    // or "".
    return platform::is_folder(own) ? own : std::string();
}
std::string CardProgramInstallPath() { return Get(kCardApplication, kUserSection, kInstallPathKey, ""); }

}  // namespace ProgramSettings

namespace {

// The notebook number of "<prefix><n><suffix>" for n in 0..19, or -1.
int notebook_of_key(std::string_view key, std::string_view prefix, std::string_view suffix) {
    // At least one character must remain between prefix and suffix. "noteinuse" has 9 characters,
    // equal to 4 + 5, and gives -1. The test also keeps the unsigned subtractions below from
    // wrapping on short keys.
    if (key.size() <= prefix.size() + suffix.size()) return -1;
    if (!platform::equal_ignoring_ascii_case(key.substr(0, prefix.size()), prefix)) return -1;
    if (!platform::equal_ignoring_ascii_case(key.substr(key.size() - suffix.size()), suffix)) return -1;
    std::string_view digits = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    // Only the spelling that the key builders produce is accepted: "book7" matches, "book07" and
    // "book007" do not.
    if (digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return -1;
    int n = -1;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops at the first character that is no digit, so the end is compared too;
    // otherwise "book1x" would pass as notebook 1.
    if (error != std::errc() || end != digits.data() + digits.size()) return -1;
    // The range test also catches a parsed minus sign: "book-1" reads as -1 and "book20" as 20,
    // and both give -1, while "book19" gives 19.
    return n >= 0 && n < LearnerSettings::kNotebookCount ? n : -1;
}

}  // namespace

std::string LearnerSettings::Get(std::string_view key) const { return Get(key, DefaultValue(key)); }

std::string LearnerSettings::Get(std::string_view key, std::string_view fallback) const {
    // Without a learner there is no section to ask, so the fallback is returned and the store is
    // left alone.
    if (folder_.empty()) return std::string(fallback);
    return ProgramSettings::Get(ProgramSettings::kKalvoApplication, folder_, key, fallback);
}

bool LearnerSettings::Save(std::string_view key, std::string_view value) const {
    if (folder_.empty()) return false;
    return ProgramSettings::Save(ProgramSettings::kKalvoApplication, folder_, key, value);
}

// Keys count from 0 while the displayed names count from 1: notebook 3 has the keys "note3inuse"
// and "book3" and the default name "第 4 笔记本".
std::string LearnerSettings::NotebookInUseKey(int notebook) { return "note" + std::to_string(notebook) + "inuse"; }
std::string LearnerSettings::NotebookNameKey(int notebook) { return "book" + std::to_string(notebook); }

// The names are spelled as GBK bytes, the encoding of the settings, so they do not depend on the
// encoding of this source.
std::string LearnerSettings::DefaultNotebookName(int notebook) {
    if (notebook == 6) return "\xC1\xD9\xCA\xB1\xB1\xCA\xBC\xC7\xB1\xBE";  // 临时笔记本
    if (notebook == 7) return "\xB4\xED\xCE\xF3\xB1\xCA\xBC\xC7\xB1\xBE";  // 错误笔记本
    // "第 " + number + " 笔记本"
    return "\xB5\xDA " + std::to_string(notebook + 1) + " \xB1\xCA\xBC\xC7\xB1\xBE";
}

// Fixed keys are looked up first, then the two numbered notebook patterns. A key added to
// LearnerKeys must also be listed in kAll, or its default is not found here and "" is returned.
std::string LearnerSettings::DefaultValue(std::string_view key) {
    for (const LearnerKeys::Key& known : LearnerKeys::kAll)
        if (platform::equal_ignoring_ascii_case(known.name, key)) return std::string(known.default_value);
    if (int n = notebook_of_key(key, "book", ""); n >= 0) return DefaultNotebookName(n);
    if (notebook_of_key(key, "note", "inuse") >= 0) return std::string(LearnerKeys::kNotInUse);
    return {};
}

namespace LearnerIni {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The carriage return is stripped only at the end, where it is left over when a CR LF text is cut
// at the line feeds.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The lines are views into the text and hold no copy, so the text must outlive them. A final line
// feed adds no empty line: "a\r\nb\r\n" gives "a" and "b".
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        lines.push_back(trim(text.substr(0, end)));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// "[name]" gives name; anything else is not a section line.
bool section_name(std::string_view line, std::string_view& name) {
    if (line.size() < 2 || line.front() != '[') return false;
    // Text after the first closing bracket is ignored. As the line begins with '[', the bracket is
    // found at position 1 or later and the length computed below cannot go under zero.
    std::size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    name = trim(line.substr(1, close - 1));
    return true;
}

bool is_key_line(std::string_view line, std::string_view key, std::string_view* value = nullptr) {
    std::size_t equals = line.find('=');
    // Finding '=' first proves that the line is not empty, which front() requires. A line that
    // starts with ';' is a comment, even with an '=' in it.
    if (equals == std::string_view::npos || line.front() == ';') return false;
    if (!platform::equal_ignoring_ascii_case(trim(line.substr(0, equals)), key)) return false;
    // Only the first '=' divides the line, so "name = a=b" has the key "name" and the value "a=b".
    if (value) *value = trim(line.substr(equals + 1));
    return true;
}

// Holds an exclusive lock beside the ini file for one read-change-replace.
class IniLock {
public:
    // The lock sits on a file of its own because the ini file is replaced by each write; a lock on
    // the ini file would stay with the old file while another program locked the new one.
    explicit IniLock(const std::string& ini_path) {
        std::string lock_path = ini_path + ".lock";
        // O_CLOEXEC keeps the descriptor out of programs started meanwhile, which would otherwise
        // go on holding the lock.
        fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~IniLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    IniLock(const IniLock&) = delete;
    IniLock& operator=(const IniLock&) = delete;

private:
    int fd_ = -1;
};

// Names go into the file as they are; a line break or a bracket in them would
// make other lines of the file.
bool safe_ini_name(std::string_view name) {
    // '=' is refused as well, since a key "a=b" would be read back as key "a".
    return !name.empty() && name.find_first_of("\r\n[]=") == std::string_view::npos;
}

}  // namespace

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
    // The lines come back trimmed, so rewriting drops indentation and trailing blanks and ends
    // each line with CR LF. Comments and foreign sections are kept.
    std::vector<std::string_view> lines = split_lines(text);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    const std::string new_line = std::string(key) + "=" + std::string(value);

    std::vector<std::string> out;
    bool in_section = false, done = false;
    std::size_t section_end = 0;  // where a missing key of the section goes
    bool section_found = false;
    for (std::string_view line : lines) {
        std::string_view name;
        if (section_name(line, name)) {
            // Once the value has been replaced, no later section of the same name is entered. If
            // the name occurs twice and neither section has the key, the key goes into the last
            // one.
            in_section = !done && platform::equal_ignoring_ascii_case(name, section);
            if (in_section) {
                section_found = true;
                // The heading is pushed only further down, so its index is the present size and
                // the place after it is one more.
                section_end = out.size() + 1;
            }
        } else if (in_section && !done && is_key_line(line, key)) {
            // Only the first matching line is replaced, the same one GetIniValue returns. The jump
            // keeps the old line out of the output.
            out.emplace_back(new_line);
            done = true;
            continue;
        }
        out.emplace_back(line);
        // Blank lines do not move the insertion point, so a new key joins the section's last line
        // and the gap before the next heading stays. With "[user]", "age=1", "" and "[x]", the
        // place is 2, between "age=1" and the blank line.
        if (in_section && !done && !line.empty()) section_end = out.size();
    }
    if (!done) {
        if (section_found) {
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(section_end), new_line);
        } else {
            // With neither key nor section found, both go at the end; an empty text becomes
            // "[user]" and "name=tom", each with its line end.
            out.push_back("[" + std::string(section) + "]");
            out.push_back(new_line);
        }
    }
    std::string result;
    for (const std::string& line : out) result += line + std::string(kLineEnd);
    return result;
}

std::string GetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view fallback) {
    // Starts false, so key lines before the first heading belong to no section and are passed
    // over.
    bool in_section = false;
    for (std::string_view line : split_lines(text)) {
        std::string_view name, value;
        if (section_name(line, name)) {
            in_section = platform::equal_ignoring_ascii_case(name, section);
        } else if (in_section && is_key_line(line, key, &value)) {
            // The first match wins, and an empty value is a value: "name=" returns "", not the
            // fallback.
            return std::string(value);
        }
    }
    return std::string(fallback);
}

std::string Path() { return platform::windows_folder() + "/" + std::string(kFileName); }

bool WriteValue(std::string_view section, std::string_view key, std::string_view value) {
    // A value may hold brackets and '=', because it stands after the key and the line's first '='.
    // Only a line break would let it start a line of its own.
    if (!safe_ini_name(section) || !safe_ini_name(key) || value.find_first_of("\r\n") != std::string_view::npos)
        return false;
    std::error_code error;
    // The folder has to exist before the lock is taken, as the lock file is created in it.
    if (platform::ensure_windows_folder(error).empty()) return false;
    const std::string path = Path();
    // Taken before the read and held until the function returns, so that no other writer using
    // this lock can change the file between read and replacement.
    IniLock lock(path);
    std::string text;
    // A missing file counts as empty text and is created by the write. Any other read error ends
    // the call, since going on would replace the existing file by one with only the new value.
    if (!platform::read_file_contents(path, text, error) && error != std::errc::no_such_file_or_directory)
        return false;
    return platform::replace_file_contents(path, SetIniValue(text, section, key, value), error);
}

std::string ReadValue(std::string_view section, std::string_view key, std::string_view fallback) {
    std::string text;
    std::error_code error;
    // Any read failure, a missing file included, gives the fallback; the caller cannot tell the
    // cases apart.
    if (!platform::read_file_contents(Path(), text, error)) return std::string(fallback);
    return GetIniValue(text, section, key, fallback);
}

bool WriteLearnerName(std::string_view name) { return WriteValue(kUserSection, kNameKey, name); }

bool WriteNotebookInUse(std::string_view learner_folder, int notebook, bool in_use) {
    return WriteValue(learner_folder, LearnerSettings::NotebookInUseKey(notebook),
                      in_use ? LearnerKeys::kInUse : LearnerKeys::kNotInUse);
}

}  // namespace LearnerIni

namespace cmKalvoCommon {

namespace {
// One folder for the whole process, constructed on first use, so it can be called even while other
// static objects are being initialized. It has no lock of its own.
std::string& user_folder() {
    static std::string folder;
    return folder;
}
}  // namespace

void SetUserFolder(std::string learner_folder) { user_folder() = std::move(learner_folder); }
const std::string& UserFolder() { return user_folder(); }

std::string GetUserSetting(std::string_view key, std::string_view fallback) {
    // The settings object is built anew on each call, so a change of learner takes effect with the
    // next read or write.
    return LearnerSettings(UserFolder()).Get(key, fallback);
}

bool SaveUserSetting(std::string_view key, std::string_view value) {
    return LearnerSettings(UserFolder()).Save(key, value);
}

std::string HelpTopicPath(std::string_view topic) { return "..\\kalvo7.chm::htmlsrc/" + std::string(topic); }

bool ShowHelpTopic(std::string_view topic) { return brambix::vcHtmlHelp(HelpTopicPath(topic)) != 0; }

}  // namespace cmKalvoCommon
