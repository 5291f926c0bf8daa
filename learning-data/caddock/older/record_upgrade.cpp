/*
 * Brings learners' records from older editions into the current layout, one book or one folder at
 * a time. For the 2001 and 2003 upgrades a map file pairs old book ids with new names, and the
 * mapped books are copied or converted from the old folders into the new ones. The 98 and 2000
 * converters read a whole file as bytes, build the new records in memory and then replace the
 * target. Functions that use bare book ids work on relative names, so the learner folder must be
 * current before they are called. Results of single copies, renames and deletions are dropped,
 * because a learner may lack some of the files.
 */
#include "learning-data/caddock/older/record_upgrade.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <cstring>
#include <vector>

#include "common/files/file_ops.h"
#include "common/system/cd_drives.h"
#include "common/text/strings.h"
#include "learning-data/caddock/records/file_names.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/unit_file.h"
#include "learning-data/caddock/records/word_tags.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/paths/wildcard.h"

namespace caddock {

namespace {

constexpr std::size_t kOldHeaderBytes = 400;  // 100 header words of the 2001 page file
// Counts 16-bit values, so the 98 header takes 200 bytes in the old file.
constexpr std::size_t kOld98HeaderValues = 100;
constexpr std::uint32_t kStatusBits = 0xC000;
constexpr std::uint32_t kMarkBit = 0x2000;

// Adds the backslash only when the folder does not end in a separator, so both spellings work. An
// empty folder gives the bare name, which is relative to the current folder. An empty name gives
// the folder with its trailing backslash, which vcUpgrade relies on.
std::string in_folder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path.append(name);
}

bool exists(const std::string& suite_path) { return platform::is_regular_file(suite_path); }

bool copy(const std::string& from, const std::string& to) { return brambix::vcCopyFile(from, to) != 0; }

// Lines of a map file, right-trimmed and cut to the format's length; false when
// the file is missing.
bool read_map_lines(std::string_view name, std::vector<std::string>& lines) {
    // Empty lines are kept, because the 2001 catalogue counts them as books and the 2003 map takes
    // one as its end. A newline at the very end of the file adds no further line.
    std::string bytes;
    if (!detail::read_file(name, bytes)) return false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, std::min(end - at, UpgradeFiles::kLineBytes));
        brambix::StrongRtrim(line);
        lines.push_back(std::move(line));
        // Steps past the newline found, not past the text kept, so the rest of an overlong line is
        // dropped instead of turning up as a line of its own.
        at = end + 1;
    }
    return true;
}

void report_missing_map() {
    platform::notify(std::string(UpgradeFiles::kCaption), std::string(UpgradeFiles::kMissingMapText),
                     platform::NoticeIcon::Error);
}

// The old unit files of the two books that had units in the older editions.
std::string_view old_unit_file(std::string_view old_id) {
    // The old ids are fixed by the editions that wrote them. An empty result means the book has no
    // unit file, and callers test for that before converting.
    if (old_id == "7b0") return "root.mdb";
    if (old_id == "8b0") return "flc.mdb";
    return {};
}

// A learner-made book's index and library into the new books folder.
void copy_book(const std::string& old_id, const std::string& new_id, std::string_view old_books,
               std::string_view new_books) {
    copy(in_folder(old_books, old_id), in_folder(new_books, new_id));
    copy(in_folder(old_books, old_id + ".lib"), in_folder(new_books, new_id + ".lib"));
}

// Narrows the status to the three values a page record may hold. For example 0x4000 comes back
// from vc2001GetPageStatus as 16384, falls outside 1 to 3 and is stored as new.
std::uint16_t converted_status(std::uint32_t value) {
    int status = vc2001GetPageStatus(value);
    // The undefined pattern 01 would leave a status no reader knows: a new page.
    return status >= 1 && status <= 3 ? static_cast<std::uint16_t>(status) : PageValues::kStatusNew;
}

