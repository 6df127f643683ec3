/*
 * Swaps $TMPDIR in the constructor and puts it back in the destructor; a variable that was unset
 * is unset again, not left empty.
 */
#include "support/TemporaryFolderOverride.h"

#include <cstdlib>

namespace tovrel {

CTemporaryFolderOverride::CTemporaryFolderOverride(const std::string& folder) : folder_(folder) {
    if (const char* current = std::getenv("TMPDIR")) saved_ = current;
    setenv("TMPDIR", folder.c_str(), 1);
}

CTemporaryFolderOverride::~CTemporaryFolderOverride() {
    if (saved_) {
        setenv("TMPDIR", saved_->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

}  // namespace tovrel
