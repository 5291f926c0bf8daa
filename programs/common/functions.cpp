// The common routines of the programs.
#include "programs/common/functions.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTreeWidget>
#include <QWidget>

#include "common/system/registry.h"
#include "common/system/suite_programs.h"
#include "programs/common/form_setup.h"
#include "programs/common/settings.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "window-kit/control_identity.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/files/record_sets.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/paths/wildcard.h"
#include "platform/process/command_line.h"
#include "platform/process/process.h"
#include "platform/settings/registry.h"
#include "platform/text/gbk.h"
#include "platform/ui/events.h"

namespace comFunctions {

namespace {

// One list for the whole program, created on first use. Both forms of SetCommandArgs replace it,
// and GetCommandArg(int) reads it.
std::vector<std::string>& command_args() {
    static std::vector<std::string> arguments;
    return arguments;
}

// The number a setting's text starts with (as the old Val read it), or the fallback.
int number_or(std::string_view text, int fallback) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // Reading stops at the first character that is not part of the number, so "14pt" gives 14.
    int value = fallback;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // Empty text, text without a leading number and a number too large for int all give the
    // fallback.
    return error == std::errc() ? value : fallback;
}

// Arguments count from 1; 0, a negative number or one past the end gives an empty string.
std::string argument_at(const std::vector<std::string>& arguments, int n) {
    if (n < 1 || static_cast<std::size_t>(n) > arguments.size()) return {};
    return arguments[static_cast<std::size_t>(n) - 1];
}

}  // namespace

// Without a NUL, find returns npos and substr keeps the whole text.
std::string CutAtNul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

void SetCommandArgs(std::vector<std::string> arguments) { command_args() = std::move(arguments); }

void SetCommandArgs(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program's own name, and stops early at a null entry or when
    // argv itself is null.
    for (int i = 1; i < argc && argv && argv[i]; ++i) arguments.emplace_back(argv[i]);
    SetCommandArgs(std::move(arguments));
}

std::string GetCommandArg(int n) { return argument_at(command_args(), n); }

// Splits the given line afresh and leaves the stored arguments alone. Number 1 is the first part
// the split yields.
std::string GetCommandArg(std::string_view command_line, int n) {
    return argument_at(platform::split_command_line(command_line), n);
}

int RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    return platform::run_and_wait(program, arguments);
}

// Both halves are cut to whole pixels on their own: width 1024 and a window of 301 give 512 - 150
// = 362. A window larger than the area gets a place before its edge: 800 and 1000 give -100.
QPoint CenteredTopLeft(QRect area, QSize window) {
    return {area.left() + area.width() / 2 - window.width() / 2, area.top() + area.height() / 2 - window.height() / 2};
}

void CenterForm(QWidget* window) {
    if (!window) return;
    // A window without a screen of its own is centred on the primary one; with no screen at all it
    // stays where it is.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The size includes the window's frame, because move() places the frame's corner and not that
    // of the contents.
    window->move(CenteredTopLeft(screen->geometry(), window->frameGeometry().size()));
}

void WaitFor(int milliseconds) {
    // The steady clock does not jump when the system time is changed. Negative times count as 0,
    // and the loop still pumps events once.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    do {
        platform::pump_events();
    } while (std::chrono::steady_clock::now() < end);
}

