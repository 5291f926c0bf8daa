// CardBox: a card collection of its own in the current folder (the learner's).
//   card.lib   the card library: '$', then cards in the record grammar of
//              record_text.h, each closed by '$'. A card is addressed by its first
//              byte (the byte after the '$' before it), not by a '$'.
//   card0..8   the nine boxes ("card" + number): ten little-endian 32-bit header
//              words, of which only word 1 holds a value (the one given to the
//              last vcWriteCardFile), then one 32-bit card offset per card;
//              cards = size / 4 - 10. Box 8 is the trash.
// Cards are copies of records of the open book library (book_library.h). The
// card library itself is opened by vcOpenCardLib. One box is open at a time,
// from vcOpenAndGetCardNum to vcReadCardFile or vcCloseCardFile, and one search
// position is kept for the two search exports. Box numbers outside 0..8 name no
// box and are refused.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "learning-data/caddock/api.h"
#include "platform/ui/list_sink.h"

namespace caddock {

struct CardBoxLayout {
    static constexpr int kBoxes = 9;
    static constexpr int kTrashBox = 8;
    static constexpr std::size_t kHeaderWords = 10;
    static constexpr std::size_t kValueWord = 1;          // the header word that carries a value
    static constexpr std::size_t kRecordWindow = 1000;    // bytes read at a book record's offset
    static constexpr std::size_t kCardEndsBy = 998;       // a longer copy is cut here
};

// The nine boxes with empty headers (existing ones emptied) and a card library of
// the single byte '$'; 0, -3 (nothing replaced).
CADDOCK_API int vcCreateCardFile();
// Box n emptied to its header of zeros; 0, -3.
CADDOCK_API int vcCreateACardFile(int n);

// Opens box n: its number of cards, -1 when it cannot be opened. The box stays
// open for vcReadCardFile when it has a card, else it is closed.
CADDOCK_API int vcOpenAndGetCardNum(int n);
// The open box's card offsets and header word 1, then closes it; 0, -2.
CADDOCK_API int vcReadCardFile(std::vector<std::int32_t>& cards, std::int32_t& value);
CADDOCK_API void vcCloseCardFile();

// Replaces box n by the first `count` offsets with `value` in header word 1;
// 0, -3 (the box unchanged).
CADDOCK_API int vcWriteCardFile(std::span<const std::int32_t> cards, int count, int n, std::int32_t value);
// Appends the first `count` offsets to box n (which must exist); 0, -3. A short
// write is taken back, so the box never ends in part of an offset.
CADDOCK_API int vcAppendCardFile(int n, std::span<const std::int32_t> cards, int count);

// Copies the book record at `offset` whole into the card library and lists the
// new card in box n; 0, -2 when no record starts there, -3.
CADDOCK_API int vcDragIntoCardBox(int n, std::int32_t offset);
// The same for `count` records, each shortened at its comment; 0, -2, -3 (the
// cards made so far stay).
CADDOCK_API int vcBatMakeCards(int n, std::span<const std::int32_t> offsets, int count);

// The first card (from the start of the open card library) or the next card
// after the last one found that holds `text` and a bracketed pronunciation;
// its offset, -1 when none.
CADDOCK_API int vcFindWordInCardLib(std::string_view text);
CADDOCK_API int vcFindNextWordInCardLib(std::string_view text);

// Rewrites the open card library with the cards of boxes 0 to 7 only and points
// their entries at the new places; box 8 is emptied. Any file that cannot be read
// or written leaves the library and every box as they were.
CADDOCK_API void vcDumpCardTrash();

// The word of every card of box n, in box order; 0, -1 when the box or the card
// library cannot be opened. The card library is opened and closed here when it
// was not open; an open one stays open.
CADDOCK_API int vcFillCardList(platform::ListSink& list, int n);
// 1 when box n holds the word (ASCII case ignored), else 0 (also when the box or
// the card library cannot be opened). An open card library stays open.
CADDOCK_API int vcIfWordInCardBox(int n, std::string_view word);

}  // namespace caddock
