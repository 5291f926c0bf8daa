// The card boxes and their card library (the layout is in card_boxes.h).
#include "learning-data/caddock/cards/card_boxes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/cards/printed_words.h"
#include "learning-data/caddock/records/record_text.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {

using Layout = CardBoxLayout;
constexpr std::string_view kCardLibrary = "card.lib";
constexpr std::size_t kHeaderBytes = Layout::kHeaderWords * 4;
// Step in which card_at reads ahead for a card's '$'; a shorter read tells it the library has
// ended.
constexpr std::size_t kReadChunk = 1024;

detail::CountedFile g_open_box;      // counts cards
// Starts at 1 because byte 0 of the library is the '$' before the first card.
std::int64_t g_search_position = 1;  // the next card the search reads

bool is_box(int n) { return n >= 0 && n < Layout::kBoxes; }
std::string box_path(int n) { return "card" + std::to_string(n); }

std::string word_bytes(std::uint32_t word) { return detail::bytes_of(std::span<const std::uint32_t>(&word, 1)); }

std::string header_bytes(std::uint32_t value) {
    std::array<std::uint32_t, Layout::kHeaderWords> header{};
    header[Layout::kValueWord] = value;
    return detail::bytes_of(std::span<const std::uint32_t>(header));
}

std::string offsets_bytes(std::span<const std::int32_t> cards) { return detail::bytes_of(cards); }

// An existing regular file opened for appending. An append goes in whole or not at
// all: a short write is cut back off, so the file never ends in a partial entry.
class Appender {
public:
    // Without O_CREAT a missing file is not made: the object stays closed and append returns
    // false. The size taken here is the length to which a failed append cuts back.
    explicit Appender(std::string_view suite_path) {
        std::string path = detail::posix(suite_path);
        if (path.empty()) return;
        fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        struct stat st;
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) close();
        if (fd_ >= 0) size_ = st.st_size;
    }
    ~Appender() { close(); }
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;

    bool is_open() const { return fd_ >= 0; }
    std::int64_t size() const { return size_; }

    bool append(std::string_view bytes) {
        if (fd_ < 0) return false;
        std::size_t written = 0;
        while (written < bytes.size()) {
            ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // If the file cannot be cut back it is closed, so that no later append goes behind
                // the partial entry.
                if (::ftruncate(fd_, size_) != 0) close();
                return false;
            }
            written += static_cast<std::size_t>(n);
        }
        size_ += static_cast<std::int64_t>(written);
        return true;
    }

private:
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    std::int64_t size_ = 0;
};

// The card copied from a book record window (byte 0 is the record's '$'): the
// bytes from byte 1 to the end of the record, or a shortened card's end at the
// comment ('*' or a '~' after the explanation's start), closed by '$'. Only the
// record's own bytes are looked at, so a record without ']' never swallows the
// next one; a copy that would pass the limit is cut there on a character boundary.
std::string card_from_record(std::string_view window, bool shortened) {
    window = window.substr(0, Layout::kRecordWindow);
    const std::size_t record_end = window.find(detail::kSeparator, 1);  // '$' is never a GBK trail byte
    // Unlike '$', ']' (0x5D) can be the second byte of a GBK character, hence find_char instead of
    // a plain find. The search is confined to this record.
    const std::size_t close = detail::find_char(window.substr(0, record_end), ']', 1);
    // The scan for the end starts behind ']', or at byte 1 without one. Shortened "$cat[k]~n.*x$":
    // ']' is byte 6, the '~' at 7 is stepped over, the '*' at 10 ends the scan, and the card is
    // "cat[k]~n.$". Without that step it would end right behind ']'.
    std::size_t at = close == std::string_view::npos ? 1 : close + 1;
    if (shortened && close != std::string_view::npos && at < window.size() && window[at] == '~') ++at;
    // The '$' added below counts too: a full window gives at most 997 bytes of text and the '$',
    // 998 in all.
    const std::size_t limit = std::min(Layout::kCardEndsBy, window.size());
    std::size_t end = limit;
    while (at < limit) {
        const char c = window[at];
        if (c == detail::kSeparator || (shortened && (c == '*' || c == '~'))) {
            end = at;
            break;
        }
        // Moving by whole characters keeps a '~' (0x7E) that is the second byte of a GBK character
        // from ending the card.
        const std::size_t next = at + detail::char_length(window, at);
        if (next > limit) {
            end = at;
            break;
        }
        at = next;
    }
    std::string card(window.substr(1, end - 1));
    card += detail::kSeparator;
    return card;
}

