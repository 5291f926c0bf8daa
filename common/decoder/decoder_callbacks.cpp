// The callbacks that modules call with the decoder (DecoderCallbacks): the
// input's read and seek, the codec reset, and the stream and environment lists.
// Changes to the stream list mark the status's property change bit.
#include "common/decoder/decoder_internals.h"

namespace brambix::decoder {
namespace {

// Adapts the decoder's operations to the function table its modules call through. A call arrives
// with the decoder, and each property entry picks the stream list or the environment list from the
// internals and passes its arguments on. Stream writes and removals also go through
// MarkStreamChange, while environment changes leave the status alone. Results go back to the
// module unchanged.
PropertyList* StreamList(AudioDecoder& d) { return d.internals->stream_list; }
PropertyList* Environment(AudioDecoder& d) { return d.internals->environment; }

int CbRead(AudioDecoder& d, void* buffer, std::uint32_t size) { return DecoderInputRead(&d, buffer, size); }
int CbSeek(AudioDecoder& d, std::uint32_t offset) { return DecoderInputSeekOffset(&d, offset); }
int CbResetCodec(AudioDecoder& d) { return DecoderResetCodec(&d); }
// The property operation runs while the arguments are evaluated, so the list is already updated
// when the bit is set. The bit is set whatever the result, and the OR keeps bits raised earlier in
// the same decode: 4 becomes 5.
int MarkStreamChange(AudioDecoder& d, int result) {
  d.status.change_flags |= kStatusPropertiesChanged;
  return result;
}
int CbSetInteger(AudioDecoder& d, std::string_view name, std::int32_t value) {
  return MarkStreamChange(d, PropertySetInteger(StreamList(d), name, value));
}
int CbGetInteger(AudioDecoder& d, std::string_view name, std::int32_t& value) {
  return PropertyGetInteger(StreamList(d), name, value);
}
int CbSetString(AudioDecoder& d, std::string_view name, std::string_view text) {
  return MarkStreamChange(d, PropertySetString(StreamList(d), name, text));
}
int CbGetString(AudioDecoder& d, std::string_view name, std::string& text) {
  return PropertyGetString(StreamList(d), name, text);
}
int CbRemove(AudioDecoder& d, std::string_view name) { return MarkStreamChange(d, PropertyRemove(StreamList(d), name)); }
int CbEnvSetInteger(AudioDecoder& d, std::string_view name, std::int32_t value) {
  return PropertySetInteger(Environment(d), name, value);
}
int CbEnvGetInteger(AudioDecoder& d, std::string_view name, std::int32_t& value) {
  return PropertyGetInteger(Environment(d), name, value);
}
int CbEnvSetString(AudioDecoder& d, std::string_view name, std::string_view text) {
  return PropertySetString(Environment(d), name, text);
}
int CbEnvGetString(AudioDecoder& d, std::string_view name, std::string& text) {
  return PropertyGetString(Environment(d), name, text);
}
int CbEnvRemove(AudioDecoder& d, std::string_view name) { return PropertyRemove(Environment(d), name); }
int CbEnvWatchAdd(AudioDecoder& d, std::string_view name, int user_data, PropertyWatchCallback callback,
                  PropertyWatch*& handle) {
  return PropertyWatchAdd(Environment(d), name, user_data, std::move(callback), handle);
}
int CbEnvWatchRemove(AudioDecoder& d, PropertyWatch* handle) { return PropertyWatchRemove(Environment(d), handle); }

}  // namespace

// The entries are matched by position, so their order must follow the members of DecoderCallbacks.
// Stream and environment entries share signatures, so a swapped pair would still compile and reach
// the wrong list. The extern declaration in decoder_internals.h gives this const object external
// linkage.
const DecoderCallbacks kDecoderCallbacks{
    CbRead,          CbSeek,          CbResetCodec,   CbSetInteger,  CbGetInteger,
    CbSetString,     CbGetString,     CbRemove,       CbEnvSetInteger, CbEnvGetInteger,
    CbEnvSetString,  CbEnvGetString,  CbEnvRemove,    CbEnvWatchAdd, CbEnvWatchRemove,
};

}  // namespace brambix::decoder
