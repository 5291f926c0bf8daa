// The halving search of sorted fixed-record files, on which the dictionary and
// sound look-ups of brambix stand. A file holds records of R bytes from offset 0;
// the first L bytes of a record hold its key as text, NUL-padded (the key ends at
// its first NUL and at most after L - 1 bytes). Records are sorted by key in
// ascending order as compare_record_keys orders them (without regard to ASCII
// case). A look-up reads about log2 of the number of records. Internal to brambix.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

namespace brambix {

// The order of keys in a sorted record file: <0, 0 or >0.
int compare_record_keys(std::string_view a, std::string_view b);

// The offset of the record whose key equals `key`; -1 when there is none, no
// stream was given or the sizes make no sense. A key longer than L bytes is cut
// to its first L - 1 bytes.
int FindSortedRecord(std::FILE* stream, std::string_view key, int record_size, int key_length);

// The same search with the key as given; on a hit `found` is 1 and the result the
// record's offset; on a miss `found` is 0 and the result the insertion point: the
// offset of the first record whose key is greater, or of the last record when
// none is. -1 (found 0) for an empty file or no stream.
int FindClosestRecord(int& found, std::FILE* stream, std::string_view key, int record_size, int key_length);

// The same two searches over a sorted record file already in memory (a mapped
// index), with the same results; only whole records count.
int FindSortedRecord(std::span<const char> records, std::string_view key, int record_size, int key_length);
int FindClosestRecord(int& found, std::span<const char> records, std::string_view key, int record_size,
                      int key_length);

}  // namespace brambix
