/*
 * Opens word lists as mapped files and runs near-word, spelling and wildcard searches over their
 * fixed-size records. Two global shared pointers hold the list of the chosen range and the
 * spelling list, and both may refer to one list when their files hold the same records. A search
 * takes its candidates from the list's index, built on first use, or walks the records when there
 * is no usable index; a word is added to the caller's sink only after the full comparison. The
 * search entry points clear the cancel flag first and return 0 even when no list is open.
 */
#include "dictionary-engine/word_lists.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "common/text/piece_wildcard.h"
#include "common/text/strings.h"
#include "dictionary-engine/mapped_file.h"
#include "dictionary-engine/record_scan.h"
#include "dictionary-engine/similarity.h"
#include "dictionary-engine/sorted_records.h"
#include "dictionary-engine/word_list_index.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace ombrel {

// The position in this table is the range number that callers pass. The Chinese names are GBK
// bytes written as escapes, so they do not depend on the encoding of the source file.
const std::array<SearchRange, kSearchRangeCount> kSearchRanges = {{
    {"xiaoxue", "\xd0\xa1\xd1\xa7"},                                                      // 小学
    {"zhongxue", "\xd6\xd0\xd1\xa7"},                                                     // 中学
    {"daxue", "\xb4\xf3\xd1\xa7"},                                                        // 大学
    {"toefl", "\xcd\xd0\xb8\xa3"},                                                        // 托福
    {"gre", "GRE"},
    {"chuji", "\xb3\xf5\xbc\xb6(2000\xb4\xca)"},                                          // 初级(2000词)
    {"zhongji", "\xd6\xd0\xbc\xb6(6000\xb4\xca)"},                                        // 中级(6000词)
    {"gaoji", "\xb8\xdf\xbc\xb6(12000\xb4\xca)"},                                         // 高级(12000词)
    {"zhuanye", "\xd7\xa8\xd2\xb5\xbc\xb6(25000\xb4\xca)"},                               // 专业级(25000词)
    {"all", "\xc8\xab\xb2\xbf"},                                                          // 全部
}};

// Gives an empty path for a number outside the table, which callers take as "no such range". Range
// 4 gives dictlib\gre.idx.
std::string range_list_path(int range) {
    if (range < 0 || range >= kSearchRangeCount) return {};
    return std::string("dictlib\\") + kSearchRanges[static_cast<std::size_t>(range)].file_part + ".idx";
}

namespace {

bool g_cancelled = false;
// Shared ownership lets both pointers hold one list: closing either leaves the list open for the
// other.
std::shared_ptr<const WordList> g_range_list;
std::shared_ptr<const WordList> g_spell_list;

// The file holds exactly the records of the open list (read a chunk at a time, so
// the comparison itself keeps no second copy resident).
bool same_records(const std::string& posix_path, const WordList& open) {
    std::error_code error;
    const std::string_view records = open.records();
    // Sizes are compared first, so files of different length are never read. Since records()
    // leaves out an incomplete last record, a file with such leftover bytes does not match.
    if (std::filesystem::file_size(posix_path, error) != records.size() || error) return false;
    std::ifstream in(posix_path, std::ios::binary);
    std::array<char, 1 << 16> chunk;
    for (std::size_t at = 0; at < records.size();) {
        // The last chunk is cut to what remains: 100000 bytes are read as 65536 and then 34464.
        const std::size_t want = std::min(chunk.size(), records.size() - at);
        if (!in.read(chunk.data(), static_cast<std::streamsize>(want)) ||
            std::memcmp(chunk.data(), records.data() + at, want) != 0)
            return false;
        at += want;
    }
    return true;
}

// Opens a list, sharing the other open list when its file holds the same
// records (the spelling list and the range of every word are one list in the
// installation): one mapping and one index serve both.
std::shared_ptr<const WordList> open_sharing(const std::string& posix_path, const std::shared_ptr<const WordList>& other) {
    // Contents decide, not paths, so two files with different names can share one list. The other
    // list must already be open to be considered.
    if (other && !posix_path.empty() && same_records(posix_path, *other)) return other;
    return WordList::open(posix_path);
}

bool wildcard_at_start(std::string_view pattern) {
    return !pattern.empty() && (pattern[0] == '*' || pattern[0] == '?');
}

}  // namespace

