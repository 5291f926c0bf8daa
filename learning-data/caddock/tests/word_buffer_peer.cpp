// Test helper: the other process of the shared word buffer test.
//   word_buffer_peer get <file>   writes the shared word into the file
//   word_buffer_peer set <word>   sets the shared word
#include <fstream>
#include <string>
#include <string_view>

#include "learning-data/caddock/small_exports.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::string_view command = argv[1];
    if (command == "set") return caddock::vcSetGreEngineWord(argv[2]) > 0 ? 0 : 1;
    if (command != "get") return 2;
    std::string word;
    caddock::vcGetGreEngineWord(word);
    std::ofstream(argv[2], std::ios::binary) << word;
    return 0;
}
