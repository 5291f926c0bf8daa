// Layer III Huffman decoding: big_values pairs and count1 quadruples, through
// lookup tables built once from huffman_codes.cpp: a first lookup on the next
// kHuffmanFirstBits bits, and for longer codes a second lookup on the bits after them.
#pragma once
#include <cstdint>

#include "common/mpeg/bit_reader.h"

namespace brambix::mpeg {

// Bits of the first lookup; longer codes take a second one.
constexpr unsigned kHuffmanFirstBits = 10;

struct HuffmanEntry {
  uint16_t symbol = 0;   // x << 4 | y (v w x y for count1), or the offset of the second lookup
  uint8_t length = 0;    // code length; 0 marks a second lookup
  uint8_t subBits = 0;   // bits of the second lookup
};

// One code table ready for decoding; entries is null for tables 0, 4 and 14.
struct HuffmanTable {
  const HuffmanEntry* entries = nullptr;
  unsigned linbits = 0;
};

// Big_values table 0..31, count1 table 0 (A) or 1 (B).
const HuffmanTable& bigValuesTable(int table);
const HuffmanTable& count1Table(int table);

// The entry of the code at the top of `word` (the longest code takes 19 bits).
inline const HuffmanEntry& huffmanEntry(uint64_t word, const HuffmanEntry* entries) {
  const HuffmanEntry* e = &entries[word >> (64 - kHuffmanFirstBits)];
  if (e->length == 0) e = &entries[e->symbol + ((word << kHuffmanFirstBits) >> (64 - e->subBits))];
  return *e;
}

// One (x, y) pair, linbits and signs included, of a table with codes. The
// pair takes at most 19 + 2 * (13 + 1) = 47 bits, all from one load.
// `Linbits` tells whether the table has linbits (tables 16 to 31).
template <bool Linbits>
inline void decodePair(BitReader& bits, const HuffmanTable& t, int& x, int& y) {
  uint64_t word = bits.peekWord();
  const HuffmanEntry& e = huffmanEntry(word, t.entries);
  unsigned used = e.length;
  word <<= e.length;
  // Zero or not is as good as random, so the sign bit is taken without a
  // branch: a sign follows every value but 0.
  auto value = [&](int v) {
    if (Linbits && v == 15) {
      v += int(word >> (64 - t.linbits));
      word <<= t.linbits;
      used += t.linbits;
    }
    int hasSign = v != 0;
    int negative = int(word >> 63) & hasSign;
    word <<= hasSign;
    used += unsigned(hasSign);
    return (v ^ -negative) + negative;
  };
  x = value(e.symbol >> 4);
  y = value(e.symbol & 15);
  bits.skip(used);
}

// One count1 quadruple, signs included.
inline void decodeQuad(BitReader& bits, const HuffmanTable& t, int values[4]) {
  uint64_t word = bits.peekWord();
  const HuffmanEntry& e = huffmanEntry(word, t.entries);
  unsigned used = e.length;
  word <<= e.length;
  for (int i = 0; i < 4; ++i) {
    int v = (e.symbol >> (3 - i)) & 1;
    int negative = int(word >> 63) & v;
    word <<= v;
    used += unsigned(v);
    values[i] = (v ^ -negative) + negative;
  }
  bits.skip(used);
}

}  // namespace brambix::mpeg
