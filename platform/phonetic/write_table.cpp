// Build tool: writes the phonetic code table as TSV to the file named by its
// one argument, for the generators of the phonetic fonts. Exit 1 on any failure.
#include <system_error>

#include "platform/files/files.h"
#include "platform/phonetic/phonetic.h"

int main(int argc, char** argv) {
    if (argc != 2) return 1;
    std::error_code error;
    return platform::replace_file_contents(argv[1], platform::phonetic_table_tsv(), error) ? 0 : 1;
}
