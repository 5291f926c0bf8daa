// The installation's texts: HTML help pages under "help/kalvo7/htmlsrc" (where
// the help opener looks for "kalvo7.chm::htmlsrc/<page>"), the usage-tips files,
// the news list of the Windows folder, the blank detail page "NULL.htm" and the
// notice of the data's licence.
#pragma once

#include <string>
#include <vector>

namespace demo {

inline constexpr const char* kHelpFolder = "help/kalvo7/htmlsrc";
inline constexpr const char* kNoticeFile = "LICENSE-ECDICT.txt";

struct DocumentCounts {
    int help_pages = 0;
    int tips_files = 0;
};

std::vector<std::string> help_page_names();
// A help page of the installation holding one paragraph (GBK).
std::string help_page_text(const char* text);

// `ecdict_licence`: the data package's own licence file, added to the notice ("" when none);
// `wordnet_licence`: WordNet's notice, added after it when the example sentences
// and related words come from WordNet ("" when not).
bool write_documents(const std::string& folder, const std::string& ecdict_licence, DocumentCounts& counts,
                     std::string& error, const std::string& wordnet_licence = "");

// The LICENSE file of the package whose "assets/ecdict.csv" is given ("" when missing).
std::string read_ecdict_licence(const std::string& csv_path);

}  // namespace demo
