// Writing an output file whole or not at all, as the program's pictures are written.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace novalik {

// Writes `path` with `write`, whole or not at all: a regular file is replaced (keeping its
// permission bits, never a set-id or sticky bit; a hard link to it is split), a new one made,
// a symbolic link replaced by a new file (what it names left alone), "-" is standard output, and anything
// else (a directory, a FIFO, a device) is refused. `write` puts the contents into the stream
// it is given and says whether that went well. Returns false with the reason in `problem`,
// the old file then left as it was.
bool write_whole_file(const std::string& path, const std::function<bool(std::FILE*)>& write,
                      std::string* problem = nullptr);

}  // namespace novalik
