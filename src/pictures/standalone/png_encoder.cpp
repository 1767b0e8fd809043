// PNG chunks and row filters; the rows are compressed by the zlib stream coder beside it.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "png.h"
#include "zlib_stream.hpp"

// Builds a PNG from rows handed over one at a time and writes it to a C file. The size, the
// palette and the file must be set before png_write_info, which writes the leading chunks and
// sizes the buffers and the compressor. Each png_write_row then filters a row, feeds it to the
// stream and sends out what fills a chunk; the row that brings the count to the height also ends
// the stream, and png_write_end closes the file. A failed write leaves through the caller's error
// handler and not through a return value.
struct png_struct_def {
  std::jmp_buf jump{};
  png_error_ptr on_error = nullptr;
  std::FILE* file = nullptr;
  png_uint_32 width = 0, height = 0;
  int bit_depth = 8, colour_type = 0;
  std::vector<png_color> palette;
  png_info_def info;
  std::size_t row_bytes = 0;
  int bytes_per_pixel = 1;
  bool filtered = false;  // every filter tried on each row, as for true colour
  std::vector<png_byte> previous, candidate, best;
  std::unique_ptr<novalik::ZlibStream> stream;
  std::vector<png_byte> idat;  // compressed bytes not yet in a chunk
  png_uint_32 rows_written = 0;
  bool header_fixed = false;
};

