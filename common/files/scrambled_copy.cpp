/*
 * Streams the source through the repeating table into an atomic writer, which replaces the
 * destination only at the commit.
 */
#include "common/files/scrambled_copy.h"

#include <cstdio>
#include <string>

#include "common/files/suite_files.h"
#include "platform/files/files.h"

namespace brambix {

int vcPrepareFontLib(std::string_view source, std::string_view destination) {
    std::string to = files_detail::posix_path(destination);
    if (to.empty()) return -1;
    std::FILE* in = files_detail::open_stream(source, "rb");
    if (!in) return -1;
    platform::AtomicFileWriter out(to);
    if (!out.is_open()) {
        std::fclose(in);
        return -1;
    }
    std::uint64_t position = 0;
    char buffer[65536];
    bool ok = true;
    for (std::size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        // The position counts from the file's start and not the buffer's: after a full first
        // buffer of 65536 bytes the second begins at table entry 31.
        for (std::size_t i = 0; i < n; ++i, ++position)
            buffer[i] = static_cast<char>(buffer[i] ^ kScrambleTable[position % kScrambleTable.size()]);
        ok = out.write(std::string_view(buffer, n));
    }
    ok = ok && !std::ferror(in);
    std::fclose(in);
    if (!ok) {
        out.discard();
        return -1;
    }
    // The source is read to its end and closed by now, so it may be replaced itself.
    return out.commit() ? 1 : -1;
}

}  // namespace brambix
