// The ID3 version 1 tag: the last 128 bytes of an MP3 file, starting "TAG".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brambix::decoder {

inline constexpr std::size_t kId3v1TagBytes = 128;

struct Id3v1Tag {
  std::string title;
  std::string artist;
  std::string album;
  std::string year;
  std::string comment;
  int genre = 255;  // the genre byte
};

// The tag's fields, each cut at its first NUL and stripped of trailing blanks;
// nothing when the bytes do not start with "TAG".
std::optional<Id3v1Tag> ParseId3v1(std::span<const std::uint8_t, kId3v1TagBytes> bytes);

// The name of genre number 0 to 79; empty for any other number.
std::string_view Id3v1GenreName(int genre);

}  // namespace brambix::decoder
