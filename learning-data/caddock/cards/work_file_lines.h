// The lines of a card work file read whole into memory, for the readers of
// caddock and of the ferranquist library: whole lines, pieces of long lines, and
// lines cut on a character boundary. Header-only, so both libraries share it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/text/strings.h"
#include "learning-data/caddock/records/record_text.h"

namespace caddock::detail {

struct WorkFileLines {
    bool open = false;
    std::string bytes;
    std::size_t position = 0;

    // The rest of the current line without its line end, and where the next line starts.
    std::string_view current_line(std::size_t& next_line) const {
        std::size_t end = bytes.find('\n', position);
        next_line = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        if (end > position && bytes[end - 1] == '\r') --end;
        return std::string_view(bytes).substr(position, end - position);
    }

    // The next line, or its next piece of at most `limit` bytes when it is longer
    // (a piece never ends inside a double-byte character); nullopt at the end.
    std::optional<std::string> next_piece(std::size_t limit) {
        if (!open || position >= bytes.size()) return std::nullopt;
        std::size_t next_line = 0;
        std::string_view line = current_line(next_line);
        if (line.size() <= limit) {
            position = next_line;
            return std::string(line);
        }
        std::size_t cut = 0;
        while (cut + char_length(line, cut) <= limit) cut += char_length(line, cut);
        position += cut;
        return std::string(line.substr(0, cut));
    }

    // The next line cut to at most `limit` bytes on a character boundary, the rest skipped.
    std::optional<std::string> next_line_cut(std::size_t limit) {
        if (!open || position >= bytes.size()) return std::nullopt;
        std::size_t next_line = 0;
        std::string line(current_line(next_line));
        position = next_line;
        brambix::CStrRtrim(line, static_cast<int>(limit));
        return line;
    }
};

}  // namespace caddock::detail
