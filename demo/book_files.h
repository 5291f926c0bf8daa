// The chosen word books written into "bdclib" through the learning-data
// library's book writer: "<id>.lib", the index "<id>" and, for a book by units,
// the unit file "<id>.dir".
#pragma once

#include <string>
#include <vector>

#include "demo/books.h"

namespace demo {

// The longest explanation a book record keeps: what the card reader shows.
inline constexpr std::size_t kBookExplanationBytes = 190;

bool write_book_files(const std::string& books_folder, const std::vector<ChosenBook>& books, std::string& error);

}  // namespace demo
