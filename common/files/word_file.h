// WordFileObj: reads word-list files (WordListTextFile): one English word a line,
// optionally followed by a line holding its meaning (text with GBK characters).
// Callers loop until -1, take every result above 0 as a word with its meaning, and
// after -1 take a non-empty word as the file's last one.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

struct WordFileObj {
    std::FILE* stream = nullptr;
    std::string* buffer = nullptr;  // the caller's line buffer
    int size = 0;                   // its size in bytes: lines of at most size - 2 bytes are read

    WordFileObj() = default;
    WordFileObj(const WordFileObj&) = delete;
    WordFileObj& operator=(const WordFileObj&) = delete;
    ~WordFileObj() {
        if (stream) std::fclose(stream);
    }
};

// Keeps the buffer and its size and opens the file for reading; 1, or -1.
BRAMBIX_API int vcInitWordFileObj(WordFileObj& record, std::string_view path, std::string& buffer, int size);

// The next word and its meaning (empty when the next line is a word again or empty).
// The word's length; 0 for a line to skip (empty, or not an English word); -1 at
// the end of the file, with `word` still holding a last word that had no meaning.
BRAMBIX_API int vcGetNextWordFromWordFile(WordFileObj& record, std::string& word, std::string& meaning);

// Closes the stream; 0 on success, -1 when none was open.
BRAMBIX_API int vcCloseWordFileObj(WordFileObj& record);

}  // namespace brambix
