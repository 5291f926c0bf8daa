/*
 * Provides zero-filled blocks from the C heap and a cursor that moves through a text in memory.
 * MemoryFgets and MemoryGetWord share the record's position, so calls to them can be mixed and
 * each goes on where the last one stopped.
 */
#include "common/files/memory.h"

#include <cstdlib>

namespace brambix {
namespace {

// Stands for the process heap in MemoryBlock::heap: blocks come from the C heap.
char process_heap_tag;

bool is_line_end(char c) { return c == '\r' || c == '\n'; }
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The text's size up to its first NUL.
std::size_t text_end(std::string_view text) {
    std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text.size() : nul;
}

}  // namespace

void* AllocMemory(MemoryBlock& record, int bytes) {
    record.heap = &process_heap_tag;
    // calloc may return null for zero bytes, which would look like a failure, so one byte is asked
    // for instead. A block still held must be freed beforehand, as its pointer is overwritten.
    record.block = bytes < 0 ? nullptr : std::calloc(bytes == 0 ? 1 : static_cast<std::size_t>(bytes), 1);
    return record.block;
}

void FreeMemory(MemoryBlock& record) {
    std::free(record.block);
    // Clearing the pointer makes a second FreeMemory harmless.
    record.block = nullptr;
}

MemoryFileObj& InitMemoryFileObj(MemoryFileObj& record, std::string_view text) {
    record.text = text;
    record.position = 0;
    return record;
}

int MemoryFgets(MemoryFileObj& record, std::string& line) {
    line.clear();
    const std::size_t end = text_end(record.text);
    auto pos = static_cast<std::size_t>(record.position < 0 ? 0 : record.position);
    if (pos >= end) return -1;
    std::size_t stop = pos;
    while (stop < end && !is_line_end(record.text[stop])) ++stop;
    line.assign(record.text.substr(pos, stop - pos));
    // In "ab\r\ncd" the scan stops at 2 and the position moves to 4, so the next call returns
    // "cd".
    if (stop < end) stop += (stop + 1 < end && is_line_end(record.text[stop + 1])) ? 2 : 1;
    record.position = static_cast<int>(stop);
    return static_cast<int>(line.size());
}

int MemoryGetWord(MemoryFileObj& record, std::string& word) {
    word.clear();
    const std::size_t end = text_end(record.text);
    auto pos = static_cast<std::size_t>(record.position < 0 ? 0 : record.position);
    while (pos < end && !is_ascii_letter(record.text[pos])) ++pos;
    std::size_t start = pos;
    while (pos < end && is_ascii_letter(record.text[pos])) ++pos;
    word.assign(record.text.substr(start, pos - start));
    // The position is stored even when no word was found, so later calls return 0 at once. The
    // text "don't" gives "don", then "t".
    record.position = static_cast<int>(pos);
    return static_cast<int>(word.size());
}

}  // namespace brambix
