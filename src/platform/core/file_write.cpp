/*
 * Puts a whole byte string on disk and reports the outcome as a Status whose text starts with the
 * path. What stat says about the target picks the route: a folder is refused, another special
 * target is written directly, and the rest goes through a temporary sibling. Both routes share one
 * write loop, and errno is saved before cleanup calls can overwrite it.
 */
#include "platform/core/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace sd {

namespace {

// Writes all of `bytes` to fd; false with errno set.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // May accept fewer bytes than asked: if 4 of 10 go out, the next round sends 6 from offset 4.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

Status Fail(const std::string& path, const std::string& what, int err) {
  return {path + ": " + what + " (" + std::strerror(err) + ")"};
}

}  // namespace

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) return {path + ": is a folder, not a file"};
    // A FIFO nobody reads would hold the game here: without a reader it is an error.
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return Fail(path, "cannot be opened for writing", errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool written = WriteAll(fd, bytes);
    const int err = errno;
    // After a failed write, that earlier error is the one reported, not close's.
    if (::close(fd) != 0 && written) return Fail(path, "cannot be written", errno);
    if (!written) return Fail(path, "cannot be written", err);
    return {};
  }
  const std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, "cannot be written", errno);
  // Synced before the rename, so the new name cannot reach the disk ahead of its contents.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(path, "cannot be written", err);
  }
  if (::close(fd) != 0 || ::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return Fail(path, "cannot be replaced", err);
  }
  // The rename itself is durable only once the folder is synced.
  std::string dir = std::filesystem::path(path).parent_path().string();
  // A bare name like "a.json" has an empty parent, meaning the current folder.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

}  // namespace sd
