// Damaged word lists and Chinese-English indexes: the input is cut into a word
// list, an index, a library and a pattern, written into a private folder, and
// every search runs over them, and the finger look-ups and layouts take the
// pattern as captured Chinese text. Nothing may read outside the files.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/finger_layout.h"
#include "dictionary-engine/finger_lookup.h"
#include "dictionary-engine/frame.h"
#include "dictionary-engine/sorted_records.h"
#include "dictionary-engine/word_lists.h"
#include "platform/ui/recording_canvas.h"

namespace {

void write(const char* path, std::string_view bytes) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before any search opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Clamps the count to what is left, so short input gives shorter or empty pieces, and moves `rest`
// past the piece.
std::string_view take(std::string_view& rest, std::size_t count) {
    count = std::min(count, rest.size());
    const std::string_view chunk = rest.substr(0, count);
    rest.remove_prefix(count);
    return chunk;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The process id keeps parallel runs out of each other's files. The relative paths used later
    // depend on the change of current folder below.
    const auto folder = std::filesystem::temp_directory_path() / ("ombrel_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "dictlib");
    std::filesystem::current_path(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first four bytes are the sizes of the four pieces, so shorter input has none.
    if (size < 4) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
    // At most 255 * 8 = 2040 bytes of list, 1020 of index, 255 of library and 47 of pattern; a
    // fourth byte of 50 asks for a pattern of 50 % 48 = 2 bytes.
    const std::string_view list = take(rest, data[0] * 8u);
    const std::string_view index = take(rest, data[1] * 4u);
    const std::string_view library = take(rest, data[2]);
    const std::string_view pattern = take(rest, data[3] % 48);
    write("dictlib/all.idx", list);
    write("dictlib/spell.idx", list);
    write("dictlib/sorvce.idx", index);
    write("dictlib/sorvce.lib", library);

    platform::VectorListSink sink;
    // Here a non-zero answer lets the searches run, while the two opens below are tested for 0.
    if (ombrel::vcSetWildSearhRange(9) != 0) {
        std::string p(pattern);
        ombrel::vcENoneExactSearch(p, sink, {});
        ombrel::vcFindAlikeWords(pattern, sink, {});
    }
    if (ombrel::vcOpenSpellCheckLib() == 0) ombrel::vcSpellCheck(pattern, sink);
    if (ombrel::vcOpenSorvce() == 0) {
        std::string meaning;
        ombrel::vcDicFindChineseWord(pattern, meaning, sink);
        // Keys taken from the index itself can match a record, which an arbitrary pattern seldom
        // would. Only whole records are visited.
        for (std::size_t at = 0; at + ombrel::kChineseRecordSize <= index.size(); at += ombrel::kChineseRecordSize)
            ombrel::vcDicFindChineseWord(ombrel::record_key(index.data() + at, ombrel::kChineseKeyLength), meaning, sink);
        ombrel::vcCNoneExactSearch(pattern, sink, {});

        platform::RecordingCanvas canvas;
        ombrel::set_screen_canvas(&canvas);
        // The low bit of the first byte picks the window order, so both orders get exercised.
        ombrel::vcSetAbstractMode(data[0] & 1 ? 2 : 1);
        const auto characters = static_cast<std::int32_t>(pattern.size() / 2);
        // Runs one character past either end of the text, where chinese_windows gives no window.
        for (std::int32_t c = -1; c <= characters; ++c) {
            ombrel::capture_steps().PointerCharIndex = c;
            // Separate copies, because a hit replaces `text` with the key found.
            std::string text(pattern), second(pattern);
            if (ombrel::vcSearchCFingerWord(text) > 0) ombrel::vcCountFingerFormPos();
            std::int32_t width = 0, height = 0;
            ombrel::vcGetCFingerFormExtent2(second, width, height);
        }
        // The canvas is local to this block, so its pointer must be withdrawn before the block
        // ends.
        ombrel::set_screen_canvas(nullptr);
    }
    ombrel::vcGetStringType(pattern);
    ombrel::vcCloseWildIdx();
    ombrel::vcCloseSpellCheckLib();
    ombrel::vcCloseSorvce();
    return 0;
}
