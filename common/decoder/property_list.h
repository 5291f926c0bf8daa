// PropertyList: named integer and string values with watchers, as the decoder
// keeps them for the stream and the environment, plus a flat snapshot and its
// packed big-endian byte form.
//
// Properties and watchers run newest first; a name occurs once; names compare
// byte by byte. A failed call leaves the list unchanged. A list belongs to one
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/decoder/codec_module.h"

namespace brambix::decoder {

inline constexpr int kPropertyString = 0;
inline constexpr int kPropertyInteger = 1;

struct PropertyValue {
  int type = kPropertyInteger;
  std::int32_t integer = 0;  // kPropertyInteger
  std::string text;          // kPropertyString
};

// One entry of a snapshot: a copy of the property.
struct PropertySnapshotEntry {
  std::string name;
  PropertyValue value;
};

// A snapshot record: count entries, owned by the list (PropertyListSnapshot) or
// by the caller's storage (PropertyListUnpack).
struct PropertySnapshot {
  int count = 0;
  const PropertySnapshotEntry* entries = nullptr;
};

struct PropertyWatch {
  std::string name;
  int user_data = 0;
  PropertyWatchCallback callback;
};

class PropertyList {
 public:
  struct Property {
    std::string name;
    PropertyValue value;
  };
  std::vector<Property> properties;                       // newest first
  std::vector<std::unique_ptr<PropertyWatch>> watchers;   // newest first
  std::vector<PropertySnapshotEntry> last_snapshot;
};

int PropertyListNew(PropertyList*& list);
int PropertyListDelete(PropertyList* list);
void PropertyListClear(PropertyList* list);  // watchers are not told

// An empty name counts as missing (-102).
int PropertySetInteger(PropertyList* list, std::string_view name, std::int32_t value);
int PropertySetString(PropertyList* list, std::string_view name, std::string_view text);
int PropertyGetInteger(PropertyList* list, std::string_view name, std::int32_t& value);
int PropertyGetString(PropertyList* list, std::string_view name, std::string& text);
int PropertyRemove(PropertyList* list, std::string_view name);

int PropertyWatchAdd(PropertyList* list, std::string_view name, int user_data,
                     PropertyWatchCallback callback, PropertyWatch*& handle);
int PropertyWatchRemove(PropertyList* list, PropertyWatch* handle);

int PropertyListSnapshot(PropertyList* list, PropertySnapshot& snapshot);
int PropertyListPackedSize(const PropertySnapshot& snapshot);
// Appends the packed form to buffer; answers the number of bytes written, or -102
// (nothing written) when a name or text is longer than 65535 bytes.
int PropertyListPack(const PropertySnapshot& snapshot, std::vector<std::uint8_t>& buffer);
// Reads a packed form into storage and points snapshot at it; answers the number
// of bytes read, or -102 when the bytes end inside an entry.
int PropertyListUnpack(PropertySnapshot& snapshot, std::span<const std::uint8_t> packed,
                       std::vector<PropertySnapshotEntry>& storage);

}  // namespace brambix::decoder
