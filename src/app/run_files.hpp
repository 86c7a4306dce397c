#pragma once
// The files a run reads and writes besides the assets and the store: the input script, the
// screenshot and the dump. They are checked before the first frame, so that a typo in a path
// does not cost a whole run; a failure at the final write (a full disk) is still reported.
#include <string>

#include "app/options.hpp"

namespace app {

// "" when the input script can be read and the outputs can be written, else the one line
// "FILE: what" for the first one that cannot. Leaves nothing behind: no file is changed.
std::string check_run_files(const Options& options);

// "" when path can be opened for reading as a file, else why not.
std::string why_unreadable(const std::string& path);
// "" when path can be written, else why not. An existing file is opened without truncating
// it; a new one is created and removed again.
std::string why_unwritable(const std::string& path);

// Writes text to path; "" on success, else why it failed (a full disk shows at the flush).
std::string write_text_file(const std::string& path, const std::string& text);

}  // namespace app
