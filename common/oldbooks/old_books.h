// Books and notebooks through a record the caller declares (BookObj), beside
// caddock's module-held files. The files are caddock's: BookIndexFile (int32
// offsets), the library (records ended by the record's separator byte: NUL as the
// opens set it, '$' when the caller sets it for a book), WordTagFile (100 header
// words, then one tag per word), PageTagFile and UnitFile for the summary.
// Notebooks written here start with one NUL and end every record with a NUL, so
// each offset points at the NUL before its record; a rewrite after deleting words
// keeps two separators between neighbouring records, and every offset still points
// at a separator followed by its record. Rewrites are atomic.
// Paths are suite paths relative to the current folder; an empty base path means
// the record's own. Display routines draw on a platform::Canvas.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/api.h"
#include "platform/ui/canvas.h"

namespace brambix {

struct BRAMBIX_API BookObj {
    BookObj() = default;
    BookObj(const BookObj&) = delete;
    BookObj& operator=(const BookObj&) = delete;
    ~BookObj();

    int index_stream = -1;    // open BookIndexFile, -1 when closed
    int library_stream = -1;  // open library
    int tag_stream = -1;      // open WordTagFile
    std::int32_t spare = 0;
    std::int32_t separator = 0;  // the byte that ends a library record
    std::string spare_text;
    std::string base_path;  // without extension
};

// Opening, reading, closing.
BRAMBIX_API int vcOpenBookIdxAndReturnNum(BookObj& book, std::string_view index_path);  // words, -1
BRAMBIX_API int vcOpenBookLib(BookObj& book, std::string_view library_path);  // size, -1; "" = base + ".lib"
BRAMBIX_API int vcReadBookIndex(BookObj& book, std::span<std::int32_t> offsets, int count);  // 0, -2
BRAMBIX_API void vcCloseBookIdx(BookObj& book);
BRAMBIX_API void vcCloseBookLib(BookObj& book);
BRAMBIX_API int vcGetBookWordNum(std::string_view index_path);           // size / 4, 0
BRAMBIX_API int vcGetKalvoNotebookWordNum(std::string_view index_path);  // size / 4, 0 when missing
BRAMBIX_API int vcGetEnglishWordFromBook(BookObj& book, std::int32_t offset, std::string& word);  // length
BRAMBIX_API int vcGetEnglishWordFromBookByNo(BookObj& book, int number, std::string& word);       // length
BRAMBIX_API int vcGetExplainFromBook(BookObj& book, std::int32_t offset, std::string& explanation);  // length + 1
BRAMBIX_API int vcExportBookWords(BookObj& book, std::string_view output_path);  // 0, -3

// Tags.
BRAMBIX_API int vcOpenBookTagAndReturnNum(BookObj& book, std::string_view base_path);  // tags, -1
BRAMBIX_API int vcReadWordTagThenCloseTag(BookObj& book, std::vector<std::uint32_t>& tag_file);  // 0, -2
BRAMBIX_API int vcOpen_Read_CloseBookTag(BookObj& book, std::vector<std::uint32_t>& tag_file,
                                         std::string_view base_path);  // 0, -1, -2
BRAMBIX_API int vcWriteWordTagFile(BookObj& book, std::string_view base_path,
                                   std::span<const std::uint32_t> tag_file, int count);  // 0, -3
BRAMBIX_API int vcFullAppendBlankNoteTags(std::string_view base_path, int count);  // 0, -1

// Notebooks.
BRAMBIX_API int vcMakeBlankNoteBook(std::string_view library_path);  // 1, -1
// Appends a record, its offset and one zero tag; 0, -1 after a message.
BRAMBIX_API int vcFullAppendNotebook(std::string_view base_path, std::string_view word,
                                     std::string_view explanation, std::string_view pron, int first_line_only);
BRAMBIX_API int vcDeleteNoteBook(BookObj& book, std::string_view base_path);  // 0, -1
// Rewrites the notebook without the words whose delete flag is set; 0, -1.
BRAMBIX_API int vcDeleteNoteBookWords(BookObj& book, std::span<const std::int32_t> offsets,
                                      std::span<const std::uint32_t> tag_file,
                                      std::span<const std::int32_t> delete_flags, int count);

// Display; each routine but vcDispPronun's empty case ends with the grey line.
BRAMBIX_API void vcDispWord(BookObj& book, std::int32_t offset, platform::Canvas& canvas, int x, int y);
BRAMBIX_API void vcDispPronun(BookObj& book, std::int32_t offset, platform::Canvas& canvas, int x, int y);
BRAMBIX_API int vcDispExplain(BookObj& book, std::int32_t offset, platform::Canvas& canvas, int x, int y);
BRAMBIX_API void vcDrawUnderLine(platform::Canvas& canvas, platform::Colour colour);

// The largest span in days between the earliest and latest learn date of one
// "*.pag" or "*.dir" file of the current folder; 0 when nothing is learned.
BRAMBIX_API int vcGetLearningStatus();

}  // namespace brambix