// Copies the bytes out because records may start at unaligned offsets, such as the 6-byte day
// records. There is no bounds check here: the caller must make sure that at + sizeof(T) lies
// within the bytes.
template <typename T>
T value_at(std::string_view bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

// The 98 conversions, from the old file's bytes to the new file's.
std::string tags_from_98(std::string_view old) {
    // Widens each 16-bit value to 32 bits at the same index, with the old header values replaced
    // by zeros. A 204-byte file has 102 values and gives 100 zero words followed by the two tags;
    // an odd last byte is dropped.
    std::vector<std::uint32_t> words;
    for (std::size_t at = 0; at + 2 <= old.size(); at += 2)
        words.push_back(words.size() < kOld98HeaderValues ? 0 : value_at<std::uint16_t>(old, at));
    // A file shorter than a header is padded with zeros so that the check word exists. The check
    // value comes last, since it is computed over the finished words.
    words.resize(std::max<std::size_t>(words.size(), WordTagLayout::kHeaderWords), 0);
    words[WordTagLayout::kCheckWord] = detail::tag_check_value(words);
    return detail::bytes_of(std::span<const std::uint32_t>(words));
}
std::string pages_from_98(std::string_view old) {
    // The first 16-bit value is not carried over; a zero word takes its place, so the later values
    // keep their index. Six old bytes become the three words 0, v1, v2, and an empty file becomes
    // a single zero word.
    std::vector<std::uint32_t> words{0};
    for (std::size_t at = 2; at + 2 <= old.size(); at += 2) words.push_back(value_at<std::uint16_t>(old, at));
    return detail::bytes_of(std::span<const std::uint32_t>(words));
}
std::string days_from_98(std::string_view old) {
    std::vector<std::int32_t> words;
    // Each 6-byte record becomes two 32-bit values, 8 bytes in all, and the 16-bit half keeps its
    // sign. A 13-byte file gives two records, and its last byte is dropped.
    for (std::size_t at = 0; at + 6 <= old.size(); at += 6) {
        words.push_back(value_at<std::int32_t>(old, at));
        words.push_back(value_at<std::int16_t>(old, at + 4));
    }
    return detail::bytes_of(std::span<const std::int32_t>(words));
}

// The target is replaced only after the source has been read, so an unreadable source leaves an
// existing target as it was.
bool convert_98_file(const std::string& from, const std::string& to, std::string (*convert)(std::string_view)) {
    std::string old;
    return detail::read_file(from, old) && detail::replace_file(to, convert(old));
}

// Suite names of the regular files of a folder that match the pattern.
std::vector<std::string> files_of(std::string_view folder, std::string_view pattern) {
    std::vector<std::string> names, matching;
    std::error_code error;
    std::string posix_folder = platform::resolve_path(folder);
    // A folder that cannot be resolved or listed gives the same empty result as one without
    // matches, which convert_all_98 reports as -1.
    if (posix_folder.empty() || !platform::list_folder(posix_folder, names, error)) return matching;
    for (const std::string& utf8_name : names) {
        std::string name = platform::to_suite_path(utf8_name);
        if (platform::match_wildcard(name, pattern) && exists(in_folder(folder, name))) matching.push_back(name);
    }
    return matching;
}

int convert_all_98(std::string_view source, std::string_view target, std::string_view pattern,
                   std::string (*convert)(std::string_view)) {
    std::vector<std::string> names = files_of(source, pattern);
    for (const std::string& name : names)
        convert_98_file(in_folder(source, name), in_folder(target, name), convert);  // unreadable: skipped
    // 0 says that matching files were found, not that each one was converted.
    return names.empty() ? -1 : 0;
}

// Every tag file of the current folder rewritten with the 2000 tag remap: 100
// zero header words, then each tag after the old header remapped. A file that
// cannot be read or written ends the rewrite; each file is replaced whole.
void rewrite_2000_tags() {
    // Files rewritten before a failure stay rewritten. Going over them again does not change their
    // tags, because a remapped value has bits 8 to 10 clear and maps to itself.
    for (const std::string& name : detail::matching_files("*.tag")) {
        std::string old;
        if (!detail::read_file(name, old)) return;
        std::vector<std::uint32_t> words(WordTagLayout::kHeaderWords, 0);
        for (std::size_t at = kOldHeaderBytes; at + 4 <= old.size(); at += 4)
            words.push_back(detail::tag_from_2000(value_at<std::uint32_t>(old, at)));
        if (!detail::replace_file(name, detail::bytes_of(std::span<const std::uint32_t>(words)))) return;
    }
}

constexpr std::string_view kRecordSuffixes[] = {".tag", ".pag", ".day"};
constexpr std::string_view kInstalledBooks = "..\\bdclib\\";

// Copies from the installed books into the current folder under the same names.
void copy_databases(std::span<const std::string_view> names) {
    for (std::string_view name : names) copy(std::string(kInstalledBooks) + std::string(name), std::string(name));
}

void delete_records(std::string_view book) {
    for (std::string_view suffix : kRecordSuffixes) detail::delete_file(std::string(book) + std::string(suffix));
}

void rename_records(std::string_view from, std::string_view to) {
    for (std::string_view suffix : kRecordSuffixes)
        brambix::vcRename(std::string(from) + std::string(suffix), std::string(to) + std::string(suffix));
}

constexpr std::string_view kUnitDatabases[] = {"root.mdb", "flc.mdb"};

}  // namespace

