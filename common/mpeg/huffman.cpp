// Builds the Huffman decoding tables (see huffman.h) from the code tables.
#include "common/mpeg/huffman.h"

#include <array>
#include <vector>

#include "common/mpeg/huffman_codes.h"

namespace brambix::mpeg {
namespace {

constexpr unsigned kFirstBits = kHuffmanFirstBits;

using Entry = HuffmanEntry;

struct DecodeTable {
  std::vector<Entry> entries;  // first lookup at 0, second lookups after it
};

// size is the side of a square table of (x, y) pairs, or 0 for count1 codes, whose index is
// already the symbol.
DecodeTable build(const HuffmanCode* codes, int count, int size) {
  DecodeTable t;
  t.entries.resize(1u << kFirstBits);
  for (auto& e : t.entries) e.length = 1;  // unreachable for complete codes
  // Longest code below each 8-bit prefix decides the second lookup's size.
  std::array<uint8_t, 1u << kFirstBits> longest{};
  for (int i = 0; i < count; ++i) {
    if (codes[i].length > kFirstBits) {
      // A 13-bit code has its top 10 bits as prefix and 3 extra bits; codes sharing a prefix share
      // one second lookup, sized for the longest of them.
      unsigned prefix = codes[i].code >> (codes[i].length - kFirstBits);
      uint8_t extra = uint8_t(codes[i].length - kFirstBits);
      if (extra > longest[prefix]) longest[prefix] = extra;
    }
  }
  for (unsigned p = 0; p < longest.size(); ++p) {
    if (longest[p] == 0) continue;
    Entry& e = t.entries[p];
    e.length = 0;
    e.subBits = longest[p];
    // The offset is an index, which stays valid as the vector grows. The reference e does not, so
    // its fields are filled in before the resize.
    e.symbol = uint16_t(t.entries.size());
    t.entries.resize(t.entries.size() + (1u << longest[p]), Entry{0, 1, 0});
  }
  for (int i = 0; i < count; ++i) {
    // With size 16, code 35 stands for x = 2, y = 3 and gives 0x23.
    uint16_t symbol = uint16_t(size > 0 ? ((i / size) << 4) | (i % size) : i);
    unsigned len = codes[i].length, code = codes[i].code;
    if (len <= kFirstBits) {
      // A short code fills each slot that begins with it: the 3-bit code 101 takes the 128 entries
      // from 640 to 767.
      unsigned first = code << (kFirstBits - len);
      for (unsigned k = 0; k < (1u << (kFirstBits - len)); ++k)
        t.entries[first + k] = Entry{symbol, uint8_t(len), 0};
    } else {
      unsigned prefix = code >> (len - kFirstBits);
      const Entry& head = t.entries[prefix];
      unsigned rest = code & ((1u << (len - kFirstBits)) - 1);
      // Bits of the second lookup that this code leaves open. With subBits 5, a 13-bit code uses 3
      // of them and fills 4 entries. The length stored is that of the whole code, prefix included,
      // since the decoder skips by it once.
      unsigned free = head.subBits - (len - kFirstBits);
      unsigned first = head.symbol + (rest << free);
      for (unsigned k = 0; k < (1u << free); ++k) t.entries[first + k] = Entry{symbol, uint8_t(len), 0};
    }
  }
  return t;
}

// The HuffmanTable members point into the vectors of built, so those must not change after
// construction, and a copy of this object would still point into the first one.
struct AllTables {
  DecodeTable built[34];
  HuffmanTable bigValues[32];
  HuffmanTable count1[2];
  AllTables() {
    for (int i = 0; i < 32; ++i) {
      const BigValuesCodeTable& c = kBigValuesCodeTables[i];
      if (c.codes) built[i] = build(c.codes, c.size * c.size, c.size);
      bigValues[i] = HuffmanTable{c.codes ? built[i].entries.data() : nullptr, c.linbits};
    }
    for (int i = 0; i < 2; ++i) {
      built[32 + i] = build(kCount1CodeTables[i], 16, 0);
      count1[i] = HuffmanTable{built[32 + i].entries.data(), 0};
    }
  }
};

const AllTables& tables() {
  // Built on the first call; C++ guarantees that concurrent first calls wait for one
  // initialization.
  static const AllTables all;
  return all;
}

}  // namespace

// The mask keeps the index inside the array.
const HuffmanTable& bigValuesTable(int table) { return tables().bigValues[table & 31]; }
const HuffmanTable& count1Table(int table) { return tables().count1[table & 1]; }

}  // namespace brambix::mpeg
