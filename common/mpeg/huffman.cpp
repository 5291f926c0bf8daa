// Huffman decoding tables: an 8-bit first lookup, and for longer codes one
// second lookup on the bits after the first 8.
#include "common/mpeg/huffman.h"

#include <array>
#include <vector>

#include "common/mpeg/huffman_codes.h"

namespace brambix::mpeg {
namespace {

constexpr unsigned kFirstBits = 8;

struct Entry {
  uint16_t symbol = 0;   // x << 4 | y, or the offset of the second lookup
  uint8_t length = 0;    // code length; 0 marks a second lookup
  uint8_t subBits = 0;   // bits of the second lookup
};

struct DecodeTable {
  std::vector<Entry> entries;  // first lookup at 0, second lookups after it
};

DecodeTable build(const HuffmanCode* codes, int count, int size) {
  DecodeTable t;
  t.entries.resize(1u << kFirstBits);
  for (auto& e : t.entries) e.length = 1;  // unreachable for complete codes
  // Longest code below each 8-bit prefix decides the second lookup's size.
  std::array<uint8_t, 1u << kFirstBits> longest{};
  for (int i = 0; i < count; ++i) {
    if (codes[i].length > kFirstBits) {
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
    e.symbol = uint16_t(t.entries.size());
    t.entries.resize(t.entries.size() + (1u << longest[p]), Entry{0, 1, 0});
  }
  for (int i = 0; i < count; ++i) {
    uint16_t symbol = uint16_t(size > 0 ? ((i / size) << 4) | (i % size) : i);
    unsigned len = codes[i].length, code = codes[i].code;
    if (len <= kFirstBits) {
      unsigned first = code << (kFirstBits - len);
      for (unsigned k = 0; k < (1u << (kFirstBits - len)); ++k)
        t.entries[first + k] = Entry{symbol, uint8_t(len), 0};
    } else {
      unsigned prefix = code >> (len - kFirstBits);
      const Entry& head = t.entries[prefix];
      unsigned rest = code & ((1u << (len - kFirstBits)) - 1);
      unsigned free = head.subBits - (len - kFirstBits);
      unsigned first = head.symbol + (rest << free);
      for (unsigned k = 0; k < (1u << free); ++k) t.entries[first + k] = Entry{symbol, uint8_t(len), 0};
    }
  }
  return t;
}

struct AllTables {
  DecodeTable bigValues[32];
  DecodeTable count1[2];
  AllTables() {
    for (int i = 0; i < 32; ++i) {
      const BigValuesCodeTable& c = kBigValuesCodeTables[i];
      if (c.codes) bigValues[i] = build(c.codes, c.size * c.size, c.size);
    }
    for (int i = 0; i < 2; ++i) count1[i] = build(kCount1CodeTables[i], 16, 0);
  }
};

const AllTables& tables() {
  static const AllTables all;
  return all;
}

inline uint16_t lookup(BitReader& bits, const DecodeTable& t) {
  const Entry* e = &t.entries[bits.peek(kFirstBits)];
  if (e->length != 0) {
    bits.skip(e->length);
    return e->symbol;
  }
  const Entry* second = &t.entries[e->symbol + bits.peek(kFirstBits + e->subBits) % (1u << e->subBits)];
  bits.skip(second->length);
  return second->symbol;
}

}  // namespace

void decodePair(BitReader& bits, int table, int& x, int& y) {
  const BigValuesCodeTable& c = kBigValuesCodeTables[table & 31];
  if (!c.codes) {
    x = y = 0;
    return;
  }
  uint16_t symbol = lookup(bits, tables().bigValues[table & 31]);
  x = symbol >> 4;
  y = symbol & 15;
  if (c.linbits && x == 15) x += int(bits.read(c.linbits));
  if (x && bits.bit()) x = -x;
  if (c.linbits && y == 15) y += int(bits.read(c.linbits));
  if (y && bits.bit()) y = -y;
}

void decodeQuad(BitReader& bits, int table, int values[4]) {
  uint16_t symbol = lookup(bits, tables().count1[table & 1]);
  for (int i = 0; i < 4; ++i) {
    int v = (symbol >> (3 - i)) & 1;
    values[i] = (v && bits.bit()) ? -v : v;
  }
}

}  // namespace brambix::mpeg
