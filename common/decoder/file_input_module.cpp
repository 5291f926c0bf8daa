// "Input From File": delivers the bytes of a file, or of the standard input, to
// the decoder; its open publishes the ID3 version 1 tag of a name ending ".mp3".
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <new>
#include <string>

#include "common/decoder/audio_decoder.h"
#include "common/decoder/file_modules.h"
#include "common/decoder/file_module_common.h"
#include "common/decoder/id3v1.h"
#include "common/decoder/module_query.h"

namespace brambix::decoder {
namespace {

// Reads one named file or the standard input through a table of plain functions that share a
// FileInput behind the opaque instance. Create stores the name, and Open turns it into a stream,
// on which Read, Seek and Size then work. Close clears the stream, so the same instance can be
// opened again; Destroy ends it. Open overwrites the stream pointer without closing an earlier
// one, so a Close belongs between two opens.
constexpr std::string_view kStandardStream = "-";
constexpr std::string_view kTaggedExtension = ".mp3";  // exactly this case

constexpr std::array<ModuleQueryEntry, 2> kEntries = {{
    {"*", "any file name", 1},
    {"-", "standard input", 0},
}};
constexpr ModuleDescription kDescription{"Input From File", "Version 1.2", kEntries};

struct FileInput {
  std::string name;
  int module_id = 0;
  AudioDecoder* decoder = nullptr;
  std::FILE* stream = nullptr;
  bool standard_input = false;
};

FileInput& Of(ModuleInstance instance) { return *static_cast<FileInput*>(instance); }

bool HasTaggedExtension(std::string_view name) {
  // The size must exceed 4, so a bare ".mp3" is refused; "a.mp3" passes and "a.MP3" does not.
  return name.size() > kTaggedExtension.size() && name.ends_with(kTaggedExtension);
}

// Sets the tag's fields as stream properties; the stream ends at its start.
void PublishId3v1(FileInput& in) {
  // In a file shorter than the tag this seek fails and the position stays at the start, where
  // fopen put it.
  if (std::fseek(in.stream, -static_cast<long>(kId3v1TagBytes), SEEK_END) != 0) return;
  std::array<std::uint8_t, kId3v1TagBytes> bytes{};
  const bool read = std::fread(bytes.data(), 1, bytes.size(), in.stream) == bytes.size();
  // Rewinds before the result of the read is looked at, so that each way out below leaves Read at
  // the first byte of the file.
  std::rewind(in.stream);
  if (!read) return;
  const std::optional<Id3v1Tag> tag = ParseId3v1(bytes);
  if (!tag) return;
  AudioDecoder& d = *in.decoder;
  const DecoderCallbacks& callbacks = DecoderGetCallbacks(d);
  callbacks.set_string(d, "id3/title", tag->title);
  callbacks.set_string(d, "id3/artist", tag->artist);
  callbacks.set_string(d, "id3/album", tag->album);
  callbacks.set_string(d, "id3/year", tag->year);
  callbacks.set_string(d, "id3/comment", tag->comment);
  // A genre number outside the list gives an empty name, and the property is then not set; the
  // other fields are set even when empty.
  if (std::string_view genre = Id3v1GenreName(tag->genre); !genre.empty())
    callbacks.set_string(d, "id3/genre", genre);
}

int Probe(std::string_view) { return kOk; }

int Query(ModuleInfo& info, int flags) { return AnswerModuleQuery(kDescription, info, flags); }

int Create(ModuleInstance& instance, std::string_view name, const ModuleNode& node, AudioDecoder& decoder) {
  return CreateNamedInstance<FileInput>(instance, name, node, decoder, "null params or null/empty input name");
}

int Destroy(ModuleInstance instance) {
  FileInput* in = &Of(instance);
  // Covers an instance destroyed while still open. After Close the stream is null, so nothing is
  // closed twice.
  if (in->stream != nullptr && !in->standard_input) std::fclose(in->stream);
  delete in;
  return kOk;
}

int Open(ModuleInstance instance) {
  FileInput& in = Of(instance);
  if (in.name == kStandardStream) {
    in.stream = stdin;
    in.standard_input = true;
    return kOk;
  }
  in.standard_input = false;
  in.stream = std::fopen(in.name.c_str(), "rb");
  if (in.stream == nullptr)
    return ReportFileOpenError(*in.decoder, in.module_id, kReportCannotOpenInput, errno, true);
  // A folder opens for reading on this system, but has no bytes to give.
  struct stat info {};
  if (fstat(fileno(in.stream), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(in.stream);
    in.stream = nullptr;
    // EISDIR matches none of the special cases there, so the answer is kCannotOpen with the
    // system's text.
    return ReportFileOpenError(*in.decoder, in.module_id, kReportCannotOpenInput, EISDIR, true);
  }
  if (HasTaggedExtension(in.name)) PublishId3v1(in);
  return kOk;
}

int Close(ModuleInstance instance) {
  FileInput& in = Of(instance);
  if (in.stream != nullptr && !in.standard_input) std::fclose(in.stream);
  in.stream = nullptr;
  return kOk;
}

// All size bytes or nothing: a short last piece counts as the end.
int Read(ModuleInstance instance, void* buffer, std::uint32_t size) {
  FileInput& in = Of(instance);
  // The result is an int, so a size above 2147483647 could not be returned; it gives 0, the same
  // answer as the end.
  if (in.stream == nullptr || size > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) return 0;
  return std::fread(buffer, 1, size, in.stream) == size ? static_cast<int>(size) : 0;
}

int Seek(ModuleInstance instance, std::uint32_t offset) {
  FileInput& in = Of(instance);
  if (in.stream == nullptr || in.standard_input) return kFailure;
  if (std::fseek(in.stream, static_cast<long>(offset), SEEK_SET) != 0) return kFailure;
  return kOk;
}

// Rests on the flag that Open sets, so the answer for "-" holds only once Open has run.
int Capabilities(ModuleInstance instance) { return Of(instance).standard_input ? 0 : kInputCanSeek; }

std::uint32_t Size(ModuleInstance instance) {
  FileInput& in = Of(instance);
  if (in.stream == nullptr || in.standard_input) return 0;
  struct stat info {};
  if (fstat(fileno(in.stream), &info) != 0 || info.st_size < 0) return 0;
  // A file of 5 GiB is reported as 4294967295 instead of wrapping round to 1073741824.
  if (info.st_size > std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(info.st_size);
}

}  // namespace

int GetFileInputModule(InputModuleTable& table) {
  table = InputModuleTable{.version = kModuleTableVersion, .probe = Probe, .query = Query, .create = Create,
                           .destroy = Destroy, .open = Open, .close = Close, .read = Read, .seek = Seek,
                           .capabilities = Capabilities, .size = Size, .message = nullptr};
  return kOk;
}

}  // namespace brambix::decoder
