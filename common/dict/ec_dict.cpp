// The English-Chinese dictionary's handle table: 19 slots, handle = slot + 1.
#include "common/dict/ec_dict.h"

#include <array>
#include <cstring>
#include <memory>

#include "common/dict/dictionary.h"
#include "common/dict/ending_rules.h"
#include "common/dict/formats.h"
#include "common/dict/handle_common.h"
#include "common/dict/record_file.h"
#include "common/text/strings.h"

namespace brambix {

using namespace dict_format;

namespace {

// The fields add up to 64 + 4 + 28 = 96 bytes, the exact size of a stored record, because load()
// copies raw bytes straight over this struct. A changed or reordered field would shift every value
// behind it.
struct EcIndexRecord {
    char key[64];
    std::uint32_t offset;
    std::int32_t lengths[7];
};
static_assert(sizeof(EcIndexRecord) == kEcRecordSize);

struct EcDict {
    std::unique_ptr<IndexStream> index;
    std::unique_ptr<ExplainStream> explain;
    std::string index_path;
    std::string explain_path;
    EcIndexRecord current{};
    int grade = kGradeWhenNone;
    int outcome = kEcNotFound;
    std::string text_block;
};

// The table is built on the first call, so it exists whenever a caller in another static
// initializer needs it.
std::array<std::unique_ptr<EcDict>, kEcDictSlots>& slots() {
    static std::array<std::unique_ptr<EcDict>, kEcDictSlots> table;
    return table;
}

EcDict* slot_of(int handle) {
    if (handle < 1 || handle > kEcDictSlots) return nullptr;
    return slots()[static_cast<std::size_t>(handle - 1)].get();
}

// Reads and decodes in a local buffer and copies only after a successful read, so a failed read
// leaves the previous record and grade in place.
bool load(EcDict& dict, std::int64_t offset) {
    std::array<char, kEcRecordSize> raw{};
    if (!dict.index->read_record(offset, raw)) return false;
    dict.grade = DecodeIdx(raw, static_cast<std::uint32_t>(offset), kEcKeyLength);
    std::memcpy(&dict.current, raw.data(), raw.size());
    return true;
}

}  // namespace

// Takes the lowest free slot: with handles 1 to 3 open, closing 2 makes the next open return 2
// again, so a number must not be used after its close. If either file fails to open, the slot
// stays free and the half-built entry is released.
int vcEcDict_Open(std::string_view index_path, std::string_view explain_path) {
    auto& table = slots();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i]) continue;
        auto dict = std::make_unique<EcDict>();
        dict->index_path = index_path;
        dict->explain_path = explain_path;
        dict->index.reset(IndexStream::open(files_detail::posix_path(index_path)));
        dict->explain.reset(ExplainStream::open(files_detail::posix_path(explain_path)));
        if (!dict->index || !dict->explain) return -1;
        table[i] = std::move(dict);
        return static_cast<int>(i) + 1;
    }
    return -1;
}

int vcEcDict_Close(int handle) {
    if (slot_of(handle) == nullptr) return -1;
    slots()[static_cast<std::size_t>(handle - 1)].reset();
    return 0;
}

int vcEcDict_Search(int handle, std::string_view word, int ending_rules_flag, int closest_flag) {
    EcDict* dict = slot_of(handle);
    if (dict == nullptr) return -1;
    bool found = false;
    // The closest position is kept for the fallback at the end, which then needs no second search.
    const std::int64_t closest = dict->index->find_closest(found, word, kEcRecordSize, kEcKeyLength);
    if (found) {
        dict->outcome = kEcExact;
        return load(*dict, closest) ? 1 : -1;
    }
    if (ending_rules_flag != 0) {
        // Candidates are tried in rule order and the first key wins: "running" gives "runn", then
        // "run", then "runne", so "run" is taken if "runn" is not a key.
        for (const std::string& candidate : ending_rules::base_form_candidates(word)) {
            const std::int64_t at = dict->index->find_exact(candidate, kEcRecordSize, kEcKeyLength);
            if (at < 0) continue;
            dict->outcome = kEcByEndingRules;
            return load(*dict, at) ? 1 : -1;
        }
    }
    // A closest match still counts as not found: the call returns 1, and only
    // vcEcDict_GetSeachResult tells it from a real hit. When -1 is returned here, the earlier
    // record stays loaded.
    dict->outcome = kEcNotFound;
    if (closest_flag != 0 && closest >= 0) return load(*dict, closest) ? 1 : -1;
    return -1;
}

int vcEcDict_GetSeachResult(int handle) {
    const EcDict* dict = slot_of(handle);
    return dict != nullptr ? dict->outcome : -1;
}

int vcEcDict_GetWordGrade(int handle) {
    const EcDict* dict = slot_of(handle);
    return dict != nullptr ? dict->grade : -1;
}

void vcEcDict_GetMeanOrPron(int handle, std::string* meaning, std::string* pronunciation) {
    if (meaning != nullptr) meaning->clear();
    if (pronunciation != nullptr) pronunciation->clear();
    EcDict* dict = slot_of(handle);
    if (dict == nullptr) return;
    dict->text_block = dict->explain->read(dict->current.offset, std::max<std::int32_t>(0, dict->current.lengths[0]));
    // Decoding takes the file position of the bytes, so it must get the same offset as the read
    // above.
    DecodeExplain(dict->text_block, dict->current.offset);
    const std::string& section = dict->text_block;
    const auto bracket = section.rfind(']');
    // Without a "]" both outputs stay empty.
    if (bracket == std::string::npos) return;
    if (pronunciation != nullptr) *pronunciation = section.substr(0, bracket + 1);
    if (meaning != nullptr) {
        *meaning = bracket + 3 < section.size() ? section.substr(bracket + 3) : std::string();
        StrongRtrim(*meaning);
    }
}

// Gives the key of the loaded record, which differs from the searched word after an ending-rule or
// closest match.
void vcEcDict_GetResultWord(int handle, std::string& word) {
    word.clear();
    const EcDict* dict = slot_of(handle);
    if (dict != nullptr) word = handle_common::key_text(dict->current.key, kEcKeyLength);
}

}  // namespace brambix
