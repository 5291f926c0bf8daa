// AudioDecoder: the modular decoder inside brambix (it exports nothing).
//
// It holds three registries of modules (input, output, codec), the current
// input, output and codec instances, an input and an output filter chain, the
// stream status, the stream and environment property lists and the play time.
// Data flows input module -> input chain -> codec -> DecodedBlock -> (optionally)
// output chain -> output module. Operations answer 0 or a code of
// result_codes.h; errors leave the object usable. A decoder belongs to the thread
// that made it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/decoder/codec_module.h"
#include "common/decoder/io_modules.h"

namespace brambix::decoder {

struct DecoderInternals;  // decoder_internals.h

// A registered module: its id, the module's table copied by value.
template <class Table>
struct RegisteredModule : ModuleNode {
  Table table;
};

struct InputState {
  int open = 0;
  int capabilities = 0;            // kInputCanSeek
  std::uint32_t position = 0;      // bytes delivered since the open or the last seek target
  std::uint32_t size = 0;          // bytes, 0 when the input gives none
  ModuleInstance instance = nullptr;
  const RegisteredModule<InputModuleTable>* module = nullptr;
  std::string name;
  std::string mime_type = "unknown";
};

struct OutputState {
  int open = 0;
  int capabilities = kOutputDefaultCapabilities;
  ModuleInstance instance = nullptr;
  const RegisteredModule<OutputModuleTable>* module = nullptr;
  std::string name;
};

struct CodecState {
  ModuleInstance instance = nullptr;
  const RegisteredModule<CodecModuleTable>* module = nullptr;
  int output_buffer_size = 0;
  int capabilities = 0;
};

// (user data, module id or 0, 0, category, detail).
using DecoderErrorCallback =
    std::function<void(int, int, int, std::string_view, std::string_view)>;

struct AudioDecoder {
  AudioDecoder();
  ~AudioDecoder();
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;

  InputState input;
  OutputState output;
  CodecState codec;
  int input_module_count = 0;
  int output_module_count = 0;
  int codec_module_count = 0;
  StreamStatus status;
  DecodedBlock block;
  int user_data = 0;
  DecoderErrorCallback error_callback;
  DecoderCallbacks callbacks;
  std::unique_ptr<DecoderInternals> internals;
};

// Object.
int DecoderNew(AudioDecoder*& decoder);
int DecoderDelete(AudioDecoder* decoder);

// Registries: the new id (newest first, counting from 0), -106 or -103.
int DecoderAddInputModule(AudioDecoder* decoder, const InputModuleTable& table);
int DecoderAddOutputModule(AudioDecoder* decoder, const OutputModuleTable& table);
int DecoderAddCodecModule(AudioDecoder* decoder, const CodecModuleTable& table);
int DecoderQueryInputModule(AudioDecoder* decoder, int id, ModuleInfo& info, int flags);
int DecoderQueryOutputModule(AudioDecoder* decoder, int id, ModuleInfo& info, int flags);
int DecoderQueryCodecModule(AudioDecoder* decoder, int id, ModuleInfo& info, int flags);

// Input. id -1 chooses the newest module whose probe accepts the name.
int DecoderInputNew(AudioDecoder* decoder, std::string_view name, int id);
int DecoderInputDelete(AudioDecoder* decoder);
int DecoderInputOpen(AudioDecoder* decoder);
int DecoderInputClose(AudioDecoder* decoder);
int DecoderInputRead(AudioDecoder* decoder, void* buffer, std::uint32_t size);
int DecoderInputSeekOffset(AudioDecoder* decoder, std::uint32_t offset);
int DecoderSeekRatio(AudioDecoder* decoder, float ratio);
int DecoderSeekSeconds(AudioDecoder* decoder, float seconds);
int DecoderSeekTime(AudioDecoder* decoder, const PlayTime* time);
int DecoderInputSendMessage(AudioDecoder* decoder, int a, int b, int c);
int DecoderResetCodec(AudioDecoder* decoder);

// Decoding: buffer must hold the codec's output buffer size, or be nullptr for
// the decoder's own buffer.
int DecoderDecodeFrame(AudioDecoder* decoder, std::int16_t* buffer);

// Configuration.
int DecoderSetChannels(AudioDecoder* decoder, int option);
int DecoderGetChannels(AudioDecoder* decoder);
int DecoderSetQuality(AudioDecoder* decoder, int option);
int DecoderGetQuality(AudioDecoder* decoder);
int DecoderSetEqualizer(AudioDecoder* decoder, const std::int8_t* table);  // nullptr drops it
int DecoderGetEqualizer(AudioDecoder* decoder, std::int8_t* table);

// Output (decoder_output.cpp).
int DecoderOutputNew(AudioDecoder* decoder, std::string_view name, int id);
int DecoderOutputDelete(AudioDecoder* decoder);
int DecoderOutputOpen(AudioDecoder* decoder);
int DecoderOutputClose(AudioDecoder* decoder);
int DecoderOutputWrite(AudioDecoder* decoder, const void* buffer, std::uint32_t bytes,
                       int bytes_per_sample, int channels, int sample_rate);
int DecoderOutputSetFormat(AudioDecoder* decoder, const OutputFormat& format, int flags);
int DecoderOutputControl(AudioDecoder* decoder, OutputControlBlock* block, int flags);
int DecoderOutputSendMessage(AudioDecoder* decoder, int a, int b, int c);
int DecoderPlayFrame(AudioDecoder* decoder);

// Property operations of the decoder's two lists.
PropertyList* DecoderStreamProperties(AudioDecoder& decoder);
PropertyList* DecoderEnvironmentProperties(AudioDecoder& decoder);

}  // namespace brambix::decoder
