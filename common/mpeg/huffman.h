// Layer III Huffman decoding: big_values pairs and count1 quadruples, through
// lookup tables built once from huffman_codes.cpp.
#pragma once
#include <cstdint>

#include "common/mpeg/bit_reader.h"

namespace brambix::mpeg {

// Decodes one (x, y) pair of a big_values table 1..31 (table 0 gives 0, 0),
// linbits and signs included.
void decodePair(BitReader& bits, int table, int& x, int& y);

// Decodes one count1 quadruple (table 0 = A, 1 = B), signs included.
void decodeQuad(BitReader& bits, int table, int values[4]);

}  // namespace brambix::mpeg