// The window of the open book library at a record, "" when no record starts there.
std::string record_window(std::int32_t offset) {
    std::string window = detail::library_window(offset, Layout::kRecordWindow);
    if (window.size() < 2 || window[0] != detail::kSeparator) return {};
    return window;
}

// Copies records into the card library and lists them in box n.
int make_cards(int n, std::span<const std::int32_t> offsets, bool shortened) {
    if (!is_box(n)) return kShortWrite;
    Appender library(kCardLibrary);
    Appender box(box_path(n));
    if (!library.is_open() || !box.is_open()) return kShortWrite;
    for (std::int32_t offset : offsets) {
        std::string window = record_window(offset);
        if (window.empty()) return kShortRead;
        // The library's end before the append is the new card's first byte, since the file already
        // ends in the '$' that closes the previous card. Box entries are signed 32-bit, hence the
        // limit.
        const std::int64_t card_offset = library.size();
        if (card_offset > INT32_MAX) return kShortWrite;
        // The card goes in before its entry, so a failure in between leaves an unlisted card,
        // never an entry without a card. vcDumpCardTrash drops such a card, as it copies only
        // listed ones.
        if (!library.append(card_from_record(window, shortened))) return kShortWrite;
        if (!box.append(word_bytes(static_cast<std::uint32_t>(card_offset)))) return kShortWrite;
    }
    return kResultOk;
}

// The card of the open card library at `position` up to (without) its '$';
// false when the library ends before the '$'.
bool card_at(std::int64_t position, std::string& card) {
    card.clear();
    // A card may be longer than a chunk, so pieces are gathered until one holds '$'. In a chunk
    // without '$', find gives npos and the entire chunk is appended.
    for (std::int64_t at = position;; at += static_cast<std::int64_t>(kReadChunk)) {
        std::string chunk = detail::card_library_window(at, kReadChunk);
        const std::size_t end = chunk.find(detail::kSeparator);
        card.append(chunk, 0, end);
        if (end != std::string::npos) return true;
        if (chunk.size() < kReadChunk) return false;
    }
}

bool has_bracketed_pron(std::string_view card) {
    const std::size_t open = detail::find_char(card, '[');
    return open != std::string_view::npos && detail::find_char(card, ']', open + 1) != std::string_view::npos;
}

// Moves the position past the card and its '$' before testing it, so the next call goes on behind
// a hit. In "$cat$dog$" the cards start at 1 and 5: after "cat" the position is 1 + 3 + 1 = 5. At
// the library's end the position stays put and -1 comes back.
int find_from_search_position(std::string_view text) {
    if (!detail::card_library_is_open()) return kCannotOpen;
    std::string card;
    while (g_search_position >= 0 && card_at(g_search_position, card)) {
        const std::int64_t offset = g_search_position;
        g_search_position += static_cast<std::int64_t>(card.size()) + 1;
        if (offset <= INT32_MAX && has_bracketed_pron(card) && detail::contains_on_char_boundary(card, text)) {
            return static_cast<int>(offset);
        }
    }
    return kCannotOpen;
}

// A box's card offsets (its entries after the header); false when it cannot be read.
bool read_box(int n, std::string& header, std::vector<std::int32_t>& cards) {
    std::string bytes;
    if (!is_box(n) || !detail::read_file(box_path(n), bytes) || bytes.size() < kHeaderBytes) return false;
    header = bytes.substr(0, kHeaderBytes);
    cards = detail::records_from_bytes<std::int32_t>(std::string_view(bytes).substr(kHeaderBytes));
    return true;
}

