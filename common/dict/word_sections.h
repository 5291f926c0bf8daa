// Reading the current record of a word dictionary handle (internal to the
// dictionary code): loading a record found by a search, and its sections.
#pragma once

#include <cstdint>
#include <string>

#include "common/dict/dictionary.h"

namespace brambix::word_sections {

// Reads the record at `offset` into the handle's current record in its read
// form; the grade (21 when none is stored), or -1 when there is no such record.
int load_record(DictObject& dict, std::int64_t offset);
// `count` consecutive sections from `first`, as plain text.
std::string read_sections(const DictObject& dict, int first, int count);
std::string read_section(const DictObject& dict, int section);

}  // namespace brambix::word_sections
