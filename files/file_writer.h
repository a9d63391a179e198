// The one way the program writes a file, with the care of a good Unix tool:
// whatever the name points at keeps being what it was.
//
//  - A new name, or a regular file with one name, is replaced whole or not at
//    all: the bytes go to a temporary file in the same folder, reach the disk
//    and then take the name. The file keeps its permission bits, and its
//    owner and group where the process may set them (when it may not, the
//    set-user-id and set-group-id bits are dropped, as a copy would).
//  - A file with no write permission at all (0444) is refused, even to root:
//    it was made read-only on purpose, and the user says otherwise by
//    chmod, not by writing over it. One the process may not write (owned by
//    somebody else, 0644) is refused with the system's reason, as a shell's
//    redirection would be.
//  - A regular file with more than one name (hard links) is written in
//    place, so that every name keeps showing it; so is a file whose folder
//    takes no new file (read-only, or not the user's) while the file itself
//    may be written, and a file that is a mount point (bound into a
//    container), which no rename can replace. Space for the new bytes is reserved before the first
//    old byte is overwritten; only a failure after that leaves the file incomplete, and the message
//    then says so.
//  - A symbolic link is followed to the file it points at, which is replaced
//    (or created); the link stays a link.
//  - Anything else (a device, a FIFO, a socket, a terminal) is opened and
//    written in place, never replaced. /dev/stdout, /dev/stderr, /dev/fd/N
//    and /proc/self/fd/N name the process's own descriptor N, which is
//    written where it stands (appending if it was opened to append).
//  - SIGTERM, SIGINT and SIGHUP during a write remove the temporary file
//    (see temporary_file.h), and so does every failure.
//
// Extended attributes and access control lists of a replaced file are not
// carried over to its replacement.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fotovuelo::files {

struct WriteOptions {
  // Called when the bytes are in the temporary file, on disk, just before it
  // takes the target's name: the moment a signal would leave the most behind.
  // Tests stop the writer there.
  std::function<void()> before_rename;
};

// Writes `bytes` to `path` as above. Returns nothing on success, else an
// English message that names the path (quoted, cut after 80 characters) and
// the system's reason: "cannot write 'PATH': REASON".
std::optional<std::string> WriteFile(const std::string& path, std::string_view bytes,
                                     const WriteOptions& options = {});

// True when `output` names, through any links, the same regular file as
// `input` (the same device and inode), so that writing it would destroy what
// is read. A terminal or a pipe that is read and written is not such a file.
// False when either does not exist.
bool SameFile(const std::string& output, const std::string& input);

}  // namespace fotovuelo::files