// Runs `use` with the card library open: opened and closed here when it was not.
template <typename Use>
bool with_card_library(Use use) {
    // The result tells only whether the library was open for `use`, not what `use` found.
    const bool opened_here = !detail::card_library_is_open();
    if (opened_here && vcOpenCardLib() != kResultOk) return false;
    use();
    if (opened_here) vcCloseCardLib();
    return true;
}

}  // namespace

// All ten files go to one replace_files call: nine boxes of 40 zero bytes and the one-byte
// library. Emptying the library without the boxes would leave entries pointing past its end.
int vcCreateCardFile() {
    const std::string empty_box = header_bytes(0);
    std::vector<std::string> names;
    for (int n = 0; n < Layout::kBoxes; ++n) names.push_back(box_path(n));
    std::vector<detail::FileContents> files;
    for (const std::string& name : names) files.push_back({name, empty_box});
    const std::string library(1, detail::kSeparator);
    files.push_back({kCardLibrary, library});
    return detail::replace_files(files) ? kResultOk : kShortWrite;
}

int vcCreateACardFile(int n) {
    if (!is_box(n)) return kShortWrite;
    return detail::replace_file(box_path(n), header_bytes(0)) ? kResultOk : kShortWrite;
}

int vcOpenAndGetCardNum(int n) {
    g_open_box.close();
    if (!is_box(n) || !g_open_box.file.open(box_path(n))) return kCannotOpen;
    // For 52 bytes: 52 / 4 - 10 = 3 cards. A file no longer than its header gives zero or less and
    // is reported as empty, not as an error.
    const std::int64_t cards = g_open_box.file.size() / 4 - static_cast<std::int64_t>(Layout::kHeaderWords);
    if (cards <= 0) {
        g_open_box.close();
        return 0;
    }
    g_open_box.count = static_cast<int>(std::min<std::int64_t>(cards, INT32_MAX));
    return g_open_box.count;
}

int vcReadCardFile(std::vector<std::int32_t>& cards, std::int32_t& value) {
    cards.clear();
    if (!g_open_box.file.is_open() || g_open_box.count < 0) return kShortRead;
    // The length follows from the count taken at opening, so bytes behind the last whole entry are
    // not read. The box is closed before the check, so a failed read also needs a new
    // vcOpenAndGetCardNum; `value` is then left as it was.
    const std::size_t length = kHeaderBytes + static_cast<std::size_t>(g_open_box.count) * 4;
    std::string bytes = g_open_box.file.read_at(0, length);
    g_open_box.close();
    if (bytes.size() != length) return kShortRead;
    auto words = detail::records_from_bytes<std::int32_t>(bytes);
    value = words[Layout::kValueWord];
    cards.assign(words.begin() + Layout::kHeaderWords, words.end());
    return kResultOk;
}

void vcCloseCardFile() { g_open_box.close(); }

int vcWriteCardFile(std::span<const std::int32_t> cards, int count, int n, std::int32_t value) {
    std::span<const std::int32_t> first;
    if (!is_box(n) || !detail::first_offsets(cards, count, first)) return kShortWrite;
    const std::string bytes = header_bytes(static_cast<std::uint32_t>(value)) + offsets_bytes(first);
    return detail::replace_file(box_path(n), bytes) ? kResultOk : kShortWrite;
}

int vcAppendCardFile(int n, std::span<const std::int32_t> cards, int count) {
    std::span<const std::int32_t> first;
    if (!is_box(n) || !detail::first_offsets(cards, count, first)) return kShortWrite;
    Appender box(box_path(n));
    if (!box.is_open()) return kShortWrite;
    // Adding no offsets succeeds, but only for a box that exists. Otherwise all offsets go in
    // together or not at all.
    return first.empty() || box.append(offsets_bytes(first)) ? kResultOk : kShortWrite;
}

