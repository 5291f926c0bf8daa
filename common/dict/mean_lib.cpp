// The meaning library: look-ups, word-list completion and the pronunciation filler.
#include "common/dict/mean_lib.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "common/dict/formats.h"
#include "common/dict/handle_common.h"
#include "common/dict/record_file.h"
#include "common/files/suite_files.h"
#include "common/files/word_file.h"
#include "common/text/strings.h"
#include "platform/files/files.h"

namespace brambix {

using namespace dict_format;

namespace {

// A relative name, so the work file lands in the current folder, which may be on another file
// system than the target; move_over handles that case.
constexpr std::string_view kWorkFile = "tmplunmean.txt";
constexpr int kListLineBufferBytes = 199;  // lines of at most 197 bytes

// Finds the word and loads its record; false when absent or not open.
bool find_meaning_record(MeanLibObj& lib, std::string_view word) {
    if (lib.stream == nullptr) return false;
    const std::int64_t offset = lib.stream->find_exact(word, kMeanRecordSize, kMeanKeyLength);
    // The offset is tested first because a negative one means the word was not found. A hit
    // replaces lib.current, which the two record_ helpers below read.
    return offset >= 0 && lib.stream->read_record(offset, lib.current);
}

// The meaning takes the 160 bytes behind the key field; one that fills them all needs no closing
// NUL.
std::string record_meaning(const MeanLibObj& lib) {
    return handle_common::field_text(lib.current.data() + kMeanTextAt, kMeanRecordSize - kMeanTextAt);
}

// The pronunciation starts behind the word's NUL: for "cat" at byte 4, with 60 bytes left in the
// key field. A word of 63 bytes leaves no room, so the result is empty.
std::string record_pronunciation(const MeanLibObj& lib) {
    const std::string word = handle_common::key_text(lib.current.data(), kMeanKeyLength);
    if (word.size() + 1 >= static_cast<std::size_t>(kMeanKeyLength)) return {};
    return handle_common::field_text(lib.current.data() + word.size() + 1, kMeanKeyLength - word.size() - 1);
}

// Puts `from` in place of `to` by a rename, or between file systems by an atomic
// copy; false when `to` could not be replaced (it is then unchanged).
bool move_over(const std::string& from, const std::string& to) {
    if (to.empty()) return false;
    // On disk before it stands for the target.
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) return false;
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    // Just a move between file systems is worth a copy; after any other failure `from` stays for
    // the caller to remove.
    if (errno != EXDEV) return false;
    std::error_code error;
    if (!platform::copy_file(from, to, error)) return false;
    ::unlink(from.c_str());
    return true;
}

std::string first_line(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

MeanLibObj::~MeanLibObj() { vcCmCloseMeanLib(*this); }

int vcCmOpenMeanLib(MeanLibObj& lib, std::string_view path) {
    // Closing first frees the stream of an earlier open, which the handle owns.
    vcCmCloseMeanLib(lib);
    lib.path = path;
    lib.stream = IndexStream::open(files_detail::posix_path(path));
    return lib.stream != nullptr ? 1 : -1;
}

int vcCmGetMeanLibMean(MeanLibObj& lib, std::string_view word, std::string& meaning) {
    meaning.clear();
    if (!find_meaning_record(lib, word)) return -1;
    meaning = record_meaning(lib);
    // A record with an empty meaning gives 0, which callers can tell from the -1 of a missing
    // word.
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
    // The null marks the handle closed: look-ups then fail, and a second close, such as the
    // destructor's, returns -1 without deleting twice.
    lib.stream = nullptr;
    return 0;
}

// Reads the list word by word into the work file and moves that over the target at the very end,
// so a failure on the way leaves the target as it was.
int vcCmAppendMean(MeanLibObj& lib, DictObject& dict, std::string_view word_list_path, std::string_view target_path) {
    WordFileObj list;
    std::string line_buffer;
    if (vcInitWordFileObj(list, word_list_path, line_buffer, kListLineBufferBytes) != 1) return -1;
    const std::string work(kWorkFile);
    std::ofstream out(work, std::ios::binary | std::ios::trunc);
    if (!out) return -1;

    for (;;) {
        std::string word, meaning;
        const int result = vcGetNextWordFromWordFile(list, word, meaning);
        if (result == 0) continue;  // an empty or non-English line
        // A negative result ends the list but may still bring a last word; that word is written
        // below before the loop stops.
        if (result < 0 && word.empty()) break;
        // The list's own meaning wins, then the library's, then the dictionary's. A library record
        // with an empty meaning returns 0 and so still keeps the dictionary from being asked.
        if (meaning.empty() && vcCmGetMeanLibMean(lib, word, meaning) < 0 && handle_common::is_open(dict))
            vcCmGetDictMeanAndPron(dict, word, &meaning, nullptr);
        out << word << "\r\n";
        // The list form has one meaning line per word, so further lines of a longer meaning are
        // dropped; otherwise they would be read back as words.
        const std::string shown = first_line(meaning);
        if (!shown.empty()) out << shown << "\r\n";
        if (result < 0) break;  // the file's last word
    }
    vcCloseWordFileObj(list);
    // Closing flushes the last bytes, so a full disk shows up in the stream state tested next,
    // before the target is touched.
    out.close();
    if (!out || !move_over(work, files_detail::posix_path(target_path))) {
        ::unlink(work.c_str());
        return -1;
    }
    return 0;
}

int vcAddPron(DictObject& dict, std::string_view source_path, std::string_view output_path) {
    std::ifstream in(files_detail::posix_path(source_path), std::ios::binary);
    if (!in) return -1;
    // The whole source is held in memory before anything is written, so the output may be the same
    // file.
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return -1;

    std::string output;
    output.reserve(source.size());
    std::string pronunciation;
    // Whole records are taken: of 500 bytes, two records (448 bytes) are copied and the last 52
    // bytes are left out.
    for (std::size_t at = 0; at + kMeanRecordSize <= source.size(); at += kMeanRecordSize) {
        std::string record = source.substr(at, kMeanRecordSize);
        const std::string word = handle_common::key_text(record.data(), kMeanKeyLength);
        // Take off a stored pronunciation: everything after the word's NUL in the key field.
        if (word.size() + 1 < static_cast<std::size_t>(kMeanKeyLength))
            std::memset(record.data() + word.size() + 1, 0, kMeanKeyLength - word.size() - 1);
        vcCmGetDictPron(dict, word, pronunciation);
        // With at most 62 bytes of word and pronunciation, the NUL between them and the one at the
        // end still fit the 64-byte key field. When the text is "[]" or too long, the field behind
        // the word stays zeroed.
        if (pronunciation != "[]" &&
            word.size() + pronunciation.size() <= static_cast<std::size_t>(kMeanWordAndPronMax))
            std::memcpy(record.data() + word.size() + 1, pronunciation.data(), pronunciation.size());
        // Records keep their order and size, so the copy stays sorted by word as the look-ups
        // need.
        output += record;
    }
    std::error_code error;
    const std::string path = files_detail::posix_path(output_path);
    return !path.empty() && platform::replace_file_contents(path, output, error) ? 0 : -1;
}

}  // namespace brambix
