// Fuzzes the reading of packed property lists, which may come from anywhere.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/decoder/property_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brambix::decoder;
  PropertySnapshot snapshot;
  std::vector<PropertySnapshotEntry> storage;
  const int read = PropertyListUnpack(snapshot, std::span(data, size), storage);
  if (read >= 0) {
    // What was read packs back to the same bytes.
    std::vector<std::uint8_t> packed;
    if (PropertyListPack(snapshot, packed) != read) __builtin_trap();
    if (!std::equal(packed.begin(), packed.end(), data)) __builtin_trap();
  }
  return 0;
}
