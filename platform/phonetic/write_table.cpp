// Build tool: writes the phonetic code table as TSV to the file named by its
// one argument, for the generators of the phonetic fonts. Exit 1 on any failure.
#include <cstdio>
#include <string>

#include "platform/phonetic/phonetic.h"

int main(int argc, char** argv) {
    if (argc != 2) return 1;
    const std::string tsv = platform::phonetic_table_tsv();
    const std::string tmp = std::string(argv[1]) + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return 1;
    const bool written = std::fwrite(tsv.data(), 1, tsv.size(), f) == tsv.size();
    if (std::fclose(f) != 0 || !written || std::rename(tmp.c_str(), argv[1]) != 0) {
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
