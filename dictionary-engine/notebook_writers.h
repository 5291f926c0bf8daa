// The engine's writers of word stores and its small string and file utilities.
//
// The learner's notebooks (NoteBook <base>: "<base>.lib" records, "<base>" the
// 32-bit offsets, "<base>.tag" 100 header tags then one per word) are written in
// caddock's record format with caddock's cleaning of outside text, under the
// notebook's lock (caddock::detail::NotebookAccess), which repairs the notebook
// first. An append notes the three sizes before it grows anything and cuts every
// file back when a step fails, so a notebook never holds a record without its
// offset and its tag: a failed append answers -1 after its message.
//
// Bases are suite paths; give absolute ones (the learner's folder inside the
// installation): nothing here changes the current folder. The other stores
// (the dictionary's own local notebooks, the firm edition's notebook, the card
// box) are named in the current folder, or under the folder given last.
// Messages go through the notifier with the caption of whose store it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/oldbooks/notebook_texts.h"
#include "dictionary-engine/api.h"

namespace ombrel {

struct NotebookCaptions {
    static constexpr std::string_view kLearner = "Kalvo";
    static constexpr std::string_view kFirm = "Arvenny\xB1\xCA\xBC\xC7\xB1\xBE";  // Arvenny笔记本
    static constexpr std::string_view kLocal = "Sorvelin";
};

// The notebook file messages brambix's writers give, and one of our own.
struct NotebookWriterTexts : brambix::NotebookFileTexts {
    static constexpr std::string_view kIndexWriteError =  // 笔记本文件写错误.
        "\xB1\xCA\xBC\xC7\xB1\xBE\xCE\xC4\xBC\xFE\xD0\xB4\xB4\xED\xCE\xF3.";
};

// Appends the word (lower-cased in the caller's text), its pronunciation, the
// meaning up to its first line end and a '$' to the notebook with that base, its
// offset to the index and a zero tag. A missing library is made holding '$'
// first. 0, or -1 after the message with every file as it was.
OMBREL_API int vcFullAppendKalvoNoteBook(std::string_view base, std::string& word, std::string_view pron,
                                         std::string_view meaning, std::int32_t unused);

// The notebook vcAppendKalvoNoteBook writes (a base of any length).
OMBREL_API int vcSetCurNoteBook(std::string_view base);
// Appends to the current notebook: the pronunciation is the finger window's when
// `pron_source` is not 0 and it begins with '[', else "[]"; the tag is 2 bytes
// wide when `tag_width` is 1, else 4, and holds the tag mark. 0, -1.
OMBREL_API int vcAppendKalvoNoteBook(std::string_view word, std::string_view meaning, std::int32_t pron_source,
                                     std::int32_t tag_width);
OMBREL_API void vcClearTagMark();

// 1 when notebook "note<n>" in `folder` (the current folder when empty) holds
// the word, compared as the readers cut it and without regard to 'A' to 'Z'; else 0.
OMBREL_API int vcIfWordInNotebook(std::int32_t n, std::string_view word, std::string_view folder = {});

// The firm edition's notebook: a NoteBook without tags. 0, -1.
OMBREL_API int vcAppendQvxNoteBook(std::string_view base, std::string_view word, std::string_view pron,
                                   std::string_view meaning);

// The dictionary's own local notebooks "note<n>.lib" ('^' records), "note<n>",
// "note<n>.tag" in the current folder. They bear the learner notebooks' names,
// so both refuse a learner's folder ("<name>.kvr") and a library in the
// learner's format (one that begins with '$'): nothing there is emptied or mixed.
OMBREL_API void vcMakeNewNoteBook(std::int32_t n);
OMBREL_API int vcAppendLocalNoteBook(std::int32_t n, std::string_view word, std::string_view meaning,
                                     std::string_view extra, std::int32_t tag);

// Appends the word to "card.lib" and its offset to the box file "card<box>";
// `meaning` is cut at its first line end. 0, or -3 when a file is missing or a
// write falls short (every file as it was).
OMBREL_API int vcDragIntoCardBox(std::int32_t box, std::string_view word, std::string& meaning,
                                 std::int32_t pron_source);

// 1 when `cd_path` exists on a mounted volume (its drive letter resolved as the
// suite's paths resolve it) or "wdpron2\<local_name>" in the current folder; else 0.
OMBREL_API int vcIfSoundFileReady(std::string_view cd_path, std::string_view local_name);

// Utilities.
OMBREL_API int vcIfFileExist(std::string_view path);  // wildcards allowed; 1, 0
OMBREL_API int vcStricmp(std::string_view a, std::string_view b);  // ignoring 'A' to 'Z'
OMBREL_API int vcStrcmp(std::string_view a, std::string_view b);   // the same comparison
OMBREL_API std::string& vcStrcpy(std::string& buffer, std::string_view text);
OMBREL_API int vcGetBit(std::uint32_t value, std::int32_t bit);  // bits 0 to 7 of the low byte
// The engine's help: "sorv.hlp" has no viewer here; the suite's HTML help page
// of the dictionary opens instead. Its result.
OMBREL_API std::intptr_t vcHelp(std::intptr_t window, std::int32_t command, std::intptr_t data);
OMBREL_API int vcChangeFileName(std::string_view old_path, std::string_view new_path);  // 0, -1

}  // namespace ombrel