int vcDragIntoCardBox(int n, std::int32_t offset) {
    return make_cards(n, std::span<const std::int32_t>(&offset, 1), false);
}

int vcBatMakeCards(int n, std::span<const std::int32_t> offsets, int count) {
    std::span<const std::int32_t> first;
    if (!detail::first_offsets(offsets, count, first)) return kShortWrite;
    return make_cards(n, first, true);
}

int vcFindWordInCardLib(std::string_view text) {
    g_search_position = 1;
    return find_from_search_position(text);
}

int vcFindNextWordInCardLib(std::string_view text) { return find_from_search_position(text); }

// Works in memory until the new library and all nine boxes are ready, so each early return leaves
// the files alone. With library "$cat$dog$" and a single entry 5 in boxes 0 to 7, the new library
// is "$dog$" and the entry becomes 1. A card listed twice is copied twice. Card offsets read
// before the call no longer fit afterwards.
void vcDumpCardTrash() {
    if (!detail::card_library_is_open()) return;
    const std::int64_t size = detail::card_library_size();
    if (size < 0 || size > INT32_MAX) return;
    const std::string old_library = detail::card_library_window(0, static_cast<std::size_t>(size));
    if (static_cast<std::int64_t>(old_library.size()) != size) return;

    std::string library(1, detail::kSeparator);
    std::vector<std::string> names, boxes;
    for (int n = 0; n < Layout::kBoxes; ++n) {
        std::string header;
        std::vector<std::int32_t> cards;
        // The trash box loses its entries anyway, so an unreadable one is made anew. An unreadable
        // box 0 to 7 stops the work, since its cards would be lost with the old library.
        if (!read_box(n, header, cards)) {
            if (n != Layout::kTrashBox) return;
            header = header_bytes(0);
        }
        std::string box = header;
        if (n != Layout::kTrashBox) {
            for (std::int32_t card : cards) {
                // An entry that points outside the library lists no card and is dropped.
                if (card < 0 || card >= size) continue;
                const std::size_t start = static_cast<std::size_t>(card);
                const std::size_t end = old_library.find(detail::kSeparator, start);
                box += word_bytes(static_cast<std::uint32_t>(library.size()));
                library.append(old_library, start, end == std::string::npos ? std::string::npos : end - start);
                library += detail::kSeparator;
            }
        }
        names.push_back(box_path(n));
        boxes.push_back(std::move(box));
    }
    if (library.size() > INT32_MAX) return;

    std::vector<detail::FileContents> files{{kCardLibrary, library}};
    for (std::size_t n = 0; n < names.size(); ++n) files.push_back({names[n], boxes[n]});
    // The library is closed around the replacement and opened again whichever way that went, so
    // that later searches read the file now in place.
    vcCloseCardLib();
    detail::replace_files(files);
    vcOpenCardLib();
}

int vcFillCardList(platform::ListSink& list, int n) {
    std::string header;
    std::vector<std::int32_t> cards;
    if (!read_box(n, header, cards)) return kCannotOpen;
    // One line is added per entry, in box order, so a list position matches a box position. An
    // empty box still needs the library to open.
    const bool opened = with_card_library([&] {
        std::string word;
        for (std::int32_t card : cards) {
            vcGetCardEnglishWord(card, word);
            list.add(word);
        }
    });
    return opened ? kResultOk : kCannotOpen;
}

int vcIfWordInCardBox(int n, std::string_view word) {
    std::string header;
    std::vector<std::int32_t> cards;
    if (!read_box(n, header, cards)) return 0;
    bool found = false;
    with_card_library([&] {
        std::string card_word;
        for (std::int32_t card : cards) {
            vcGetCardEnglishWord(card, card_word);
            if (platform::equal_ignoring_ascii_case(card_word, word)) {
                found = true;
                // Leaves only the lambda; with_card_library still closes a library it opened.
                return;
            }
        }
    });
    return found ? 1 : 0;
}

}  // namespace caddock