// Returns the bit itself, 0x2000, so callers should test for non-zero and not compare with 1.
int vc2001IsMarkedPage(std::uint32_t value) { return static_cast<int>(value & kMarkBit); }

int vc2001GetPageStatus(std::uint32_t value) {
    switch (value & kStatusBits) {
        case 0xC000: return PageValues::kStatusLearnedNow;
        case 0x8000: return PageValues::kStatusLearned;
        case 0x0000: return PageValues::kStatusNew;
        // Bits 01 have no meaning in the 2001 format and are handed back raw as 0x4000. Code that
        // stores a status must filter this value, as converted_status does.
        default: return static_cast<int>(value & kStatusBits);
    }
}

// Only a backslash separates here. A path without one is returned whole, and a path ending in one
// gives an empty name.
int vcGetUserNameFromPath(std::string_view path, std::string& out) {
    std::size_t slash = path.rfind('\\');
    out = slash == std::string_view::npos ? std::string(path) : std::string(path.substr(slash + 1));
    return brambix::vcMystrlen(out);
}

int vcConvert2001BookRecTo2003(std::string_view old_id, std::string_view new_id, std::string_view old_folder,
                               std::string_view new_folder) {
    std::string o(old_id), n(new_id);
    // The tag file is copied byte for byte and before the page file is looked at, so a book
    // without pages still keeps its tags.
    copy(in_folder(old_folder, o + ".tag"), in_folder(new_folder, n + ".tag"));
    std::string old_pages;
    if (!detail::read_file(in_folder(old_folder, o + ".pag"), old_pages)) return kResultOk;

    std::vector<PageTag> pages;
    // One page for each whole word after the header: a 412-byte file gives three pages. A value of
    // 0xE005, for example, has bits 14 and 15 set and bit 13 set, so the page is learned and
    // bookmarked.
    for (std::size_t at = kOldHeaderBytes; at + 4 <= old_pages.size(); at += 4) {
        std::uint32_t v = value_at<std::uint32_t>(old_pages, at);
        PageTag page;
        page.mark = vc2001IsMarkedPage(v) ? PageValues::kMarkBookmarked : PageValues::kMarkPlain;
        page.status = converted_status(v);
        pages.push_back(page);
    }
    // Taken before the final record is added, so that no day record can put a learning day on that
    // closing record.
    const std::size_t page_count = pages.size();
    pages.push_back(PageTag{});  // the final record: first learning resumes at page 1

    std::string days;
    const bool have_days = detail::read_file(in_folder(old_folder, o + ".day"), days);
    // Day records name pages by index from 0, and a later record for the same page replaces the
    // earlier day. The day is cut to the 16 bits the page record has for it.
    for (std::size_t at = 0; have_days && at + 8 <= days.size(); at += 8) {
        std::uint32_t day = value_at<std::uint32_t>(days, at);
        std::uint32_t page = value_at<std::uint32_t>(days, at + 4);
        if (page < page_count) pages[page].learn_day = static_cast<std::uint16_t>(day);  // others name no page
    }
    if (!detail::replace_file(in_folder(new_folder, n + ".pag"), detail::bytes_of(std::span<const PageTag>(pages))))
        return kCannotOpen;
    // A missing day file is reported only after the pages have been written, so the statuses and
    // marks survive without their learning days.
    return have_days ? kResultOk : kCannotOpen;
}

