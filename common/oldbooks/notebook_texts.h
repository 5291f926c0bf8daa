// The notebook file messages (GBK) that the older book access of brambix and
// the notebooks of caddock both show; each library adds its own caption.
#pragma once

#include <string_view>

namespace brambix {

struct NotebookFileTexts {
    static constexpr std::string_view kLibraryCannotOpen =  // 笔记本词库打不开.
        "\xB1\xCA\xBC\xC7\xB1\xBE\xB4\xCA\xBF\xE2\xB4\xF2\xB2\xBB\xBF\xAA.";
    static constexpr std::string_view kIndexCannotOpen =  // 笔记本文件打不开.
        "\xB1\xCA\xBC\xC7\xB1\xBE\xCE\xC4\xBC\xFE\xB4\xF2\xB2\xBB\xBF\xAA.";
    static constexpr std::string_view kLibraryWriteError =  // 笔记本词库写错误.
        "\xB1\xCA\xBC\xC7\xB1\xBE\xB4\xCA\xBF\xE2\xD0\xB4\xB4\xED\xCE\xF3.";
    static constexpr std::string_view kTagWriteFailed =  // 笔记本标志文件写失败
        "\xB1\xCA\xBC\xC7\xB1\xBE\xB1\xEA\xD6\xBE\xCE\xC4\xBC\xFE\xD0\xB4\xCA\xA7\xB0\xDC";
};

}  // namespace brambix
