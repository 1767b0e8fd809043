// Writing an output file whole or not at all: beside it under a short name, then renamed.
#include "pictures/whole_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace novalik {

namespace {

// Follows symbolic links to the file they name, which may not exist yet; "" after too many.
std::string resolve_links(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return "";
    target.resize(static_cast<std::size_t>(length));
    const auto slash = path.rfind('/');
    path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1).append(target);
  }
  return "";
}

bool fail(std::string* problem, const std::string& why) {
  if (problem != nullptr) *problem = why;
  return false;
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
  const std::string target = resolve_links(path);
  if (target.empty()) return fail(problem, "too many symbolic links");
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return fail(problem, std::strerror(errno));
  if (exists && !S_ISREG(old.st_mode)) return fail(problem, "not a regular file");

  // Written beside the target under a short name and renamed over it, so a failure never
  // leaves half a file and a name of any allowed length has room.
  const auto slash = target.rfind('/');
  std::string temp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".novalik-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return fail(problem, std::strerror(errno));
  // The permission bits only: a new file that is set-user-id, set-group-id or sticky would
  // be a privilege the old one gave to its old contents, not to ours.
  mode_t mode = old.st_mode & 0777;
  if (!exists) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  std::FILE* file = fchmod(fd, mode) == 0 ? fdopen(fd, "wb") : nullptr;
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
  if (ok && std::rename(temp.c_str(), target.c_str()) == 0) return true;
  if (ok) error = errno;
  std::remove(temp.c_str());
  return fail(problem, std::strerror(error));
}

}  // namespace novalik