bool search_cancelled() { return g_cancelled; }
void clear_search_cancel() { g_cancelled = false; }

// The index is filled on demand from const searches, hence the mutable members. Each half has its
// own once_flag, so a wildcard search does not pay for the near-word keys, nor the other way
// round.
struct WordList::Impl {
    std::unique_ptr<MappedFile> file;
    mutable WordListIndex index;
    mutable std::once_flag near_built, grams_built;
    mutable bool near_ready = false, grams_ready = false;

    const WordListIndex* near_index() const {
        std::call_once(near_built, [&] {
            near_ready = index.build_near_keys(file->bytes().data(), file->record_count(kWordRecordSize));
        });
        // A refused build is remembered: later calls get null again without another attempt, and
        // the search falls back to scanning.
        return near_ready ? &index : nullptr;
    }
    const WordListIndex* gram_index() const {
        std::call_once(grams_built, [&] {
            grams_ready = index.build_grams(file->bytes().data(), file->record_count(kWordRecordSize));
        });
        return grams_ready ? &index : nullptr;
    }
};

std::unique_ptr<WordList> WordList::open(const std::string& posix_path) {
    auto file = MappedFile::open(posix_path);
    if (!file) return nullptr;
    std::unique_ptr<WordList> list(new WordList());
    list->impl_ = std::make_unique<Impl>();
    list->impl_->file = std::move(file);
    return list;
}

// Defined here because Impl is complete only in this file, and destroying the owned Impl needs the
// complete type.
WordList::~WordList() = default;

std::int64_t WordList::size() const { return impl_->file->record_count(kWordRecordSize); }

// The view points into the mapped file, so it must not be used after the list is closed.
std::string_view WordList::word(std::int64_t record) const {
    return record_key(impl_->file->record(record, kWordRecordSize), kWordKeyLength);
}

std::string_view WordList::records() const {
    // Cuts off trailing bytes that do not fill a whole record.
    return impl_->file->bytes().substr(0, static_cast<std::size_t>(size()) * kWordRecordSize);
}

// Builds the requested halves ahead of the first search. The result counts whatever has been built
// so far, not just the halves asked for in this call.
std::size_t WordList::prepare_index(bool near_words, bool wildcards) const {
    if (near_words) impl_->near_index();
    if (wildcards) impl_->gram_index();
    return impl_->index.memory_bytes();
}

void WordList::find_alike(std::string_view typed, platform::ListSink& list) const {
    const std::string t = typed_form(typed);
    // Candidates come in ascending record order, so the words are added in the same order as in
    // the full scan below.
    if (const WordListIndex* index = impl_->near_index()) {
        for (std::uint32_t record : index->alike_candidates(t))
            if (words_alike(t, word(record))) list.add(word(record));
        return;
    }
    for (std::int64_t record = 0; record < size(); ++record)
        if (words_alike(t, word(record))) list.add(word(record));
}

ScanWindow wildcard_window(std::string_view records, std::string_view pattern) {
    const std::int64_t count = static_cast<std::int64_t>(records.size() / kWordRecordSize);
    // A leading wildcard fixes no prefix, so all records stay in. With no records this gives {0,
    // -1}, which wildcard_search takes as empty.
    if (wildcard_at_start(pattern)) return {0, count - 1};
    std::size_t letters = 0;
    while (letters < pattern.size() && pattern[letters] >= 'a' && pattern[letters] <= 'z') ++letters;
    // Only the letters before the first other character narrow the window: "co-op*" is looked up
    // by "co". The pattern must already be lower-cased, as capitals end the prefix too.
    const RecordRange range = prefix_range(records, pattern.substr(0, letters), kWordRecordSize, kWordKeyLength);
    return {range.first, range.last};
}

