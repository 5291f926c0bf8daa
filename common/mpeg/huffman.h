// Layer III Huffman decoding: big_values pairs and count1 quadruples, through
// lookup tables built once from huffman_codes.cpp: an 8-bit first lookup, and
// for longer codes a second lookup on the bits after the first 8.
#pragma once
#include <cstdint>

#include "common/mpeg/bit_reader.h"

namespace brambix::mpeg {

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

inline uint16_t huffmanSymbol(BitReader& bits, const HuffmanEntry* entries) {
  const HuffmanEntry* e = &entries[bits.peek(8)];
  if (e->length == 0) e = &entries[e->symbol + (bits.peek(8 + e->subBits) & ((1u << e->subBits) - 1))];
  bits.skip(e->length);
  return e->symbol;
}

// One (x, y) pair, linbits and signs included (table 0 gives 0, 0).
inline void decodePair(BitReader& bits, const HuffmanTable& t, int& x, int& y) {
  if (!t.entries) {
    x = y = 0;
    return;
  }
  uint16_t symbol = huffmanSymbol(bits, t.entries);
  x = symbol >> 4;
  y = symbol & 15;
  if (x) {
    if (t.linbits && x == 15) x += int(bits.read(t.linbits));
    if (bits.bit()) x = -x;
  }
  if (y) {
    if (t.linbits && y == 15) y += int(bits.read(t.linbits));
    if (bits.bit()) y = -y;
  }
}

// One count1 quadruple, signs included.
inline void decodeQuad(BitReader& bits, const HuffmanTable& t, int values[4]) {
  uint16_t symbol = huffmanSymbol(bits, t.entries);
  for (int i = 0; i < 4; ++i) {
    int v = (symbol >> (3 - i)) & 1;
    values[i] = (v && bits.bit()) ? -v : v;
  }
}

}  // namespace brambix::mpeg