namespace {

// Compressed data goes out in chunks of this many bytes, the last one shorter.
constexpr std::size_t idat_size = 8192;

std::uint32_t crc_table_entry(std::uint32_t n) {
  for (int k = 0; k < 8; ++k) n = (n & 1) != 0 ? 0xedb88320U ^ (n >> 1) : n >> 1;
  return n;
}

// Returns the running value before its final inversion, so one call can carry on from another.
// put_chunk does this for the type and then the data, and inverts once at the end.
std::uint32_t crc(const png_byte* data, std::size_t n, std::uint32_t c = 0xffffffffU) {
  static const auto table = [] {
    std::vector<std::uint32_t> t(256);
    for (std::uint32_t i = 0; i < 256; ++i) t[i] = crc_table_entry(i);
    return t;
  }();
  for (std::size_t i = 0; i < n; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c;
}

void fail(png_structp png) {
  png->on_error(png, "write error");
  std::abort();  // the error handler jumps away; it never returns here
}

void put(png_structp png, const void* data, std::size_t n) {
  // Empty chunks pass a null pointer with a length of 0, which must not reach fwrite.
  if (n != 0 && std::fwrite(data, 1, n, png->file) != n) fail(png);
}

// PNG numbers go high byte first: 8192 becomes 00 00 20 00.
void put_u32(std::vector<png_byte>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<png_byte>(v >> shift));
}

void put_chunk(png_structp png, const char* type, const png_byte* data, std::size_t n) {
  std::vector<png_byte> head;
  put_u32(head, static_cast<std::uint32_t>(n));
  head.insert(head.end(), type, type + 4);
  // The checksum covers the type and the data but not the length, hence the skip of 4 bytes.
  std::uint32_t c = crc(head.data() + 4, 4);
  c = crc(data, n, c);
  std::vector<png_byte> tail;
  put_u32(tail, c ^ 0xffffffffU);
  put(png, head.data(), head.size());
  put(png, data, n);
  put(png, tail.data(), tail.size());
}

// The stream's header names the smallest window that covers a small picture's data.
void narrow_window(png_structp png) {
  // Each row carries one filter byte besides its pixels. No match can reach back further than this
  // total, so a smaller window may be named without touching the compressed data.
  const std::size_t data_size = (png->row_bytes + 1) * png->height;
  unsigned cmf = png->idat[0];
  if (data_size > 16384 || (cmf & 0x0f) != 8 || (cmf & 0xf0) > 0x70) return;
  unsigned cinfo = cmf >> 4;
  std::size_t half = std::size_t{1} << (cinfo + 7);
  if (data_size > half) return;
  // For 4000 bytes and a first byte of 0x58, half the window is 4096, which is enough. One step
  // makes it 2048, which is not, so the loop stops and the byte becomes 0x48.
  do {
    half >>= 1;
    --cinfo;
  } while (cinfo > 0 && data_size <= half);
  cmf = (cmf & 0x0f) | (cinfo << 4);
  unsigned flg = png->idat[1] & 0xe0U;
  // The two header bytes, read as one number, must divide by 31. With 0x48 and level bits 0x80 the
  // remainder is 22, so 9 is added and the second byte is 0x89.
  flg += 0x1f - ((cmf << 8) + flg) % 0x1f;
  png->idat[0] = static_cast<png_byte>(cmf);
  png->idat[1] = static_cast<png_byte>(flg);
}

void put_full_idats(png_structp png, bool all) {
  // The header can be changed only while its two bytes are still in `idat`, so this comes before
  // the first chunk leaves, and happens once.
  if (!png->header_fixed && png->idat.size() >= 2) {
    narrow_window(png);
    png->header_fixed = true;
  }
  std::size_t at = 0;
  while (png->idat.size() - at >= idat_size || (all && at < png->idat.size())) {
    const std::size_t n = std::min(idat_size, png->idat.size() - at);
    put_chunk(png, "IDAT", png->idat.data() + at, n);
    at += n;
  }
  png->idat.erase(png->idat.begin(), png->idat.begin() + static_cast<std::ptrdiff_t>(at));
}

// Reads the byte as signed: 255 counts as 1, and 128 costs the most.
unsigned cost(png_byte v) { return v < 128 ? v : 256U - v; }

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12 the distances are 8, 2 and 6, so the result is 20.
int paeth(int a, int b, int c) {
  const int p = b - c, q = a - c;
  const int pa = std::abs(p), pb = std::abs(q), pc = std::abs(p + q);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Fills `out` (its first byte the filter type) with `row` filtered as `type` says; returns the sum
// of the filtered bytes taken as signed magnitudes, the measure by which the least costly is kept.
std::size_t filter_row(int type, const png_byte* row, const png_byte* above, std::size_t n, int bpp, png_byte* out) {
  out[0] = static_cast<png_byte>(type);
  std::size_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Neighbours are whole pixels apart, and those left of the row's start count as zero.
    const int left = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
    const int up = above[i];
    const int corner = i >= static_cast<std::size_t>(bpp) ? above[i - bpp] : 0;
    int predicted = 0;
    switch (type) {
      case 1:
        predicted = left;
        break;
      case 2:
        predicted = up;
        break;
      case 3:
        predicted = (left + up) / 2;
        break;
      case 4:
        predicted = paeth(left, up, corner);
        break;
      default:
        break;
    }
    // The difference wraps modulo 256, which a reader undoes by adding the same prediction.
    out[i + 1] = static_cast<png_byte>(row[i] - predicted);
    sum += cost(out[i + 1]);
  }
  return sum;
}

}  // namespace

png_structp png_create_write_struct(const char*, void*, png_error_ptr on_error, png_error_ptr) {
  auto* png = new png_struct_def{};
  png->on_error = on_error;
  return png;
}

// The info struct is a member of the write struct, so destroying it only clears the caller's
// pointer.
png_infop png_create_info_struct(png_structp png) { return &png->info; }

void png_destroy_write_struct(png_structp* png, png_infop* info) {
  if (info != nullptr) *info = nullptr;
  delete *png;
  *png = nullptr;
}

std::jmp_buf& png_jmpbuf_of(png_structp png) { return png->jump; }

void png_longjmp(png_structp png, int value) { std::longjmp(png->jump, value); }

void png_init_io(png_structp png, std::FILE* file) { png->file = file; }