void WordList::wildcard_search(std::string& pattern, platform::ListSink& list,
                               const platform::ProgressBar& progress) const {
    // Changes the caller's string, and has to come before wildcard_window, which counts only a to
    // z as letters.
    brambix::vcStrlwr(pattern);
    progress.set_range(0, 100);
    const ScanWindow window = wildcard_window(records(), pattern);
    // Returning here also avoids building the gram index for a prefix that no word has.
    if (window.last < window.first) return;
    std::optional<std::vector<std::uint32_t>> candidates;
    if (const WordListIndex* index = impl_->gram_index())
        candidates = index->wildcard_candidates(pattern, window.first, window.last);
    const auto visit = [&](std::int64_t record) {
        // Each record gets a fresh copy, so nothing the matcher does to work can carry over to the
        // next record.
        std::string work = pattern;
        if (brambix::MatchWildcard(word(record), work)) list.add(word(record));
    };
    // A null pointer means that there is no candidate list to go by, which differs from an empty
    // list.
    scan_records(window.first, window.last, candidates ? &*candidates : nullptr, kWildcardProgressStep, progress,
                 visit);
}

std::intptr_t vcSetWildSearhRange(int range) {
    // The old range is released first, so a bad number or a file that does not open leaves no
    // range list, and the result is 0. A nonzero result is the address of a list still owned here;
    // the caller must not free it.
    g_range_list.reset();
    const std::string path = range_list_path(range);
    if (path.empty()) return 0;
    g_range_list = open_sharing(platform::resolve_path(path), g_spell_list);
    return reinterpret_cast<std::intptr_t>(g_range_list.get());
}

std::int32_t vcIfWildSearchRangeExist(int range) {
    const std::string path = range_list_path(range);
    return !path.empty() && platform::is_regular_file(path) ? 1 : 0;
}

void vcCloseWildIdx() { g_range_list.reset(); }

std::int32_t vcOpenSpellCheckLib() {
    g_spell_list = open_sharing(platform::resolve_path(kSpellListPath), g_range_list);
    // Success is 0 and failure -1, the reverse of vcSetWildSearhRange, where 0 means failure.
    return g_spell_list ? 0 : -1;
}

void vcCloseSpellCheckLib() { g_spell_list.reset(); }

std::int32_t vcSpellCheck(std::string_view word, platform::ListSink& list) {
    g_cancelled = false;
    if (g_spell_list) g_spell_list->find_alike(word, list);
    return 0;
}

std::int32_t vcFindAlikeWords(std::string_view word, platform::ListSink& list, const platform::ProgressBar& progress) {
    g_cancelled = false;
    progress.set_range(0, 100);
    if (g_range_list) g_range_list->find_alike(word, list);
    return 0;
}

std::int32_t vcENoneExactSearch(std::string& pattern, platform::ListSink& list, const platform::ProgressBar& progress) {
    g_cancelled = false;
    // Without a list, the pattern is still lower-cased and the progress range still set, so the
    // caller sees the same side effects as from a real search.
    if (!g_range_list) {
        brambix::vcStrlwr(pattern);
        progress.set_range(0, 100);
        return 0;
    }
    g_range_list->wildcard_search(pattern, list, progress);
    return 0;
}

std::int32_t vcCancelSearch() {
    // Only raises the flag. A cancel that arrives before a search begins has no effect on it,
    // because the search clears the flag on entry.
    g_cancelled = true;
    return 0;
}

// Both accessors lend the pointer without sharing ownership: it is null when no list is open and
// must not be kept past a close or a change of range.
const WordList* open_range_list() { return g_range_list.get(); }
const WordList* open_spell_list() { return g_spell_list.get(); }

}  // namespace ombrel
