// Temporary files a signal must not leave behind: a writer names each one
// here while it exists, and the handlers of the terminating signals remove
// them before the program ends. Only kill -9 (or a crash) can still leave
// one; its name then ends in kTemporaryMarker and six random characters.
#pragma once

#include <string_view>

namespace mzrw::platform {

// Part of every temporary name: ".NAME.mzrw-tmp-XXXXXX" beside NAME.
inline constexpr std::string_view kTemporaryMarker = ".mzrw-tmp-";

// Remembers `path` for removal by a signal. Returns the slot to forget it
// by, or -1 when every slot is taken or the path is too long (the file is
// still written; only a signal would then leave it behind).
int rememberTemporaryFile(std::string_view path);
// Forgets a slot; -1 is ignored.
void forgetTemporaryFile(int slot);

// Unlinks every remembered file. Async-signal-safe.
void removeTemporaryFiles();

// SIGTERM, SIGHUP, SIGQUIT and SIGINT remove the temporary files, then end
// the program as the signal would have. SIGXFSZ is ignored, so a file-size
// limit makes the write fail with its reason instead of killing the program.
// A front end that handles SIGINT itself installs its handler afterwards
// and calls endBySignal() for an interrupt it does not survive.
void installTemporaryFileCleanup();

// Removes the temporary files and ends the program by `signal` with its
// default action. Async-signal-safe.
[[noreturn]] void endBySignal(int signal);

}  // namespace mzrw::platform