void vc2001OriBookRecTo7(std::string_view old_learner, std::string_view new_learner, std::string_view old_books,
                         std::string_view new_books) {
    std::vector<std::string> lines;
    // The map is read before anything is copied, so a missing one leaves both learner folders
    // untouched.
    if (!read_map_lines(UpgradeFiles::kCatalog2001, lines)) return report_missing_map();
    int klass = 0, book = 0;
    for (const std::string& line : lines) {
        if (line.find(UpgradeFiles::kClassMark) != std::string::npos) {
            ++klass;
            book = 0;
            continue;
        }
        // The book number goes up for every title, also for books the learner never opened;
        // otherwise all later ids in the class would shift. The lines "A", "B", "####", "C" give
        // 0b0, 0b1 and 1b0.
        std::string old_id = std::to_string(klass) + "b" + std::to_string(book++);
        if (!exists(in_folder(old_learner, old_id + ".tag"))) continue;
        std::string new_id = "zj" + line + std::string(UpgradeFiles::kSuffix2001);
        if (!detail::is_safe_file_name(new_id)) continue;  // a title that cannot be a file name
        copy_book(old_id, new_id, old_books, new_books);
        vcConvert2001BookRecTo2003(old_id, new_id, old_learner, new_learner);
        // Unit files exist twice, in the learner's folder and in the books folder, and both are
        // converted under the new id.
        if (std::string_view units = old_unit_file(old_id); !units.empty()) {
            vcConvertOldUnitFile(in_folder(old_learner, units), in_folder(new_learner, new_id + ".dir"));
            vcConvertOldUnitFile(in_folder(old_books, units), in_folder(new_books, new_id + ".dir"));
        }
    }
}

void vc2003OriBookRecTo7(std::string_view old_learner, std::string_view new_learner, std::string_view old_books,
                         std::string_view new_books) {
    std::vector<std::string> lines;
    if (!read_map_lines(UpgradeFiles::kMap2003, lines)) return report_missing_map();
    for (const std::string& line : lines) {
        if (line.empty()) break;  // the first empty line ends the map
        // Splits at '#' into at most three fields; fields the line lacks stay empty and text after
        // a third '#' is ignored. "0b1#*#Verbs" gives the old id 0b1, the marker and the title
        // Verbs, while "0b5#0b7" leaves the title empty.
        std::string fields[3];
        std::size_t at = 0;
        for (std::string& field : fields) {
            if (at > line.size()) break;
            std::size_t end = std::min(line.find('#', at), line.size());
            field = line.substr(at, end - at);
            at = end + 1;
        }
        const std::string& old_id = fields[0];
        const std::string& new_field = fields[1];
        // The old id becomes part of source paths, so it is checked before any path is built from
        // it.
        if (old_id.size() > UpgradeFiles::kIdBytes || new_field.size() > UpgradeFiles::kIdBytes ||
            !detail::is_safe_file_name(old_id))
            continue;
        const std::string old_tag = in_folder(old_learner, old_id + ".tag");
        const std::string old_pag = in_folder(old_learner, old_id + ".pag");
        // The '*' is a marker and not a name, so it is tested before the field is checked as a
        // file name. Such a book exists only in the learner's old books folder, which is why its
        // index and library are copied along with the records.
        if (new_field.find('*') != std::string::npos) {
            std::string new_id = "zj" + fields[2] + std::string(UpgradeFiles::kSuffix2003);
            if (!exists(old_tag) || !detail::is_safe_file_name(new_id)) continue;
            copy_book(old_id, new_id, old_books, new_books);
            copy(old_tag, in_folder(new_learner, new_id + ".tag"));
            copy(old_pag, in_folder(new_learner, new_id + ".pag"));
            continue;
        }
        // From here the new field is itself the id of the book, so only the learner's records move
        // and the books folders are not touched.
        if (!detail::is_safe_file_name(new_field)) continue;
        copy(old_tag, in_folder(new_learner, new_field + ".tag"));  // a missing old file just fails its copy
        copy(old_pag, in_folder(new_learner, new_field + ".pag"));
        if (std::string_view units = old_unit_file(old_id); !units.empty() && exists(in_folder(old_learner, units)))
            vcConvertOldUnitFile(in_folder(old_learner, units), in_folder(new_learner, new_field + ".dir"));
    }
}

namespace detail {
std::uint32_t tag_from_2000(std::uint32_t old_tag) {
    // Bits 8 to 10 are shifted down onto bits 0 to 2, and each set one flips its partner. For
    // 0x305 the low bits are 5 and the gathered bits 3, which gives 6.
    std::uint32_t gathered = ((old_tag >> 8) & 1) | (((old_tag >> 9) & 1) << 1) | (((old_tag >> 10) & 1) << 2);
    return (old_tag & 7) ^ gathered;
}
}  // namespace detail

