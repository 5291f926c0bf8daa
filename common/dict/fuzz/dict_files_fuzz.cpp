// Damaged dictionary files: the input becomes an index file and an explanation
// file; every reader runs over them and must neither crash nor read out of bounds.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/dict/dictionary.h"
#include "common/dict/html_detail.h"

namespace {

void write(const std::string& path, std::string_view bytes) {
    // The stream is a temporary, so it is closed at the end of this statement and the bytes are in
    // the file before a reader opens it. Truncating drops what a longer earlier input left behind.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Set up once per process; later inputs overwrite the same files in this folder.
    static const std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() / "dict-files-fuzz";
        std::filesystem::create_directories(path);
        return path.string() + "/";
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Half the input, rounded down to whole 52-byte index records: 300 bytes give 150 - 46 = 104,
    // two records, and the other 196 bytes become explanation text. Below 104 bytes the index is
    // empty.
    const std::size_t cut = size / 2 - (size / 2) % 52;
    write(folder + "d.idx", input.substr(0, cut));
    write(folder + "d.lib", input.substr(cut));

    brambix::DictObject dict;
    std::string buffer, text, meaning, pron;
    if (brambix::vcCmOpenDictDirect(dict, folder + "d.idx", folder + "d.lib", &buffer) != 1) return 0;
    platform::VectorListSink list, synonyms, antonyms;
    const std::int32_t all[] = {0, 1, 2, 3, 4, 5, 6};
    for (const char* word : {"a", "m", "zzzz", "studies"}) {
        brambix::vcCmSearchWordClosest(dict, word);
        brambix::vcCmGetAllDetails(dict, text);
        brambix::vcCmGetDetail(dict, text, all);
        brambix::vcCmGetDictMeanAndPronClosest(dict, word, &meaning, &pron);
        brambix::vcFillListWithEnglish(dict, list);
        brambix::vcFillRelatedWordList(dict, synonyms, antonyms);
        brambix::vcCmSearchOrignalWord(dict, word, text);
        brambix::vcCmGetAllDetails(dict, text);
        // The lengths come straight from the damaged record, so they need not agree with the size
        // of the text the page builder is given.
        brambix::vcCreateHtmlDetail(dict.current.lengths, text, folder + "page.htm", 1);
    }
    return 0;
}
