#pragma once
// Writing a whole file so that a crash, a full disk or an odd path never leaves half of it.
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace sd {

// Replaces `path` with `bytes`: written to path + ".tmp", synced, renamed over the file and
// the folder synced, so a reader sees the old file or the new one. A path that names a
// device or a pipe is written in place (a rename would replace the device itself); a
// folder is an error. Every failure, a full disk included, is reported as "path: why".
Status WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace sd