void InstallEventPump() {
    // The application is looked up at each call, so the pump can be installed before it exists and
    // does nothing while there is none.
    platform::set_event_pump([] {
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    });
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Bytes are read as unsigned; where char is signed, a GBK byte above 0x7F would be negative
    // and fail as a control character. The test goes byte by byte, so a two-byte character that
    // contains 0x5C is refused too.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

bool IsBookId(std::string_view book) {
    // The limit counts bytes, so a Chinese character in GBK uses two of them.
    return IsPlainFileName(book) && book.size() <= kMaxBookIdBytes && platform::is_valid_gbk(book);
}

// Looks only at the last part of the path for the leading dot, so a file inside a dotted folder
// can still be found.
bool FileExists(std::string_view path) {
    if (path.empty() || platform::suite_name_part(path).starts_with('.')) return false;
    return platform::is_regular_file(path);
}

void StartTrayLauncher(std::string_view folder) {
    // platformName and the tray query below need a running application, so without one nothing is
    // started.
    if (!QGuiApplication::instance()) return;
    // The offscreen platform has no desktop to judge (tests, servers).
    if (QGuiApplication::platformName() != QStringLiteral("offscreen") && !QSystemTrayIcon::isSystemTrayAvailable()) return;
    // The quotes keep a folder with blanks in its name together as one path.
    brambix::vcStartHalcyrn("\"" + platform::to_suite_path(folder) + "\\halcyrn.exe\"");
}

bool InstallationDataMissing(std::string_view folder) {
    // Both the index file and the dictionary folder must be absent. If one of them is there, the
    // data counts as damaged and DictionariesFailedMessage returns the caller's text.
    return !platform::is_regular_file("bookindex.txt", folder) && !platform::is_folder("dictlib", folder);
}

// Returns a view and no copy, so the text passed as `broken` must live as long as the result is
// used.
std::string_view DictionariesFailedMessage(std::string_view folder, std::string_view broken) {
    return InstallationDataMissing(folder) ? kNoInstallationData : broken;
}

void DeleteFileForced(std::string_view path) {
    std::string resolved = platform::resolve_path(path);
    if (resolved.empty()) return;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(resolved, error);
    if (error) return;
    struct stat info {};
    // lstat looks at the entry itself, so a link is turned away here. The chmod below would follow
    // it and change the permissions of the file it points to.
    if (::lstat(absolute.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    ::chmod(absolute.c_str(), info.st_mode | S_IWUSR);
    // The result is not reported, so a caller that must know has to check whether the file is
    // still there.
    platform::delete_regular_file(absolute.string(), error);
}

void ShuffleIndexes(std::span<std::int32_t> indexes, int n) {
    // Keeps the loop inside the span: a negative n shuffles nothing, and one beyond the size
    // shuffles the whole span. Entries from n on stay in place.
    n = std::clamp(n, 0, static_cast<int>(indexes.size()));
    // Goes from the end down and swaps each place with a random one at or before it. For n = 3,
    // place 2 draws from 0 to 2 and then place 1 from 0 to 1; place 0 needs no draw of its own.
    for (int i = n - 1; i > 0; --i) std::swap(indexes[i], indexes[platform::random_below(i + 1)]);
}

std::string FormatDateDotted(int day_serial) {
    platform::LocalDateTime date = platform::from_day_serial(day_serial);
    char text[32];
    // Month and day are padded with zeros, so 7 March 2024 becomes "2024.03.07" and, for
    // four-digit years, text order is date order.
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", date.year, date.month, date.day);
    return text;
}

std::string GetSentenceProgramPath() {
    std::string folder;
    int room = brambix::registry_detail::kUnlimitedRoom;
    // Any result but 0 means no install path could be read; the empty string then leads
    // HandOffExampleSentence to its question.
    if (brambix::vcGetKeyValueString(platform::settings::kCurrentUser, "SOFTWARE\\Tarvinsoft\\Sentavo",
                                     "InstallPath", folder, room) != 0)
        return {};
    // A registry text can carry its closing NUL, which must not become part of the path.
    return CutAtNul(folder);
}

std::string SentenceDigestText(std::string_view sentence, std::string_view translation,
                               std::string_view word_and_explanation) {
    std::string text;
    for (std::string_view line : {sentence, translation, word_and_explanation}) {
        std::string one(line);
        // Each field has to stay on one line, so line breaks inside it become blanks, two for a
        // "\r\n". There are three lines even when fields are empty, so a field is known by its
        // place.
        std::replace_if(one.begin(), one.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        text += one + "\r\n";
    }
    return text;
}

SentenceHandOff HandOffExampleSentence(std::string_view sentence, std::string_view translation,
                                       std::string_view word_and_explanation) {
    const std::string folder = GetSentenceProgramPath();
    // An empty folder is not resolved but kept empty, so it is treated as not installed.
    const std::string resolved = folder.empty() ? std::string() : platform::resolve_path(folder);
    if (!resolved.empty() && platform::is_folder(resolved)) {
        std::error_code error;
        // The file is written before the program is started with DigestFile, so the text is in
        // place when it looks for it. If the writing fails, nothing is started.
        if (!platform::replace_file_contents(resolved + "/DigestFile.txt",
                                             SentenceDigestText(sentence, translation, word_and_explanation), error))
            return SentenceHandOff::NotWritten;
        platform::start_detached(platform::suite_program_path(resolved, "sentavo"), {"DigestFile"});
        return SentenceHandOff::Started;
    }
    // Tarvin英语软件的独到之处在于不同软件之间能够互相结合使用 / 本功能将例句存入Tarvin公司的
    // 《Sentavo》软件中，以便学习 / 您现在没有安装《Sentavo》，所以无法使用本功能 / 要看看《Sentavo》的介绍吗？
    static const std::string question =
        "\x54\x61\x72\x76\x69\x6e\xd3\xa2\xd3\xef\xc8\xed\xbc\xfe\xb5\xc4\xb6\xc0\xb5\xbd\xd6\xae\xb4\xa6"
        "\xd4\xda\xd3\xda\xb2\xbb\xcd\xac\xc8\xed\xbc\xfe\xd6\xae\xbc\xe4\xc4\xdc\xb9\xbb\xbb\xa5\xcf\xe0"
        "\xbd\xe1\xba\xcf\xca\xb9\xd3\xc3"
        "\r\n\r\n"
        "\xb1\xbe\xb9\xa6\xc4\xdc\xbd\xab\xc0\xfd\xbe\xe4\xb4\xe6\xc8\xeb\x54\x61\x72\x76\x69\x6e\xb9\xab"
        "\xcb\xbe\xb5\xc4\xa1\xb6\x53\x65\x6e\x74\x61\x76\x6f\xa1\xb7\xc8\xed\xbc\xfe\xd6\xd0\xa3\xac\xd2"
        "\xd4\xb1\xe3\xd1\xa7\xcf\xb0"
        "\r\n\r\n"
        "\xc4\xfa\xcf\xd6\xd4\xda\xc3\xbb\xd3\xd0\xb0\xb2\xd7\xb0\xa1\xb6\x53\x65\x6e\x74\x61\x76\x6f\xa1"
        "\xb7\xa3\xac\xcb\xf9\xd2\xd4\xce\xde\xb7\xa8\xca\xb9\xd3\xc3\xb1\xbe\xb9\xa6\xc4\xdc"
        "\r\n\r\n"
        "\xd2\xaa\xbf\xb4\xbf\xb4\xa1\xb6\x53\x65\x6e\x74\x61\x76\x6f\xa1\xb7\xb5\xc4\xbd\xe9\xc9\xdc\xc2"
        "\xf0\xa3\xbf";
    platform::Notice notice{comInterface::NormalCaption(), question, platform::NoticeIcon::Question,
                            platform::NoticeButtons::YesNo};
    // Yes opens the help page about the program. The result is NotInstalled for either answer,
    // since the sentence was not stored.
    if (platform::notify(notice) == platform::kAnswerYes) cmKalvoCommon::ShowHelpTopic("sentavo.htm");
    return SentenceHandOff::NotInstalled;
}

void CheckScreenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Both sides must reach the limit: exactly 800 by 600 passes, while 1024 by 500 brings the
    // notice. Qt reports the size after its own scaling, so a scaled screen can count as smaller
    // than its real pixels.
    if (!screen || (screen->size().width() >= 800 && screen->size().height() >= 600)) return;
    // 您应该将Windows的显示分辨率设置成800×600或者更高，否则本软件的界面有一部分会落在屏幕外面，您看不到。
    platform::notify(comInterface::NormalCaption(),
                     "\xc4\xfa\xd3\xa6\xb8\xc3\xbd\xab\x57\x69\x6e\x64\x6f\x77\x73\xb5\xc4\xcf\xd4\xca"
                     "\xbe\xb7\xd6\xb1\xe6\xc2\xca\xc9\xe8\xd6\xc3\xb3\xc9\x38\x30\x30\xa1\xc1\x36\x30"
                     "\x30\xbb\xf2\xd5\xdf\xb8\xfc\xb8\xdf\xa3\xac\xb7\xf1\xd4\xf2\xb1\xbe\xc8\xed\xbc"
                     "\xfe\xb5\xc4\xbd\xe7\xc3\xe6\xd3\xd0\xd2\xbb\xb2\xbf\xb7\xd6\xbb\xe1\xc2\xe4\xd4"
                     "\xda\xc6\xc1\xc4\xbb\xcd\xe2\xc3\xe6\xa3\xac\xc4\xfa\xbf\xb4\xb2\xbb\xb5\xbd\xa1\xa3");
}

namespace {

constexpr std::string_view kSectionMark = "####";

// Blank lines are kept, but a final line break adds no extra line: "a\n\nb\n" gives "a", "" and
// "b".
std::vector<std::string> trimmed_lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Cuts each line at its first NUL; the lines after it are still read.
        line = line.substr(0, line.find('\0'));
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // The '\r' is dropped here too, so files with Windows line ends give the same lines as
        // others.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        // The last line may lack its break. Without this stop, npos + 1 would wrap to 0, nothing
        // would be removed and the loop would not end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A missing or unreadable file gives the same result as an empty one, so the loaders below then
// add nothing.
std::string read_or_empty(std::string_view path) {
    std::string text;
    std::error_code error;
    std::string resolved = platform::resolve_path(path);
    if (resolved.empty() || !platform::read_file_contents(resolved, text, error)) return {};
    return text;
}

}  // namespace

std::vector<std::string> SectionTitles(std::string_view text) {
    std::vector<std::string> titles;
    // The mark may stand anywhere in the line, but the title is what follows the first four
    // characters: "####Verbs" gives "Verbs", and a bare "####" gives an empty title, which keeps
    // its place in the count.
    for (const std::string& line : trimmed_lines(text))
        if (line.find(kSectionMark) != std::string::npos) titles.push_back(line.size() > 4 ? line.substr(4) : "");
    return titles;
}

// Sections count from 1 in the order of SectionTitles, and 0 means the lines before the first
// mark. For "intro, ####A, x, ####B, y" section 1 gives only "x". A number past the last section,
// or a negative one, gives no lines.
std::vector<std::string> SectionLines(std::string_view text, int section) {
    std::vector<std::string> lines;
    int seen = 0;
    for (const std::string& line : trimmed_lines(text)) {
        if (line.find(kSectionMark) != std::string::npos) {
            // The mark that opens the next section ends the search, so later lines are not looked
            // at.
            if (++seen > section) break;
        } else if (seen == section) {
            lines.push_back(line);
        }
    }
    return lines;
}

void LoadSectionTitles(std::string_view path, std::vector<std::string>& list) {
    // Appends to the list without clearing it; a caller that loads again must empty it first.
    for (std::string& title : SectionTitles(read_or_empty(path))) list.push_back(std::move(title));
}

void LoadSectionLines(std::string_view path, int section, std::vector<std::string>& list) {
    // Appends as LoadSectionTitles does, so several sections can be gathered in one list.
    for (std::string& line : SectionLines(read_or_empty(path), section)) list.push_back(std::move(line));
}

std::vector<NotebookRow> NotebookRows() {
    std::vector<NotebookRow> rows;
    for (int i = 0; i < LearnerSettings::kNotebookCount; ++i) {
        std::string name = cmKalvoCommon::GetUserSetting(LearnerSettings::NotebookNameKey(i),
                                                         LearnerSettings::DefaultNotebookName(i));
        // The label counts from 1 while the key and the notebook's own name use i from 0, so
        // notebook 0 is shown as "1.". A negative word count is shown as 0.
        rows.push_back({std::to_string(i + 1) + "." + name,
                        std::max(0, caddock::vcGetNotebookWordNum(caddock::notebook_name(i)))});
    }
    return rows;
}

// The remembered text is a row counted from 0, not the number shown in the label: "2" selects the
// row labelled "3.". Empty text, other words and rows out of range select the first.
int NotebookRowToSelect(std::string_view remembered) {
    const int number = number_or(remembered, 0);
    return number >= 0 && number < LearnerSettings::kNotebookCount ? number : 0;
}

void FillNotebookList(QTreeWidget* list, std::string_view settings_key) {
    if (!list) return;
    list->clear();
    for (const NotebookRow& row : NotebookRows()) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, QString::fromStdString(platform::gbk_to_utf8(row.label)));
        item->setText(1, QString::number(row.word_count));
    }
    // An empty key means that the caller wants the rows without any of them selected.
    if (settings_key.empty()) return;
    int row = NotebookRowToSelect(cmKalvoCommon::GetUserSetting(settings_key, "0"));
    // topLevelItem returns null for a row that is not there, so an empty list is left without a
    // selection.
    if (QTreeWidgetItem* item = list->topLevelItem(row)) list->setCurrentItem(item);
}

WordFont LearnerWordFont() {
    LearnerSettings learner(cmKalvoCommon::UserFolder());
    WordFont font;
    font.name = learner.Get(LearnerKeys::kFontName.name);
    // The fallbacks hold when a stored text does not start with a number: size 14, bold on, italic
    // off.
    font.size = number_or(learner.Get(LearnerKeys::kFontSize.name), 14);
    font.bold = number_or(learner.Get(LearnerKeys::kFontBold.name), 1) != 0;
    font.italic = number_or(learner.Get(LearnerKeys::kFontItalic.name), 0) != 0;
    return font;
}

void ApplyWordFont(QWidget* window, int n, const WordFont& font) {
    // A font name of "0" stands for no choice, and the boxes keep the font they were designed
    // with.
    if (!window || font.name == "0") return;
    for (int i = 0; i < n; ++i) {
        QWidget* box = window_kit::controlByIndex(window, "piWord", i);
        // A missing number is skipped rather than ending the loop, so the boxes after a gap still
        // get the font.
        if (!box) continue;
        // Starts from the box's own font, so what is not set here, such as underlining, stays. A
        // size of 0 or less leaves the box's size too.
        QFont word_font = box->font();
        word_font.setFamily(QString::fromStdString(platform::gbk_to_utf8(font.name)));
        if (font.size > 0) word_font.setPointSize(font.size);
        word_font.setBold(font.bold);
        word_font.setItalic(font.italic);
        box->setFont(word_font);
    }
}

namespace {

// One file of a copy: where it is and where it goes below the target folder.
struct CopyItem {
    std::string path;
    std::string relative;  // the file name, or sub-folders and the name
};

// Every file below a folder, with its place relative to `prefix`.
bool collect_tree(const std::string& folder, const std::string& prefix, std::vector<CopyItem>& files) {
    std::vector<std::string> names;
    std::error_code error;
    // One folder that cannot be read fails the whole collection, so CopyFiles reports a failure
    // before it has copied anything.
    if (!platform::list_folder(folder, names, error)) return false;
    for (const std::string& entry : names) {
        if (platform::is_work_file_name(entry)) continue;  // another writer's unfinished work
        std::string path = folder + "/" + entry;
        // The prefix grows with each level: b.wav in folder a is kept as "a/b.wav", from which
        // CopyFiles rebuilds the folder. Entries that are neither file nor folder are passed over.
        if (platform::is_regular_file(path)) files.push_back({path, prefix + entry});
        else if (platform::is_folder(path) && !collect_tree(path, prefix + entry + "/", files)) return false;
    }
    return true;
}

// A source entry RegularFilesOnly takes: a regular file itself, not a link, with
// a name no suite path could read as more than one step.
bool plain_regular_file(const std::string& path, const std::string& name) {
    std::error_code error;
    // symlink_status looks at the entry itself and does not follow a link, unlike
    // platform::is_regular_file as used for the other scopes.
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::regular &&
           name.find('\\') == std::string::npos;
}

// The files a copy source names: one file, a folder's files, or a pattern's
// matches (and, with sub-folders, what the matching folders hold).
bool collect_sources(std::string_view source, CopyScope scope, std::vector<CopyItem>& files, bool& single_file) {
    single_file = false;
    const std::string name = platform::suite_name_part(source);
    // Only the last part of the source is searched for wildcards; a * or ? in a folder's name does
    // not make a pattern.
    const bool pattern = name.find_first_of("*?") != std::string::npos;
    std::string folder;
    std::string match = "*";
    if (pattern) {
        // A pattern without a folder, such as "*.txt", searches the current one.
        folder = platform::resolve_path(platform::suite_folder_part(source).empty() ? std::string_view(".")
                                                                                    : platform::suite_folder_part(source));
        match = name;
    } else {
        std::string resolved = platform::resolve_path(source);
        std::string file_name = std::filesystem::path(resolved).filename().string();
        // Named alone, such a source must be that file (not a link, not a folder).
        if (scope == CopyScope::RegularFilesOnly && !plain_regular_file(resolved, file_name)) return false;
        if (platform::is_regular_file(resolved)) {
            files.push_back({resolved, std::move(file_name)});
            single_file = true;
            return true;
        }
        if (!platform::is_folder(resolved)) return false;
        // A folder named as the source is read with the pattern "*", so its contents are copied
        // and not the folder itself.
        folder = resolved;
    }
    std::vector<std::string> names;
    std::error_code error;
    if (folder.empty() || !platform::list_folder(folder, names, error)) return false;
    // The source comes in GBK but names on disk are UTF-8, so the pattern is converted before
    // matching.
    const std::string match_utf8 = platform::gbk_to_utf8(match);
    for (const std::string& entry : names) {
        // The pattern is tried only on this level. Once a folder matches, collect_tree takes all
        // its files whatever their names, except unfinished work files.
        if (!platform::match_wildcard(entry, match_utf8) || platform::is_work_file_name(entry)) continue;
        std::string path = folder + "/" + entry;
        if (scope == CopyScope::RegularFilesOnly) {
            // In this scope links and folders among the matches are left out without an error;
            // only a source named alone fails for being one.
            if (plain_regular_file(path, entry)) files.push_back({path, entry});
        } else if (platform::is_regular_file(path)) {
            files.push_back({path, entry});
        } else if (scope == CopyScope::WithSubfolders && platform::is_folder(path) &&
                 !collect_tree(path, entry + "/", files))
            return false;
    }
    return true;
}

}  // namespace

CopyOutcome CopyFiles(std::string_view source, std::string_view destination, const CopyProgress& progress,
                      CopyScope scope) {
    // The list is complete before the first file is written, so the total is known from the start
    // and files made by the copy itself are not picked up.
    std::vector<CopyItem> files;
    bool single_file = false;
    if (source.empty() || destination.empty() || !collect_sources(source, scope, files, single_file))
        return CopyOutcome::Failed;

    std::string target = platform::resolve_path(destination);
    // One file goes to the destination path itself unless that names a folder.
    const bool into_folder = !single_file || platform::is_folder(target) || destination.back() == '\\' ||
                             destination.back() == '/';
    std::error_code error;
    // A single file copied to "x/b.txt", where that is no folder, needs only "x" and takes the
    // name b.txt. In the other cases the target itself is the folder to create.
    std::string folder = into_folder ? target : std::filesystem::path(target).parent_path().string();
    if (!folder.empty() && !platform::make_folders(folder, error)) return CopyOutcome::Failed;

    const int total = static_cast<int>(files.size());
    for (int done = 0; done < total; ++done) {
        // Progress is reported before the question whether to stop. ShellCopyFiles handles events
        // in that call, so a press of Cancel is noticed before the next file.
        if (progress.on_progress) progress.on_progress(done, total);
        if (progress.cancelled && progress.cancelled()) return CopyOutcome::Aborted;
        const CopyItem& file = files[static_cast<std::size_t>(done)];
        std::string to = into_folder ? folder + "/" + file.relative : target;
        // Files from sub-folders carry a relative path, so their folder may not exist yet.
        const std::string to_folder = std::filesystem::path(to).parent_path().string();
        if (!to_folder.empty() && !platform::make_folders(to_folder, error)) return CopyOutcome::Failed;
        // Stops at the first file that fails. The files copied before it stay in the target, as
        // they do after a cancel.
        if (!platform::copy_file(file.path, to, error)) return CopyOutcome::Failed;
    }
    // The loop reports only the files done before each copy, so this last call brings the display
    // to the full count. It also runs when no file matched, which counts as copied.
    if (progress.on_progress) progress.on_progress(total, total);
    return CopyOutcome::Copied;
}

int ShellCopyFiles(QWidget* owner, std::string_view source, std::string_view destination, CopyScope scope) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressDialog dialog(owner);
    dialog.setWindowModality(Qt::WindowModal);
    // A copy finished within half a second does not show the dialog.
    dialog.setMinimumDuration(500);
    // Keeps the dialog from resetting itself when the last value is reached; it is closed below
    // once the copy has returned.
    dialog.setAutoReset(false);
    CopyProgress progress;
    progress.on_progress = [&dialog](int done, int total) {
        // With a maximum of 0 Qt would show a busy bar without an end, so an empty copy uses 1.
        dialog.setMaximum(std::max(total, 1));
        dialog.setValue(done);
        // The copy runs on the window's own thread, so without this the dialog would neither be
        // drawn nor receive the press of Cancel.
        platform::pump_events();
    };
    progress.cancelled = [&dialog] { return dialog.wasCanceled(); };
    CopyOutcome outcome = CopyFiles(source, destination, progress, scope);
    dialog.close();
    // The normal cursor is back before the notice opens, so the user does not answer it under a
    // wait cursor.
    QApplication::restoreOverrideCursor();

    if (outcome == CopyOutcome::Copied) return 1;
    platform::notify(comInterface::NormalCaption(), outcome == CopyOutcome::Failed
                             ? "\xBF\xBD\xB1\xB4\xCA\xA7\xB0\xDC"  // 拷贝失败
                             // 拷贝失败,也许是因为磁盘空间不足
                             : "\xBF\xBD\xB1\xB4\xCA\xA7\xB0\xDC,\xD2\xB2\xD0\xED\xCA\xC7\xD2\xF2\xCE\xAA\xB4\xC5"
                               "\xC5\xCC\xBF\xD5\xBC\xE4\xB2\xBB\xD7\xE3",
                     platform::NoticeIcon::Warning);
    // Failure and cancel give the same number; only CopyFiles tells them apart.
    return -1;
}

}  // namespace comFunctions
