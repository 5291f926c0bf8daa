// Property lists: types, watchers, snapshots and the packed form.
#include "common/decoder/property_list.h"

#include <gtest/gtest.h>

#include <optional>

namespace brambix::decoder {
namespace {

// Exercises the property list through its free functions, with a new empty list for each test that
// TearDown deletes again. The tests go from typed sets and gets, through watchers called back
// during a set or a removal, to snapshots and the packed bytes made from them. Packing takes a
// snapshot and not the list, so a test that changes the list has to take a new snapshot before it
// measures or packs again. Unpacking is tried on bytes that PropertyListPack wrote and on damaged
// ones.
class PropertyListTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(PropertyListNew(list), kOk); }
  void TearDown() override { PropertyListDelete(list); }
  PropertyList* list = nullptr;
};

TEST_F(PropertyListTest, ATypeOnceSetStaysAndTheOtherTypeIsRefused) {
  // The first set fixes the type. A set or get of the other type is refused even though the text
  // "1999" would read as the same number, and the refused set must leave the stored text
  // untouched, which the next get checks.
  ASSERT_EQ(PropertySetString(list, "id3/year", "1999"), kOk);
  EXPECT_EQ(PropertySetInteger(list, "id3/year", 1999), kPropertyWrongType);
  std::string text;
  EXPECT_EQ(PropertyGetString(list, "id3/year", text), kOk);
  EXPECT_EQ(text, "1999");
  std::int32_t value = 0;
  EXPECT_EQ(PropertyGetInteger(list, "id3/year", value), kPropertyWrongType);

  ASSERT_EQ(PropertySetInteger(list, "mpeg/layer", 3), kOk);
  EXPECT_EQ(PropertySetString(list, "mpeg/layer", "3"), kPropertyWrongType);
  // Only a change of type is refused: an integer over an integer replaces the value, here 3 by 2.
  EXPECT_EQ(PropertySetInteger(list, "mpeg/layer", 2), kOk);
  EXPECT_EQ(PropertyGetInteger(list, "mpeg/layer", value), kOk);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(PropertyGetString(list, "mpeg/layer", text), kPropertyWrongType);
}

TEST_F(PropertyListTest, MissingArgumentsAndPropertiesAnswerTheirCodes) {
  std::int32_t value = 0;
  std::string text;
  EXPECT_EQ(PropertySetInteger(nullptr, "a", 1), kInvalidParameter);
  EXPECT_EQ(PropertySetString(list, "", "x"), kInvalidParameter);
  EXPECT_EQ(PropertyGetInteger(list, "absent", value), kNoSuchProperty);
  EXPECT_EQ(PropertyGetString(list, "absent", text), kNoSuchProperty);
  EXPECT_EQ(PropertyRemove(list, "absent"), kNoSuchProperty);
  // Names compare byte by byte.
  ASSERT_EQ(PropertySetInteger(list, "Mpeg/Mode", 1), kOk);
  EXPECT_EQ(PropertyGetInteger(list, "mpeg/mode", value), kNoSuchProperty);
}

TEST_F(PropertyListTest, AWatcherIsToldOfSetsAndOfTheRemovalWithNoValue) {
  struct Told {
    int user;
    // An owned copy, because the callback is handed only a view of the name.
    std::string name;
    // Empty stands for the null value pointer that a removal passes, which keeps it apart from a
    // property set to 0.
    std::optional<std::int32_t> value;
  };
  std::vector<Told> told;
  PropertyWatch* handle = nullptr;
  // The watch is tied to a name, not to an existing property: mpeg/mode is not set yet, and its
  // first set is already told.
  ASSERT_EQ(PropertyWatchAdd(list, "mpeg/mode", 7,
                             [&](int user, std::string_view name, const PropertyValue* v) {
                               told.push_back({user, std::string(name), v ? std::optional(v->integer) : std::nullopt});
                             },
                             handle),
            kOk);
  ASSERT_EQ(PropertySetInteger(list, "mpeg/level", 1), kOk);  // another name: not told
  ASSERT_EQ(PropertySetInteger(list, "mpeg/mode", 3), kOk);
  ASSERT_EQ(PropertySetInteger(list, "mpeg/mode", 1), kOk);
  ASSERT_EQ(PropertyRemove(list, "mpeg/mode"), kOk);
  // Three calls: the sets to 3 and to 1, then the removal. The set of mpeg/level adds none.
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0].user, 7);
  EXPECT_EQ(told[0].name, "mpeg/mode");
  EXPECT_EQ(told[0].value, 3);
  EXPECT_EQ(told[1].value, 1);
  EXPECT_EQ(told[2].value, std::nullopt);

  // Clearing tells nobody; a removed watch is told nothing more.
  ASSERT_EQ(PropertySetInteger(list, "mpeg/mode", 2), kOk);
  PropertyListClear(list);
  // The set to 2 made the fourth call and the clear added no fifth. The watch itself outlives the
  // clear, since removing it afterwards still answers kOk.
  EXPECT_EQ(told.size(), 4u);
  EXPECT_EQ(PropertyWatchRemove(list, handle), kOk);
  EXPECT_EQ(PropertyWatchRemove(list, handle), kFailure);
  ASSERT_EQ(PropertySetInteger(list, "mpeg/mode", 2), kOk);
  EXPECT_EQ(told.size(), 4u);
}

