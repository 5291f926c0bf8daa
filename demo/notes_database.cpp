/*
 * Leaves creating the empty database, and reporting its errors, to the usernote code.
 */
#include "demo/notes_database.h"

#include "programs/common/usernote.h"

namespace demo {

bool write_notes_database(const std::string& folder, std::string& error) {
    return usernote::CreateEmptyDatabase(folder + "/" + std::string(usernote::kDatabaseFile), error);
}

}  // namespace demo
