// The load step of the ferranquist library: the print face installed once per process.
#include "learning-data/ferranquist/library_load.h"

#include <mutex>

#include "learning-data/caddock/cards/print_face.h"
#include "platform/paths/paths.h"

namespace ferranquist {

void vcLoadFerranquist() {
    static std::once_flag loaded;
    std::call_once(loaded, [] { caddock::detail::install_print_face(platform::resolve_path(kPrintFaceSource)); });
}

}  // namespace ferranquist