void vcConvert2000Tag(std::span<std::int32_t> tags, int count) {
    // Bounded by the span as well as by the count, and a negative count converts nothing. The tags
    // are changed in place.
    std::size_t n = count < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), tags.size());
    for (std::size_t i = 0; i < n; ++i)
        tags[i] = static_cast<std::int32_t>(detail::tag_from_2000(static_cast<std::uint32_t>(tags[i])));
}

// The namespace must stay in the call: without it the function would call itself.
int vcIsAllDigit(std::string_view text) { return brambix::vcIsAllDigit(text); }

int vcCopyAllFile(std::string_view target_folder, std::string_view source_folder) {
    // Only -1 is passed on; any other result of the copy counts as success.
    return brambix::vcCopyAllFile(target_folder, source_folder) == -1 ? -1 : 0;
}

int vcConvertAll98TagFile(std::string_view source, std::string_view target) {
    return convert_all_98(source, target, "*.tag", tags_from_98);
}
int vcConvertAll98PagFile(std::string_view source, std::string_view target) {
    return convert_all_98(source, target, "*.pag", pages_from_98);
}
int vcConvertAll98DayFile(std::string_view source, std::string_view target) {
    return convert_all_98(source, target, "*.day", days_from_98);
}

int vcConvert98Rec(std::string_view book) {
    std::string id(book);
    if (!detail::is_safe_file_name(id)) return 0;
    const std::string old_tag = "..\\" + id + ".tag";
    if (exists(old_tag)) {
        convert_98_file(old_tag, id + ".tag", tags_from_98);
    } else {
        // Without old tags the learner gets a blank tag file sized by the book index, which has 4
        // bytes a word: a 12000-byte index makes 3000 words.
        auto index_size = detail::file_size("..\\..\\bdclib\\" + id);
        if (!index_size) return 0;
        detail::replace_file(id + ".tag", detail::blank_tag_file(static_cast<std::size_t>(*index_size / 4)));
    }
    // Pages and days are optional, and a missing one neither stops the conversion nor changes the
    // result.
    if (exists("..\\" + id + ".pag")) convert_98_file("..\\" + id + ".pag", id + ".pag", pages_from_98);
    if (exists("..\\" + id + ".day")) convert_98_file("..\\" + id + ".day", id + ".day", days_from_98);
    return 1;
}

int StampTagChecksum(std::string_view tag_path) {
    std::string bytes;
    // A file shorter than the header has no check word to write and is refused before the words
    // are indexed.
    if (!detail::read_file(tag_path, bytes) || bytes.size() < WordTagLayout::kHeaderBytes) return -1;
    std::vector<std::uint32_t> words = detail::records_from_bytes<std::uint32_t>(bytes);
    words[WordTagLayout::kCheckWord] = detail::tag_check_value(words);
    std::string stamped = detail::bytes_of(std::span<const std::uint32_t>(words));
    // A 410-byte file yields 102 whole words, 408 bytes, and this puts the last 2 bytes back so
    // that the file keeps its length.
    stamped.append(bytes, stamped.size());  // a trailing partial word stays as it was
    return detail::replace_file(tag_path, stamped) ? 0 : -1;
}

int vcUpgrade(std::string_view installation_folder) {
    const std::string program = platform::program_binary_name("kalvo.exe");
    std::string drive;
    if (brambix::vcIfCdFileReady("upgrade\\" + program, drive) != 1) return 1;
    const std::string source = drive + "\\upgrade\\";
    const std::string target = in_folder(installation_folder, "");
    // Checked before the first copy, so a wrong folder is not filled with program files.
    if (!exists(target + program)) return 2;
    brambix::vcCopyAllFile(target, source);
    brambix::vcCopyAllFile(target + "bdclib\\", source + "bdclib\\");
    return 0;
}

