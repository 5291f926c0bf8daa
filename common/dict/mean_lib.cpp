// The meaning library: look-ups, word-list completion and the pronunciation filler.
#include "common/dict/mean_lib.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <optional>

#include "common/dict/adapters.h"
#include "common/dict/formats.h"
#include "common/dict/handle_common.h"
#include "common/dict/record_file.h"

namespace brambix {

using namespace dict_format;

namespace {

constexpr std::string_view kWorkFile = "tmplunmean.txt";
constexpr std::size_t kMaxListLineBytes = 197;

std::string field_text(const char* field, std::size_t size) {
    const char* end = static_cast<const char*>(std::memchr(field, '\0', size));
    return std::string(field, end != nullptr ? static_cast<std::size_t>(end - field) : size);
}

// Finds the word and loads its record; false when absent or not open.
bool find_meaning_record(MeanLibObj& lib, std::string_view word) {
    if (lib.stream == nullptr) return false;
    const std::int64_t offset =
        dict_adapter::find_sorted_record(lib.stream->bytes(), word, kMeanRecordSize, kMeanKeyLength);
    return offset >= 0 && lib.stream->read_record(offset, lib.current);
}

std::string record_meaning(const MeanLibObj& lib) {
    return field_text(lib.current.data() + kMeanTextAt, kMeanRecordSize - kMeanTextAt);
}

std::string record_pronunciation(const MeanLibObj& lib) {
    const std::string word = field_text(lib.current.data(), kMeanKeyLength);
    if (word.size() + 1 >= static_cast<std::size_t>(kMeanKeyLength)) return {};
    return field_text(lib.current.data() + word.size() + 1, kMeanKeyLength - word.size() - 1);
}

// One word-list line, at most 197 bytes (a double-byte character is not split),
// trimmed on both sides; false at the end of the file.
bool read_list_line(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (line.size() > kMaxListLineBytes) {
        std::size_t cut = 0;
        while (cut < kMaxListLineBytes) {
            const bool pair = static_cast<unsigned char>(line[cut]) >= 0x80;
            if (pair && cut + 2 > kMaxListLineBytes) break;
            cut += pair ? 2 : 1;
        }
        line.resize(std::min(cut, line.size()));
    }
    dict_adapter::ltrim(line);
    dict_adapter::strong_rtrim(line);
    return true;
}

std::string first_line(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

int vcCmOpenMeanLib(MeanLibObj& lib, std::string_view path) {
    vcCmCloseMeanLib(lib);
    lib.path = path;
    lib.stream = IndexStream::open(dict_adapter::posix_path(path));
    return lib.stream != nullptr ? 1 : -1;
}

int vcCmGetMeanLibMean(MeanLibObj& lib, std::string_view word, std::string& meaning) {
    meaning.clear();
    if (!find_meaning_record(lib, word)) return -1;
    meaning = record_meaning(lib);
    return static_cast<int>(meaning.size());
}

int vcCmGetMeanLibMeanAndPron(MeanLibObj& lib, std::string_view word, std::string& meaning,
                              std::string& pronunciation) {
    meaning.clear();
    pronunciation.clear();
    if (!find_meaning_record(lib, word)) return -1;
    meaning = record_meaning(lib);
    pronunciation = record_pronunciation(lib);
    return static_cast<int>(meaning.size());
}

int vcCmCloseMeanLib(MeanLibObj& lib) {
    if (lib.stream == nullptr) return -1;
    delete lib.stream;
    lib.stream = nullptr;
    return 0;
}

int vcCmAppendMean(MeanLibObj& lib, DictObject& dict, std::string_view word_list_path, std::string_view target_path) {
    std::ifstream list(dict_adapter::posix_path(word_list_path), std::ios::binary);
    if (!list) return -1;
    const std::string work(kWorkFile);
    std::ofstream out(work, std::ios::binary | std::ios::trunc);
    if (!out) return -1;

    std::optional<std::string> put_back;
    std::string line;
    for (;;) {
        if (put_back) {
            line = std::move(*put_back);
            put_back.reset();
        } else if (!read_list_line(list, line)) {
            break;
        }
        if (line.empty() || !dict_adapter::is_english(line)) continue;
        const std::string word = line;
        std::string next;
        const bool has_next = read_list_line(list, next);
        std::string meaning;
        if (!has_next || dict_adapter::is_english(next)) {
            if (has_next && !next.empty()) put_back = next;
            if (vcCmGetMeanLibMean(lib, word, meaning) < 0 && handle_common::is_open(dict))
                vcCmGetDictMeanAndPron(dict, word, &meaning, nullptr);
        } else {
            meaning = next;
        }
        out << word << "\r\n";
        const std::string shown = first_line(meaning);
        if (!shown.empty()) out << shown << "\r\n";
    }
    list.close();
    out.close();
    if (!out || !dict_adapter::move_over(work, dict_adapter::posix_path(target_path))) {
        ::unlink(work.c_str());
        return -1;
    }
    return 0;
}

int vcAddPron(DictObject& dict, std::string_view source_path, std::string_view output_path) {
    std::ifstream in(dict_adapter::posix_path(source_path), std::ios::binary);
    if (!in) return -1;
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return -1;

    std::string output;
    output.reserve(source.size());
    std::string pronunciation;
    for (std::size_t at = 0; at + kMeanRecordSize <= source.size(); at += kMeanRecordSize) {
        std::string record = source.substr(at, kMeanRecordSize);
        const std::string word = field_text(record.data(), kMeanKeyLength - 1);
        // Take off a stored pronunciation: everything after the word's NUL in the key field.
        if (word.size() + 1 < static_cast<std::size_t>(kMeanKeyLength))
            std::memset(record.data() + word.size() + 1, 0, kMeanKeyLength - word.size() - 1);
        vcCmGetDictPron(dict, word, pronunciation);
        if (pronunciation != "[]" &&
            word.size() + pronunciation.size() <= static_cast<std::size_t>(kMeanWordAndPronMax))
            std::memcpy(record.data() + word.size() + 1, pronunciation.data(), pronunciation.size());
        output += record;
    }
    return dict_adapter::replace_file(dict_adapter::posix_path(output_path), output) ? 0 : -1;
}

}  // namespace brambix