void png_set_IHDR(png_structp png, png_infop, png_uint_32 width, png_uint_32 height, int bit_depth, int colour_type,
                  int, int, int) {
  png->width = width;
  png->height = height;
  png->bit_depth = bit_depth;
  png->colour_type = colour_type;
}

void png_set_PLTE(png_structp png, png_infop, const png_color* colours, int count) {
  png->palette.assign(colours, colours + count);
}

void png_write_info(png_structp png, png_infop) {
  static const png_byte signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  put(png, signature, sizeof signature);
  std::vector<png_byte> header;
  put_u32(header, png->width);
  put_u32(header, png->height);
  header.push_back(static_cast<png_byte>(png->bit_depth));
  header.push_back(static_cast<png_byte>(png->colour_type));
  header.insert(header.end(), {0, 0, 0});
  put_chunk(png, "IHDR", header.data(), header.size());
  if (png->colour_type == PNG_COLOR_TYPE_PALETTE) {
    // Sends the colours as one run of bytes, which relies on png_color being three bytes without
    // padding. An indexed picture needs its palette set by now.
    put_chunk(png, "PLTE", &png->palette[0].red, 3 * png->palette.size());
  }
  const int channels = png->colour_type == PNG_COLOR_TYPE_RGB ? 3 : 1;
  const int pixel_bits = channels * png->bit_depth;
  // Rounds up, so 4-bit pixels filter against the byte before. A row of 640 such pixels takes 320
  // bytes.
  png->bytes_per_pixel = (pixel_bits + 7) / 8;
  png->row_bytes = (static_cast<std::size_t>(png->width) * static_cast<std::size_t>(pixel_bits) + 7) / 8;
  // Indexed and packed pixels are left unfiltered; the others get the least costly filter a row.
  png->filtered = png->colour_type != PNG_COLOR_TYPE_PALETTE && png->bit_depth >= 8;
  // The first row has no row above it and is filtered against zeros.
  png->previous.assign(png->row_bytes, 0);
  png->candidate.assign(png->row_bytes + 1, 0);
  png->best.assign(png->row_bytes + 1, 0);
  // A small picture gets the smallest window that still covers it.
  int window_bits = 15;
  const std::size_t data_size = (png->row_bytes + 1) * png->height;
  if (data_size <= 16384) {
    std::size_t half = std::size_t{1} << (window_bits - 1);
    // The spare 262 bytes match min_lookahead, which the matcher keeps out of reach. For 5000
    // bytes the half falls from 16384 to 4096, leaving 13 bits, an 8192-byte window.
    while (data_size + 262 <= half) {
      half >>= 1;
      --window_bits;
    }
  }
  png->stream = std::make_unique<novalik::ZlibStream>(window_bits, png->filtered);
}

void png_write_row(png_structp png, const png_byte* row) {
  const std::size_t n = png->row_bytes;
  if (png->filtered) {
    std::size_t least = filter_row(0, row, png->previous.data(), n, png->bytes_per_pixel, png->best.data());
    for (int type = 1; type <= 4; ++type) {
      const std::size_t sum =
          filter_row(type, row, png->previous.data(), n, png->bytes_per_pixel, png->candidate.data());
      // A tie keeps the lower filter type. Swapping saves a copy, as the losing buffer is
      // overwritten by the next try.
      if (sum < least) {
        least = sum;
        png->best.swap(png->candidate);
      }
    }
  } else {
    png->best[0] = 0;
    std::memcpy(png->best.data() + 1, row, n);
  }
  // Keeps the raw row, not the filtered one, since predictions are made from unfiltered bytes.
  std::memcpy(png->previous.data(), row, n);
  ++png->rows_written;
  png->stream->write(png->best.data(), n + 1, png->rows_written == png->height, png->idat);
  put_full_idats(png, png->rows_written == png->height);
}

void png_write_end(png_structp png, png_infop) {
  // Finds nothing left when all rows were written, as the last one has already emptied `idat`.
  put_full_idats(png, true);
  put_chunk(png, "IEND", nullptr, 0);
}
