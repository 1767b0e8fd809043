// A zlib stream compressed as the system's zlib does at its default level (memory level 8),
// fed as the PNG writer feeds it, so the same rows give the same bytes in every build.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace novalik {

class ZlibStream {
 public:
  // `filtered`: the input is filtered rows, which favour short matches less.
  ZlibStream(int window_bits, bool filtered);
  ~ZlibStream();
  ZlibStream(const ZlibStream&) = delete;
  ZlibStream& operator=(const ZlibStream&) = delete;
  // Compresses `n` more bytes, appending output to `out`; `finish` ends the stream.
  void write(const unsigned char* data, std::size_t n, bool finish, std::vector<unsigned char>& out);

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace novalik
