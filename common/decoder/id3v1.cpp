// The ID3 version 1 tag (id3v1.h): field layout and the genre list.
#include "common/decoder/id3v1.h"

#include <array>

namespace brambix::decoder {
namespace {

// Turns the fixed-size tag block into text fields and a genre number, and a genre number into its
// name. ParseId3v1 checks the "TAG" mark, then lets the kFields table drive FieldText, so a text
// field is described by one row: where it starts, how wide it is and which member receives it.
struct Field {
  std::size_t offset;
  std::size_t width;
  std::string Id3v1Tag::*target;
};

constexpr std::array<Field, 5> kFields = {{
    {3, 30, &Id3v1Tag::title},
    {33, 30, &Id3v1Tag::artist},
    {63, 30, &Id3v1Tag::album},
    {93, 4, &Id3v1Tag::year},
    {97, 30, &Id3v1Tag::comment},
}};
// The fields lie end to end: the comment covers 97 to 126, which leaves 127 for the genre.
constexpr std::size_t kGenreOffset = 127;

// The genre list of ID3 version 1, spelled as that list spells it.
constexpr std::array<std::string_view, 80> kGenres = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop",
    "Jazz", "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap",
    "Reggae", "Rock", "Techno", "Industrial", "Alternative", "Ska", "Death Metal", "Pranks",
    "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance",
    "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise",
    "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock",
    "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream",
    "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk", "Jungle",
    "Native American", "Cabaret", "New Wave", "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi",
    "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock",
};

// Ends at the first zero byte or at the full width, so a four-digit year needs no zero after it.
// Trailing spaces go afterwards: "Abba  " becomes "Abba", and a field of spaces becomes empty.
std::string FieldText(std::span<const std::uint8_t, kId3v1TagBytes> bytes, const Field& field) {
  std::string text;
  for (std::size_t i = 0; i < field.width && bytes[field.offset + i] != 0; ++i)
    text.push_back(static_cast<char>(bytes[field.offset + i]));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::optional<Id3v1Tag> ParseId3v1(std::span<const std::uint8_t, kId3v1TagBytes> bytes) {
  if (bytes[0] != 'T' || bytes[1] != 'A' || bytes[2] != 'G') return std::nullopt;
  Id3v1Tag tag;
  for (const Field& field : kFields) tag.*field.target = FieldText(bytes, field);
  tag.genre = bytes[kGenreOffset];
  return tag;
}

std::string_view Id3v1GenreName(int genre) {
  // The list covers 0 to 79: 17 gives "Rock", while 80 or 255 gives an empty name, which callers
  // must expect.
  if (genre < 0 || genre >= static_cast<int>(kGenres.size())) return {};
  return kGenres[static_cast<std::size_t>(genre)];
}

}  // namespace brambix::decoder
