// Writing an output file whole or not at all: beside it under a short name, then renamed.
#include "pictures/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace novalik {

namespace {

bool fail(std::string* problem, const std::string& why) {
  if (problem != nullptr) *problem = why;
  return false;
}

// A new file in `directory` under a name no file has, opened for writing with the
// mode a new file gets (0666 less the umask): the system applies the umask, so it holds also
// where the C library cannot read it.
int create_beside(const std::string& directory, std::string& name) {
  constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uint64_t state = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                        (static_cast<std::uint64_t>(getpid()) << 32);
  for (int attempt = 0; attempt < 100; ++attempt) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    name = directory + ".novalik-";
    for (std::uint64_t bits = state >> 16, i = 0; i < 6; ++i, bits /= 36) name += letters[bits % 36];
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool write_stream(std::FILE* file, const std::function<bool(std::FILE*)>& write) {
  const bool ok = write(file);
  return std::fflush(file) == 0 && ok;
}

}  // namespace

bool write_whole_file(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string* problem) {
  if (path == "-") {
    if (!write_stream(stdout, write)) return fail(problem, std::strerror(errno));
    return true;
  }
  // A symbolic link is replaced itself, never followed: one planted in a shared directory
  // then cannot aim the write at a file of someone else's. Its place gets a new file.
  struct stat old {};
  const bool found = lstat(path.c_str(), &old) == 0;
  if (!found && errno != ENOENT) return fail(problem, std::strerror(errno));
  const bool exists = found && !S_ISLNK(old.st_mode);
  if (exists && !S_ISREG(old.st_mode)) return fail(problem, "not a regular file");

  // Written beside the file under a short name and renamed over it, so a failure never
  // leaves half a file and a name of any allowed length has room.
  const auto slash = path.rfind('/');
  std::string temp;
  const int fd = create_beside(slash == std::string::npos ? std::string() : path.substr(0, slash + 1), temp);
  if (fd < 0) return fail(problem, std::strerror(errno));
  // A replaced file keeps its permission bits only: a new file that is set-user-id,
  // set-group-id or sticky would be a privilege the old one gave to its old contents, not to ours.
  std::FILE* file = !exists || fchmod(fd, old.st_mode & 0777) == 0 ? fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    std::remove(temp.c_str());
    return fail(problem, std::strerror(error));
  }
  bool ok = write_stream(file, write);
  int error = errno;
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  if (ok) error = errno;
  std::remove(temp.c_str());
  return fail(problem, std::strerror(error));
}

}  // namespace novalik
