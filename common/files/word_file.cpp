#include "common/files/word_file.h"

#include "common/files/suite_files.h"
#include "common/text/strings.h"

namespace brambix {
namespace {

// The next line, trimmed on both sides; false at the end of the file.
bool next_trimmed_line(WordFileObj& record) {
    if (!files_detail::read_line(record.stream, *record.buffer, static_cast<std::size_t>(record.size - 2)))
        return false;
    Ltrim(*record.buffer);
    StrongRtrim(*record.buffer);
    return true;
}

}  // namespace

int vcInitWordFileObj(WordFileObj& record, std::string_view path, std::string& buffer, int size) {
    if (record.stream) vcCloseWordFileObj(record);
    record.buffer = &buffer;
    record.size = size;
    record.stream = files_detail::open_stream(path, "rb");
    return record.stream ? 1 : -1;
}

int vcGetNextWordFromWordFile(WordFileObj& record, std::string& word, std::string& meaning) {
    word.clear();
    meaning.clear();
    // A buffer without room for a byte would read nothing for ever: the end.
    if (!record.stream || !record.buffer || record.size < 3) return -1;
    if (!next_trimmed_line(record)) return -1;
    const std::string& line = *record.buffer;
    if (line.empty() || !IsEnglishWord(line)) return 0;
    word = line;

    long word_end = std::ftell(record.stream);
    if (!next_trimmed_line(record)) return -1;
    if (IsEnglishWord(line)) {
        // The next word (or an empty line): read it again at the next call.
        std::fseek(record.stream, word_end, SEEK_SET);
    } else {
        meaning = line;
    }
    return static_cast<int>(word.size());
}

int vcCloseWordFileObj(WordFileObj& record) { return files_detail::close_stream(record.stream); }

}  // namespace brambix
