// PropertyList operations and the packed byte form (property_list.h).
#include "common/decoder/property_list.h"

#include <algorithm>
#include <new>

namespace brambix::decoder {
namespace {

// Stores named values in a vector, reports changes to watchers and turns copies of the list into
// bytes and back. The setters go through Set, which stores the value and then calls the watchers;
// the getters go through Lookup. PropertyListSnapshot copies the properties into the list itself,
// and packing works on that copy, so later changes do not reach it. Unpacking fills storage of the
// caller instead.
constexpr std::size_t kMaxPackedLength = 0xFFFF;

// The pointer goes into the vector, so an insert or erase makes it stale; callers search again or
// copy first.
PropertyList::Property* Find(PropertyList& list, std::string_view name) {
  for (auto& property : list.properties)
    if (property.name == name) return &property;
  return nullptr;
}

// The value of a property of that type, or why there is none.
int Lookup(PropertyList* list, std::string_view name, int type, const PropertyValue*& found) {
  if (list == nullptr || name.empty()) return kInvalidParameter;
  const PropertyList::Property* property = Find(*list, name);
  if (property == nullptr) return kNoSuchProperty;
  // Values are not converted: an integer asked for as a string fails, and found stays untouched.
  if (property->value.type != type) return kPropertyWrongType;
  found = &property->value;
  return kOk;
}

// Every watcher of the name, newest first; value is nullptr on removal.
void TellWatchers(PropertyList& list, std::string_view name, const PropertyValue* value) {
  // A callback may add or remove watchers: walk a copy of the handles.
  std::vector<PropertyWatch*> targets;
  for (auto& watch : list.watchers)
    if (watch->name == name) targets.push_back(watch.get());
  for (PropertyWatch* watch : targets) {
    // An earlier callback may have removed and freed this watch, so its address is looked for in
    // the list before it is used. Watches added meanwhile are not in the copy and hear only of
    // later changes.
    bool still_there = std::any_of(list.watchers.begin(), list.watchers.end(),
                                   [watch](const auto& w) { return w.get() == watch; });
    if (still_there) watch->callback(watch->user_data, name, value);
  }
}

// Assign writes the new value into a PropertyValue that already has its type. An existing property
// keeps its place, a new one goes to the front, and watchers are told even when the value is the
// same as before.
template <class Assign>
int Set(PropertyList* list, std::string_view name, int type, Assign assign) {
  if (list == nullptr || name.empty()) return kInvalidParameter;
  try {
    PropertyList::Property* property = Find(*list, name);
    if (property != nullptr) {
      // A property keeps the type it was created with; it must be removed before the name can take
      // another.
      if (property->value.type != type) return kPropertyWrongType;
      assign(property->value);
    } else {
      // Filled before the insert, so that the list does not hold a property without its value.
      PropertyList::Property fresh{std::string(name), PropertyValue{type, 0, {}}};
      assign(fresh.value);
      list->properties.insert(list->properties.begin(), std::move(fresh));
      property = &list->properties.front();
    }
    // The watcher may change the list: hand it a copy of the value.
    PropertyValue told = property->value;
    // The caller's view may point at text that a callback frees, such as a name inside the list.
    std::string told_name(name);
    TellWatchers(*list, told_name, &told);
    return kOk;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

// Most significant byte first: 0x1234 in 2 bytes goes out as 0x12, 0x34. Bits above the width are
// dropped.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Reads big-endian numbers and NUL-terminated texts, refusing to pass the end.
class PackedReader {
 public:
  explicit PackedReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Number(int width, std::uint32_t& value) {
    // at_ stays within the size, so the subtraction cannot wrap. A short read leaves value and
    // position alone.
    if (bytes_.size() - at_ < static_cast<std::size_t>(width)) return false;
    value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | bytes_[at_++];
    return true;
  }
  // length bytes of text followed by its NUL.
  bool Text(std::size_t length, std::string& text) {
    // The size test comes first and keeps the NUL test inside the bytes. A NUL within the text
    // itself is accepted, since the length decides where it ends.
    if (bytes_.size() - at_ < length + 1 || bytes_[at_ + length] != 0) return false;
    const auto* start = bytes_.data() + at_;
    text.assign(reinterpret_cast<const char*>(start), length);
    at_ += length + 1;
    return true;
  }
  std::size_t consumed() const { return at_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace

int PropertyListNew(PropertyList*& list) {
  list = new (std::nothrow) PropertyList;
  return list == nullptr ? kOutOfMemory : kOk;
}

// Watch handles and snapshot entries belong to the list and die with it.
int PropertyListDelete(PropertyList* list) {
  delete list;  // properties go without telling the watchers
  return kOk;
}

void PropertyListClear(PropertyList* list) {
  if (list != nullptr) list->properties.clear();
}

int PropertySetInteger(PropertyList* list, std::string_view name, std::int32_t value) {
  return Set(list, name, kPropertyInteger, [value](PropertyValue& v) { v.integer = value; });
}

int PropertySetString(PropertyList* list, std::string_view name, std::string_view text) {
  // Copy first, so that a failed copy keeps the old value.
  std::string copy;
  try {
    copy.assign(text);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  // Moving needs no memory, so replacing the old value cannot stop halfway.
  return Set(list, name, kPropertyString, [&copy](PropertyValue& v) { v.text = std::move(copy); });
}

int PropertyGetInteger(PropertyList* list, std::string_view name, std::int32_t& value) {
  const PropertyValue* found = nullptr;
  if (int r = Lookup(list, name, kPropertyInteger, found); r != kOk) return r;
  value = found->integer;
  return kOk;
}

int PropertyGetString(PropertyList* list, std::string_view name, std::string& text) {
  const PropertyValue* found = nullptr;
  if (int r = Lookup(list, name, kPropertyString, found); r != kOk) return r;
  text = found->text;
  return kOk;
}

int PropertyRemove(PropertyList* list, std::string_view name) {
  if (list == nullptr || name.empty()) return kInvalidParameter;
  if (Find(*list, name) == nullptr) return kNoSuchProperty;
  // The name may be a view into the property about to be erased.
  std::string removed(name);
  // Told before the erase, so a callback can still read the old value.
  TellWatchers(*list, removed, nullptr);
  // Look again: a watcher may have removed it already.
  auto it = std::find_if(list->properties.begin(), list->properties.end(),
                         [&removed](const auto& p) { return p.name == removed; });
  if (it != list->properties.end()) list->properties.erase(it);
  return kOk;
}

int PropertyWatchAdd(PropertyList* list, std::string_view name, int user_data,
                     PropertyWatchCallback callback, PropertyWatch*& handle) {
  if (list == nullptr || name.empty() || !callback) return kInvalidParameter;
  try {
    // Held by pointer, so the handle stays valid while the vector moves its elements. The property
    // need not exist yet.
    auto watch = std::make_unique<PropertyWatch>(PropertyWatch{std::string(name), user_data, std::move(callback)});
    handle = watch.get();
    list->watchers.insert(list->watchers.begin(), std::move(watch));
    return kOk;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

int PropertyWatchRemove(PropertyList* list, PropertyWatch* handle) {
  if (list == nullptr || handle == nullptr) return kInvalidParameter;
  auto it = std::find_if(list->watchers.begin(), list->watchers.end(),
                         [handle](const auto& w) { return w.get() == handle; });
  // The handle is only compared, not dereferenced, so one that was already removed ends up here.
  if (it == list->watchers.end()) return kFailure;
  list->watchers.erase(it);
  return kOk;
}

int PropertyListSnapshot(PropertyList* list, PropertySnapshot& snapshot) {
  if (list == nullptr) return kInvalidParameter;
  try {
    std::vector<PropertySnapshotEntry> entries;
    entries.reserve(list->properties.size());
    for (const auto& property : list->properties) entries.push_back({property.name, property.value});
    // The old entries go only once the new copy is complete. From here on, earlier snapshots of
    // this list must no longer be used.
    list->last_snapshot = std::move(entries);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  snapshot.count = static_cast<int>(list->last_snapshot.size());
  snapshot.entries = list->last_snapshot.empty() ? nullptr : list->last_snapshot.data();
  return kOk;
}

// Must count the same bytes that PropertyListPack writes. A single integer named "abc" takes 4 + 3
// + 8 = 15; an entry of another type ends after its name's NUL.
int PropertyListPackedSize(const PropertySnapshot& snapshot) {
  int size = 4;
  for (int i = 0; i < snapshot.count; ++i) {
    const PropertySnapshotEntry& entry = snapshot.entries[i];
    const int name = static_cast<int>(entry.name.size());
    if (entry.value.type == kPropertyInteger)
      size += name + 8;  // type 1 + length 2 + NUL 1 + value 4
    else if (entry.value.type == kPropertyString)
      size += name + static_cast<int>(entry.value.text.size()) + 7;  // 1 + 2 + 1 + 2 + 1
    else
      size += name + 4;
  }
  return size;
}

int PropertyListPack(const PropertySnapshot& snapshot, std::vector<std::uint8_t>& buffer) {
  // A name or text longer than its 16-bit length field would make the bytes unreadable.
  for (int i = 0; i < snapshot.count; ++i) {
    const PropertySnapshotEntry& entry = snapshot.entries[i];
    // Checked for the whole snapshot first, so a refusal leaves buffer untouched.
    if (entry.name.size() > kMaxPackedLength || entry.value.text.size() > kMaxPackedLength) return kInvalidParameter;
  }
  const std::size_t start = buffer.size();
  PutBigEndian(buffer, static_cast<std::uint32_t>(snapshot.count), 4);
  for (int i = 0; i < snapshot.count; ++i) {
    const PropertySnapshotEntry& entry = snapshot.entries[i];
    buffer.push_back(static_cast<std::uint8_t>(entry.value.type));
    PutBigEndian(buffer, static_cast<std::uint32_t>(entry.name.size()), 2);
    buffer.insert(buffer.end(), entry.name.begin(), entry.name.end());
    buffer.push_back(0);
    if (entry.value.type == kPropertyInteger) {
      PutBigEndian(buffer, static_cast<std::uint32_t>(entry.value.integer), 4);
    } else if (entry.value.type == kPropertyString) {
      PutBigEndian(buffer, static_cast<std::uint32_t>(entry.value.text.size()), 2);
      buffer.insert(buffer.end(), entry.value.text.begin(), entry.value.text.end());
      buffer.push_back(0);
    }
  }
  return static_cast<int>(buffer.size() - start);
}

int PropertyListUnpack(PropertySnapshot& snapshot, std::span<const std::uint8_t> packed,
                       std::vector<PropertySnapshotEntry>& storage) {
  PackedReader reader(packed);
  std::uint32_t count = 0;
  if (!reader.Number(4, count)) return kInvalidParameter;
  std::vector<PropertySnapshotEntry> entries;
  // Each entry takes at least 4 bytes: a count beyond that is damaged, not a reason to allocate.
  if (count > packed.size() / 4) return kInvalidParameter;
  entries.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    PropertySnapshotEntry entry;
    std::uint32_t type = 0, length = 0;
    if (!reader.Number(1, type) || !reader.Number(2, length) || !reader.Text(length, entry.name))
      return kInvalidParameter;
    entry.value.type = static_cast<int>(type);
    // Other types carry no value bytes, as in PropertyListPack, and are kept with an empty value.
    if (type == kPropertyInteger) {
      std::uint32_t value = 0;
      if (!reader.Number(4, value)) return kInvalidParameter;
      entry.value.integer = static_cast<std::int32_t>(value);
    } else if (type == kPropertyString) {
      if (!reader.Number(2, length) || !reader.Text(length, entry.value.text)) return kInvalidParameter;
    }
    entries.push_back(std::move(entry));
  }
  // Reached only when every entry was read, so a failure leaves storage and snapshot as they were.
  // Bytes after the last entry are not an error; the caller can go on from the returned count.
  storage = std::move(entries);
  snapshot.count = static_cast<int>(storage.size());
  snapshot.entries = storage.empty() ? nullptr : storage.data();
  return static_cast<int>(reader.consumed());
}

}  // namespace brambix::decoder
