// The Layer III Huffman code tables as data (huffman_codes.cpp).
#pragma once
#include <cstdint>

namespace brambix::mpeg {

struct HuffmanCode {
  uint16_t code;
  uint8_t length;
};

struct BigValuesCodeTable {
  const HuffmanCode* codes;  // size * size entries, or none for tables 0, 4 and 14
  uint8_t size;
  uint8_t linbits;
};

extern const BigValuesCodeTable kBigValuesCodeTables[32];
extern const HuffmanCode* const kCount1CodeTables[2];  // 16 entries each

}  // namespace brambix::mpeg
