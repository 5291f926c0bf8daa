// The maker's line file; see line_text_file.h.
#include "common/wordlist_mp3/line_text_file.h"

#include <cstdio>
#include <vector>

namespace brambix::wordlist {

LineTextFile::~LineTextFile() {
    // Closes just the reader here. A writer still held goes with its unique_ptr and without
    // commit(), so its target is not replaced.
    if (reader_ != nullptr) std::fclose(reader_);
}

int LineTextFile::open(const std::string& path, std::string_view mode) {
    // Ends an earlier file before the object is reused; one that was being written is committed by
    // this.
    close();
    if (path.empty()) return -1;
    if (mode == "rb") {
        reader_ = std::fopen(path.c_str(), "rb");
        return reader_ != nullptr ? 1 : -1;
    }
    if (mode == "wb") {
        writer_ = std::make_unique<platform::AtomicFileWriter>(path);
        if (writer_->is_open()) return 1;
        writer_.reset();
    }
    return -1;
}

int LineTextFile::read_line(std::string& line) {
    line.clear();
    if (reader_ == nullptr) return -1;
    char buffer[kLineBufferBytes];
    // fgets gets 999 and keeps one byte for the NUL, so at most 998 characters arrive; the rest of
    // a longer line comes with the next call.
    if (std::fgets(buffer, int(sizeof buffer - 1), reader_) == nullptr) return -1;
    line.assign(buffer);
    // Measured before the cuts, so a line of just "\r\n" gives 2 and cannot be mistaken for the -1
    // of the end.
    const int length = int(line.size());
    const auto last = line.find_last_not_of(" \t\r\n");
    line.erase(last == std::string::npos ? 0 : last + 1);
    line.erase(0, line.find_first_not_of(" \t"));
    return length;
}

bool LineTextFile::write_line(std::string_view text) {
    return writer_ != nullptr && writer_->write(text) && writer_->write("\r\n");
}

bool LineTextFile::write_lrc_line(std::int64_t milliseconds, std::string_view text) {
    return writer_ != nullptr && writer_->write(lrc_line(milliseconds, text));
}

bool LineTextFile::close() {
    bool ok = true;
    if (reader_ != nullptr) std::fclose(reader_);
    reader_ = nullptr;
    if (writer_ != nullptr) ok = writer_->commit();
    writer_.reset();
    return ok;
}

std::string lrc_line(std::int64_t milliseconds, std::string_view text) {
    if (milliseconds < 0) milliseconds = 0;
    char tag[32];
    // Hundredths are cut, not rounded: 1999 ms gives 01.99. Minutes take more than two digits when
    // they need them.
    std::snprintf(tag, sizeof tag, "[%02lld:%02lld.%02lld]", static_cast<long long>(milliseconds / 60000),
                  static_cast<long long>(milliseconds % 60000 / 1000), static_cast<long long>(milliseconds % 1000 / 10));
    return std::string(tag) + std::string(text) + "\r\n";
}

}  // namespace brambix::wordlist
