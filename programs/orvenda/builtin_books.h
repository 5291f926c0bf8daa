// The chooser's built-in table of book classes and titles (UTF-8), which the
// chooser can show instead of the catalogue; the strip itself reads the
// installed catalogue. Class row n of the list is entry n - 1 here.
#pragma once

#include <span>

namespace BuiltinBooks {

struct BookClass {
    const char* name;
    std::span<const char* const> books;
};

std::span<const BookClass> Classes();

}  // namespace BuiltinBooks
