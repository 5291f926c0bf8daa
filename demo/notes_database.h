// The installation's empty notes database "usernote.mdb".
#pragma once

#include <string>

namespace demo {

bool write_notes_database(const std::string& folder, std::string& error);

}  // namespace demo
