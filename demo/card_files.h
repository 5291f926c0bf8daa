// The card program's files of the installation: "ferranquisttip.txt" and the
// word-list files of its default folder "Ferranquist词库".
#pragma once

#include <string>
#include <vector>

#include "demo/books.h"

namespace demo {

bool write_card_files(const std::string& folder, const std::vector<ChosenBook>& books, std::string& error);

}  // namespace demo