TEST_F(PropertyListTest, WatchersRunNewestFirstAndMayRemoveThemselves) {
  std::vector<int> order;
  PropertyWatch* first = nullptr;
  PropertyWatch* second = nullptr;
  ASSERT_EQ(PropertyWatchAdd(list, "x", 1, [&](int u, std::string_view, const PropertyValue*) { order.push_back(u); },
                             first),
            kOk);
  ASSERT_EQ(PropertyWatchAdd(list, "x", 2,
                             [&](int u, std::string_view, const PropertyValue*) {
                               order.push_back(u);
                               // This runs while the list is still calling the watchers of the
                               // same set, so the walk has to survive losing the entry it stands
                               // on. The handle is captured by reference because PropertyWatchAdd
                               // fills it in only after this callback has been built.
                               PropertyWatchRemove(list, second);
                             },
                             second),
            kOk);
  ASSERT_EQ(PropertySetString(list, "x", "v"), kOk);
  ASSERT_EQ(PropertySetString(list, "x", "w"), kOk);
  // In the first set 2 runs and removes itself, and 1 still gets its turn. In the second set only
  // 1 is left.
  EXPECT_EQ(order, (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(PropertyWatchAdd(list, "x", 0, nullptr, first), kInvalidParameter);
}

TEST_F(PropertyListTest, SnapshotListsNewestFirstAndReplacesTheLastOne) {
  ASSERT_EQ(PropertySetInteger(list, "a", 1), kOk);
  ASSERT_EQ(PropertySetString(list, "b", "two"), kOk);
  ASSERT_EQ(PropertySetInteger(list, "c", 3), kOk);
  PropertySnapshot snapshot;
  ASSERT_EQ(PropertyListSnapshot(list, snapshot), kOk);
  ASSERT_EQ(snapshot.count, 3);
  // The entries come in the reverse order of the sets: a, b, c are listed as c, b, a.
  EXPECT_EQ(snapshot.entries[0].name, "c");
  EXPECT_EQ(snapshot.entries[1].name, "b");
  EXPECT_EQ(snapshot.entries[1].value.text, "two");
  EXPECT_EQ(snapshot.entries[2].name, "a");

  PropertyListClear(list);
  ASSERT_EQ(PropertyListSnapshot(list, snapshot), kOk);
  // The snapshot object is the one filled above: the empty list has to replace its three old
  // entries, and leaves a null entries pointer.
  EXPECT_EQ(snapshot.count, 0);
  EXPECT_EQ(snapshot.entries, nullptr);
}

TEST_F(PropertyListTest, PackedSizesAndBytes) {
  ASSERT_EQ(PropertySetInteger(list, "a", 0x01020304), kOk);
  PropertySnapshot snapshot;
  ASSERT_EQ(PropertyListSnapshot(list, snapshot), kOk);
  // 4 bytes of count, 1 of type, 2 of name length, 2 for the name and its NUL, and 4 of value make
  // 13.
  EXPECT_EQ(PropertyListPackedSize(snapshot), 13);
  std::vector<std::uint8_t> packed;
  ASSERT_EQ(PropertyListPack(snapshot, packed), 13);
  // Count, name length and value are written most significant byte first, so 0x01020304 ends the
  // list as 1, 2, 3, 4.
  EXPECT_EQ(packed, (std::vector<std::uint8_t>{0, 0, 0, 1, 1, 0, 1, 'a', 0, 1, 2, 3, 4}));

  PropertyListClear(list);
  ASSERT_EQ(PropertySetString(list, "id3/year", "1999"), kOk);
  ASSERT_EQ(PropertyListSnapshot(list, snapshot), kOk);
  // A text value has its own 2-byte length and a NUL: 4 + 1 + 2 + 8 + 1 + 2 + 4 + 1 = 23.
  EXPECT_EQ(PropertyListPackedSize(snapshot), 23);
  packed.clear();
  EXPECT_EQ(PropertyListPack(snapshot, packed), 23);
}

TEST_F(PropertyListTest, PackRefusesTextsTooLongForTheirLengthField) {
  // One byte more than a 16-bit length can express. The list itself takes such a text; the refusal
  // comes from packing.
  ASSERT_EQ(PropertySetString(list, "long", std::string(0x10000, 'x')), kOk);
  PropertySnapshot snapshot;
  ASSERT_EQ(PropertyListSnapshot(list, snapshot), kOk);
  std::vector<std::uint8_t> packed;
  EXPECT_EQ(PropertyListPack(snapshot, packed), kInvalidParameter);
  EXPECT_TRUE(packed.empty());
  // 0xFFFF is the longest text that the length field can hold, so this one must pack.
  ASSERT_EQ(PropertySetString(list, "long", std::string(0xFFFF, 'x')), kOk);
  ASSERT_EQ(PropertyListSnapshot(list, snapshot), kOk);
  EXPECT_EQ(PropertyListPack(snapshot, packed), PropertyListPackedSize(snapshot));
}

TEST_F(PropertyListTest, UnpackGivesBackWhatPackWrote) {
  ASSERT_EQ(PropertySetInteger(list, "mpeg/level", -2), kOk);
  ASSERT_EQ(PropertySetString(list, "id3/title", "Hello"), kOk);
  // An empty text packs as length 0 and a NUL, and must come back as a text entry rather than
  // vanish. With the negative integer above, the three entries take 4 + 16 + 21 + 18 = 59 bytes.
  ASSERT_EQ(PropertySetString(list, "id3/album", ""), kOk);
  PropertySnapshot snapshot;
  ASSERT_EQ(PropertyListSnapshot(list, snapshot), kOk);
  std::vector<std::uint8_t> packed;
  const int written = PropertyListPack(snapshot, packed);
  ASSERT_EQ(written, PropertyListPackedSize(snapshot));

  PropertySnapshot back;
  std::vector<PropertySnapshotEntry> storage;
  // The result is the number of bytes read, so equality with the packed size shows that no byte
  // was left over.
  ASSERT_EQ(PropertyListUnpack(back, packed, storage), written);
  ASSERT_EQ(back.count, snapshot.count);
  for (int i = 0; i < back.count; ++i) {
    EXPECT_EQ(back.entries[i].name, snapshot.entries[i].name);
    EXPECT_EQ(back.entries[i].value.type, snapshot.entries[i].value.type);
    EXPECT_EQ(back.entries[i].value.integer, snapshot.entries[i].value.integer);
    EXPECT_EQ(back.entries[i].value.text, snapshot.entries[i].value.text);
  }
}

TEST_F(PropertyListTest, UnpackRefusesBytesThatEndInsideAnEntry) {
  ASSERT_EQ(PropertySetString(list, "id3/title", "Hello"), kOk);
  PropertySnapshot snapshot;
  ASSERT_EQ(PropertyListSnapshot(list, snapshot), kOk);
  std::vector<std::uint8_t> packed;
  PropertyListPack(snapshot, packed);
  PropertySnapshot back;
  std::vector<PropertySnapshotEntry> storage;
  // The packed list is 25 bytes long. Each shorter prefix, from 0 to 24 bytes, ends inside the
  // count or the entry and has to be refused.
  for (std::size_t cut = 0; cut < packed.size(); ++cut)
    EXPECT_EQ(PropertyListUnpack(back, std::span(packed.data(), cut), storage), kInvalidParameter) << cut;
  // The length is right here and only the last byte is wrong, so the terminator must be checked as
  // well as the length fields.
  std::vector<std::uint8_t> unterminated = packed;
  unterminated.back() = 'x';  // the text's NUL
  EXPECT_EQ(PropertyListUnpack(back, unterminated, storage), kInvalidParameter);
  // A count far beyond the bytes is damage, not a size to allocate.
  const std::vector<std::uint8_t> huge = {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0};
  // Only three bytes follow the count of 0xFFFFFFFF, fewer than a single entry needs.
  EXPECT_EQ(PropertyListUnpack(back, huge, storage), kInvalidParameter);
}

}  // namespace
}  // namespace brambix::decoder
