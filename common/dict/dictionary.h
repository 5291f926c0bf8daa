// The word dictionary ("dictlib\sorvec.idx" / ".lib") and the expression
// dictionary ("dictlib\sorvexp.idx" / ".lib"): open, look up (exactly, closest,
// base form, wildcard), read sections and formatted detail. The file layouts are
// in formats.h. A caller declares a handle record, fills it with the init call,
// opens it, searches and reads through it, and closes it. Every search loads the
// found record into the handle; every read works on that record.
//
// Results: searches return the word's grade (21 when none is stored), its
// negative for a closest match that is not exact, and -1 when absent or when the
// handle is not open. A failed search leaves the current record as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/api.h"
#include "platform/ui/list_sink.h"
#include "platform/ui/progress.h"

namespace brambix {

class IndexStream;
class ExplainStream;

// An index record of the word dictionary in its read form (52 bytes).
struct DictIndexRecord {
    char key[20];
    std::uint32_t offset;
    std::int32_t lengths[7];  // byte lengths of sections 0 to 6
};
static_assert(sizeof(DictIndexRecord) == 52);

// An index record of the expression dictionary (48 bytes).
struct ExpIndexRecord {
    char key[32];
    std::uint32_t offset;
    std::int32_t meaning_length;
    std::int32_t example_length;
    std::int32_t reserved;
};
static_assert(sizeof(ExpIndexRecord) == 48);

// Handle of an open word dictionary. The text buffer is the caller's and must
// live as long as the handle; the look-ups that say so write section text into it.
// A handle owns its open files: it cannot be copied, and it closes them when it ends.
struct BRAMBIX_API DictObject {
    DictObject() = default;
    DictObject(const DictObject&) = delete;
    DictObject& operator=(const DictObject&) = delete;
    ~DictObject();

    IndexStream* index_stream = nullptr;      // null when closed
    ExplainStream* explain_stream = nullptr;  // null when closed
    std::int32_t record_size = 0;
    std::int32_t key_length = 0;
    std::string index_path;
    std::string explain_path;
    DictIndexRecord current{};
    std::string* text_buffer = nullptr;
};

struct BRAMBIX_API ExpDictObject {
    ExpDictObject() = default;
    ExpDictObject(const ExpDictObject&) = delete;
    ExpDictObject& operator=(const ExpDictObject&) = delete;
    ~ExpDictObject();

    IndexStream* index_stream = nullptr;
    ExplainStream* explain_stream = nullptr;
    std::int32_t record_size = 0;
    std::int32_t key_length = 0;
    std::string index_path;
    std::string explain_path;
    ExpIndexRecord current{};
    std::string* text_buffer = nullptr;
};

// Set-up and closing.
BRAMBIX_API int vcInitDictObject(DictObject& dict, std::string_view index_path,
                                 std::string_view explain_path, std::string* text_buffer);
BRAMBIX_API int vcInitExpDictObject(ExpDictObject& dict, std::string_view index_path,
                                    std::string_view explain_path, std::string* text_buffer);
BRAMBIX_API int vcCmOpenDict(DictObject& dict);  // 1, or -1
BRAMBIX_API int vcCmOpenDictDirect(DictObject& dict, std::string_view index_path,
                                   std::string_view explain_path, std::string* text_buffer);
BRAMBIX_API int vcCmOpenExpDict(ExpDictObject& dict);  // 0 on success, -1
BRAMBIX_API int vcCmCloseDict(DictObject& dict);
BRAMBIX_API int vcCmCloseExpDict(ExpDictObject& dict);

// Word look-up and reading.
BRAMBIX_API int vcCmSearchWord(DictObject& dict, std::string_view word);
BRAMBIX_API int vcCmSearchWordClosest(DictObject& dict, std::string_view word);
// The base form by the ending rules (never the word itself): its key into `out`
// and its length, 0 when no rule finds a word.
BRAMBIX_API int vcCmSearchOrignalWord(DictObject& dict, std::string_view word, std::string& out);
BRAMBIX_API int vcCmGetAllDetails(DictObject& dict, std::string& buffer);
BRAMBIX_API int vcCmGetADetail(DictObject& dict, std::string& buffer, int section);
// The listed sections with headings, formatted; an empty list gives all details.
BRAMBIX_API int vcCmGetDetail(DictObject& dict, std::string& buffer, std::span<const std::int32_t> sections);
// Exact look-up and split of section 0; either output may be null.
BRAMBIX_API int vcCmGetDictMeanAndPron(DictObject& dict, std::string_view word, std::string* meaning,
                                       std::string* pronunciation);
BRAMBIX_API int vcCmGetDictMeanAndPronClosest(DictObject& dict, std::string_view word,
                                              std::string* meaning, std::string* pronunciation);
BRAMBIX_API int vcCmGetDictPron(DictObject& dict, std::string_view word, std::string& pronunciation);
// Up to 30 keys around the current record; the current record's place in them.
BRAMBIX_API int vcFillListWithEnglish(DictObject& dict, platform::ListSink& list);
BRAMBIX_API void vcFillRelatedWordList(DictObject& dict, platform::ListSink& synonyms, platform::ListSink& antonyms);
// Stored bytes to plain text, in place (stored plain: only the count comes back).
BRAMBIX_API int DecodeExplain(std::span<char> bytes, std::uint32_t file_position);
// A stored index record (word or English-Chinese form) to its read form, in
// place: lengths 1-6 cut to 16 bits. Returns the grade (21 when none is stored).
BRAMBIX_API int DecodeIdx(std::span<char> record, std::uint32_t file_position, int key_length);

// Expression look-up and reading.
// Cuts the caller's expression to 31 characters when longer; 1 found, -1 absent.
BRAMBIX_API int vcCmSearchExp(ExpDictObject& dict, std::string& expression);
BRAMBIX_API int vcCmGetAllDetailExp(ExpDictObject& dict, std::string& buffer);
BRAMBIX_API int vcCmGetADetailExp(ExpDictObject& dict, std::string& buffer, int part);
BRAMBIX_API int vcCmGetDetailExp(ExpDictObject& dict, std::string& buffer, std::span<const std::int32_t> parts);
BRAMBIX_API int vcCmGetDictExpMean(ExpDictObject& dict, std::string_view expression, std::string& meaning);
BRAMBIX_API int vcFillListWithExp(ExpDictObject& dict, platform::ListSink& list);
// Every key in the pattern's prefix range that matches it; lowers the pattern.
// Returns the file position of the last record of the scanned range (-1 when the
// index is empty or the handle is not open).
BRAMBIX_API int vcExpNoneExactSearch(ExpDictObject& dict, std::string& pattern, platform::ListSink& results,
                                     const platform::ProgressBar& progress);

}  // namespace brambix
