// The notebook file messages of caddock (GBK) and their caption, shown by the
// notebook routines and the word-list import.
#pragma once

#include <string_view>

#include "common/oldbooks/notebook_texts.h"

namespace caddock::detail {

struct NotebookMessages : brambix::NotebookFileTexts {
    static constexpr std::string_view kCaption = "Kalvo 7.0";
    static constexpr std::string_view kIndexWriteError =  // 笔记本文件写错误.
        "\xB1\xCA\xBC\xC7\xB1\xBE\xCE\xC4\xBC\xFE\xD0\xB4\xB4\xED\xCE\xF3.";
    static constexpr std::string_view kMergeIndexError =  // 笔记本文件打开错误!
        "\xB1\xCA\xBC\xC7\xB1\xBE\xCE\xC4\xBC\xFE\xB4\xF2\xBF\xAA\xB4\xED\xCE\xF3!";
    static constexpr std::string_view kMergeLibraryError =  // 笔记本词库文件打开错误!
        "\xB1\xCA\xBC\xC7\xB1\xBE\xB4\xCA\xBF\xE2\xCE\xC4\xBC\xFE\xB4\xF2\xBF\xAA\xB4\xED\xCE\xF3!";
    static constexpr std::string_view kMergeTagError =  // 笔记本标志文件打开错误!
        "\xB1\xCA\xBC\xC7\xB1\xBE\xB1\xEA\xD6\xBE\xCE\xC4\xBC\xFE\xB4\xF2\xBF\xAA\xB4\xED\xCE\xF3!";
};

}  // namespace caddock::detail
