// Test helper: another process using caddock.
//   caddock_peer get <file>   writes the shared word into the file
//   caddock_peer set <word>   sets the shared word
//   caddock_peer load         runs the load step, then ends (and so unloads)
#include <fstream>
#include <string>
#include <string_view>

#include "learning-data/caddock/load/library_load.h"
#include "learning-data/caddock/load/small_exports.h"

int main(int argc, char** argv) {
    std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "load" && argc == 2) {
        caddock::vcLoadCaddock2001();
        return 0;
    }
    if (argc != 3) return 2;
    if (command == "set") return caddock::vcSetGreEngineWord(argv[2]) > 0 ? 0 : 1;
    if (command != "get") return 2;
    std::string word;
    caddock::vcGetGreEngineWord(word);
    std::ofstream(argv[2], std::ios::binary) << word;
    return 0;
}
