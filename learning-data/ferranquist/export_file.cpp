/*
 * Keeps one atomic writer per process: opening creates it, writing adds up to two lines per call,
 * and closing commits it and reports the outcome.
 */
#include "learning-data/ferranquist/export_file.h"

#include <memory>

#include "common/text/strings.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace ferranquist {
namespace {

std::unique_ptr<platform::AtomicFileWriter> g_export;

void write_line(std::string& text) {
    brambix::Ltrim(text);
    brambix::StrongRtrim(text);
    if (!text.empty()) g_export->write(text + "\r\n");
}

}  // namespace

int vcOpenExportFile(std::string_view path) {
    // An export still open is committed here, not dropped, and its result is ignored.
    vcCloseExportFile();
    std::string posix = platform::resolve_path(path);
    if (posix.empty()) return -1;
    g_export = std::make_unique<platform::AtomicFileWriter>(posix);
    if (!g_export->is_open()) {
        g_export.reset();
        return -1;
    }
    return 1;
}

void vcWriteExportFile(std::string& word, std::string& meaning) {
    if (!g_export) return;
    write_line(word);
    write_line(meaning);
}

int vcCloseExportFile() {
    const bool written = g_export && g_export->commit();
    // Reset whatever commit returned, so a second close finds no writer and gives -1.
    g_export.reset();
    return written ? 1 : -1;
}

}  // namespace ferranquist