void vcConvertRecord(int flag) {
    if (flag != 0) {
        // Through other names first, so that no tag file is overwritten by another.
        constexpr std::pair<std::string_view, std::string_view> kRenames[] = {
            {"0b2", "0b5"}, {"0b3", "0b6"}, {"0b4", "0b7"}, {"0b5", "0b8"}};
        // 0b5 is both the target of 0b2 and the source of the last pair. The first pass frees
        // every old name under ".tmp", and only then does the second pass give out the final ones.
        // Only tags are renamed here, not pages or days.
        for (const auto& [from, to] : kRenames)
            brambix::vcRename(std::string(from) + ".tag", std::string(to) + ".tmp");
        for (const auto& [from, to] : kRenames)
            brambix::vcRename(std::string(to) + ".tmp", std::string(to) + ".tag");
        copy_databases(kUnitDatabases);
        return;
    }
    constexpr std::string_view kDatabases[] = {"zarproot1.mdb", "zarproot2.mdb", "zarppref.mdb",
                                               "zarpsuf.mdb",   "root.mdb",      "flc.mdb"};
    copy_databases(kDatabases);
    // Deleted before the remap, so the rewrite does not spend time on tags that are about to go.
    delete_records("7b0");
    delete_records("8b0");
    rewrite_2000_tags();
}

void vcConvertRecordToArvenny3(int kind, std::string_view source_folder, std::string_view target_folder) {
    if (kind == 0) {
        copy_databases(kUnitDatabases);
        // The order matters: 0b1 is freed before 0b2 moves into it, and that move in turn frees
        // 0b2 for 0b4. Swapping the renames would lose track of which book is which.
        delete_records("0b1");
        rename_records("0b2", "0b1");
        rename_records("0b4", "0b2");
        for (std::string_view book : {"7b0", "8b0", "10b0"}) delete_records(book);
        rewrite_2000_tags();
    } else if (kind == 1) {
        copy_databases(kUnitDatabases);
        // Conversion comes before the renames, which act on the current folder. They reach the
        // converted records only when target_folder is that folder.
        vcConvertAll98DayFile(source_folder, target_folder);
        vcConvertAll98PagFile(source_folder, target_folder);
        vcConvertAll98TagFile(source_folder, target_folder);
        delete_records("0b1");
        rename_records("0b3", "0b1");
        delete_records("0b2");
        rename_records("0b5", "0b2");
        for (std::string_view book : {"6b0", "6b1", "6b2"}) delete_records(book);
    }
}

int vcAppendZarpwordsToSea(std::string_view source_index, std::string_view source_library,
                           std::string_view new_index, std::string_view target_library) {
    std::string index_bytes, library;
    if (!detail::read_file(source_index, index_bytes) || !detail::read_file(source_library, library)) return -1;
    std::string target;
    // A target library that does not exist yet counts as empty and is created. One that exists but
    // cannot be read stops the call, so its text is not replaced by the new records alone.
    if (detail::file_size(target_library) && !detail::read_file(target_library, target)) return 2;
    const std::vector<std::int32_t> offsets = detail::records_from_bytes<std::int32_t>(index_bytes);

    std::vector<std::int32_t> moved;
    std::string appended;
    if (!offsets.empty()) {
        const std::int32_t first = offsets.front(), last = offsets.back();
        // The first offset must be the smallest and the last the largest, since these two decide
        // which stretch of the library is cut out. An offset outside them would point to text that
        // is not copied.
        const bool fits = std::all_of(offsets.begin(), offsets.end(), [&](std::int32_t o) {
            return o >= first && o <= last && std::size_t(last) < library.size();
        });
        if (first < 0 || !fits) return -1;  // a damaged index writes nothing
        const std::int64_t base = std::int64_t(target.size());
        for (std::int32_t o : offsets) {
            // Offsets are moved so that the first record starts at the old end of the target. With
            // offsets 10, 30, 50 and a 1000-byte target they become 1000, 1020, 1040. The sum is
            // done in 64 bits, and one that no longer fits the index's 32 bits ends the call
            // before anything is written.
            const std::int64_t at = o - first + base;
            if (at > INT32_MAX) return 2;
            moved.push_back(std::int32_t(at));
        }
        // Through the '$' of the last record, its text up to the closing '$', then "$@".
        std::size_t end = library.find('$', std::size_t(last) + 1);
        if (end == std::string::npos) end = library.size();
        appended = library.substr(std::size_t(first), end - std::size_t(first)) + "$@";
    }
    const std::string index = detail::bytes_of(std::span<const std::int32_t>(moved));
    // An empty source index appends nothing: the target text stays the same and the new index is
    // empty.
    const std::string library_after = target + appended;
    const detail::FileContents files[] = {{target_library, library_after}, {new_index, index}};
    // The new offsets are valid only against the extended library, so both files are replaced
    // together.
    return detail::replace_files(files) ? 0 : 2;
}

}  // namespace caddock
