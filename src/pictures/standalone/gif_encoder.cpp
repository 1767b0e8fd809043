// GIF blocks and LZW codes, written through the caller's output function.
#include <cstring>
#include <vector>

#include "gif_lib.h"

// Codes pictures as GIF data and hands the bytes to the caller's write function. Calls follow the
// order of the file: EGifOpen, the version, the screen descriptor, then for each image its
// extensions, its descriptor and its lines, with EGifCloseFile last. EGifPutLine turns pixels into
// LZW codes, put_code packs codes into bytes, and put_byte_in_block gathers bytes into sub-blocks.
// All of them share the one GifEncoder behind the handle, so a string of pixels can run on from
// one line to the next. The first failed write sets `failed`, after which nothing more is written.
struct GifEncoder {
  OutputFunc write;
  bool gif89 = false;
  int screen_bits = 8;
  bool failed = false;
  // The image being coded.
  long pixels_left = 0;
  int bits = 0;  // the least code size
  int clear_code = 0, eof_code = 0, running_code = 0, running_bits = 0, max_code = 0;
  int current = -1;  // the string coded so far, or -1 before the first pixel
  unsigned long shift_word = 0;
  int shift_bits = 0;
  std::vector<std::int16_t> table;  // (code << 8 | pixel) -> the code of that string, or -1
  GifByteType block[256]{};         // block[0] is its length
};

namespace {

constexpr int max_code_value = 4095;
// Marks `current` as holding no string yet. It lies above 4095, the largest 12-bit code, so no
// real code can equal it.
constexpr int first_string = 4097;

// A short count from the write function is a failure, and it sticks. Callers may therefore ignore
// the result of one put and test `failed` at the end.
bool put(GifFileType* gif, const void* data, int length) {
  GifEncoder& e = *gif->encoder;
  if (!e.failed && e.write(gif, static_cast<const GifByteType*>(data), length) != length) e.failed = true;
  return !e.failed;
}

bool put_word(GifFileType* gif, int word) {
  const GifByteType b[2] = {static_cast<GifByteType>(word & 0xff), static_cast<GifByteType>((word >> 8) & 0xff)};
  return put(gif, b, 2);
}

void put_byte_in_block(GifFileType* gif, int byte) {
  GifEncoder& e = *gif->encoder;
  // A full block leaves only when another byte arrives, so the count in block[0] stays within one
  // byte. Data that ends at exactly 255 bytes is left for flush_blocks.
  if (e.block[0] == 255) {
    put(gif, e.block, 256);
    e.block[0] = 0;
  }
  e.block[++e.block[0]] = static_cast<GifByteType>(byte);
}

void flush_blocks(GifFileType* gif) {
  GifEncoder& e = *gif->encoder;
  if (e.block[0] != 0) put(gif, e.block, e.block[0] + 1);
  e.block[0] = 0;
  // block[0] is zero by now, and that single byte is the empty sub-block that ends the image data.
  put(gif, e.block, 1);
}

// Packs codes from the low bit up. With 5-bit codes, 16 and then 1 make 16 | 1 << 5 = 48 in 10
// bits: byte 0x30 goes out and 2 bits wait for the next code.
void put_code(GifFileType* gif, int code) {
  GifEncoder& e = *gif->encoder;
  e.shift_word |= static_cast<unsigned long>(code) << e.shift_bits;
  e.shift_bits += e.running_bits;
  while (e.shift_bits >= 8) {
    put_byte_in_block(gif, static_cast<int>(e.shift_word & 0xff));
    e.shift_word >>= 8;
    e.shift_bits -= 8;
  }
  // A code that no longer fits widens the codes after it.
  if (e.running_code >= e.max_code && code <= max_code_value) e.max_code = 1 << ++e.running_bits;
}

void flush_codes(GifFileType* gif) {
  GifEncoder& e = *gif->encoder;
  while (e.shift_bits > 0) {
    put_byte_in_block(gif, static_cast<int>(e.shift_word & 0xff));
    e.shift_word >>= 8;
    e.shift_bits -= 8;
  }
  // The last partial byte takes the count below zero, so it is reset here.
  e.shift_bits = 0;
  e.shift_word = 0;
  flush_blocks(gif);
}

// Strings get codes from just past the end code. With 4-bit pixels the clear code is 16, the end
// code 17, the first string 18, and codes start 5 bits wide. The table has a slot for each of 4096
// codes followed by each of 256 pixels.
void restart_table(GifEncoder& e) {
  e.running_code = e.eof_code + 1;
  e.running_bits = e.bits + 1;
  e.max_code = 1 << e.running_bits;
  e.table.assign(std::size_t{1} << 20, -1);
}

}  // namespace

GifFileType* EGifOpen(void* user, OutputFunc write, int* error) {
  auto* gif = new GifFileType{user, new GifEncoder{}};
  gif->encoder->write = write;
  if (error != nullptr) *error = 0;
  return gif;
}

void EGifSetGifVersion(GifFileType* gif, bool gif89) { gif->encoder->gif89 = gif89; }

ColorMapObject* GifMakeMapObject(int count, const GifColorType* colours) {
  // The file stores only the power of two, so other counts have no way to be written. 16 colours
  // give BitsPerPixel 4.
  if (count < 2 || count > 256 || (count & (count - 1)) != 0) return nullptr;
  auto* map = new ColorMapObject{};
  map->ColorCount = count;
  while ((1 << map->BitsPerPixel) < count) ++map->BitsPerPixel;
  std::memcpy(map->Colors, colours, sizeof(GifColorType) * static_cast<std::size_t>(count));
  return map;
}

void GifFreeMapObject(ColorMapObject* map) { delete map; }

int EGifPutScreenDesc(GifFileType* gif, int width, int height, int colour_resolution, int background,
                      const ColorMapObject* map) {
  GifEncoder& e = *gif->encoder;
  put(gif, e.gif89 ? "GIF89a" : "GIF87a", 6);
  put_word(gif, width);
  put_word(gif, height);
  const GifByteType fields[3] = {
      static_cast<GifByteType>((map != nullptr ? 0x80 : 0) | (((colour_resolution - 1) & 7) << 4) |
                               (map != nullptr ? map->BitsPerPixel - 1 : 0)),
      static_cast<GifByteType>(background), 0};
  put(gif, fields, 3);
  if (map != nullptr) {
    e.screen_bits = map->BitsPerPixel;
    for (int i = 0; i < map->ColorCount; ++i) put(gif, &map->Colors[i], 3);
  }
  return e.failed ? GIF_ERROR : GIF_OK;
}

int EGifPutExtensionLeader(GifFileType* gif, int code) {
  const GifByteType b[2] = {'!', static_cast<GifByteType>(code)};
  return put(gif, b, 2) ? GIF_OK : GIF_ERROR;
}

// The length goes out as one byte, so it must be at most 255, and a length of 0 would read as the
// end of the extension.
int EGifPutExtensionBlock(GifFileType* gif, int length, const void* data) {
  const auto n = static_cast<GifByteType>(length);
  return put(gif, &n, 1) && put(gif, data, length) ? GIF_OK : GIF_ERROR;
}

int EGifPutExtensionTrailer(GifFileType* gif) {
  const GifByteType end = 0;
  return put(gif, &end, 1) ? GIF_OK : GIF_ERROR;
}

int EGifPutExtension(GifFileType* gif, int code, int length, const void* data) {
  const GifByteType head[3] = {'!', static_cast<GifByteType>(code), static_cast<GifByteType>(length)};
  const GifByteType end = 0;
  return put(gif, head, 3) && put(gif, data, length) && put(gif, &end, 1) ? GIF_OK : GIF_ERROR;
}

std::size_t EGifGCBToExtension(const GraphicsControlBlock* control, GifByteType* extension) {
  extension[0] = static_cast<GifByteType>(((control->DisposalMode & 7) << 2) | (control->UserInputFlag ? 2 : 0) |
                                          (control->TransparentColor != NO_TRANSPARENT_COLOR ? 1 : 0));
  // The delay is stored low byte first: 300 hundredths become 0x2c, 0x01.
  extension[1] = static_cast<GifByteType>(control->DelayTime & 0xff);
  extension[2] = static_cast<GifByteType>((control->DelayTime >> 8) & 0xff);
  extension[3] = static_cast<GifByteType>(control->TransparentColor);
  return 4;
}

int EGifPutImageDesc(GifFileType* gif, int left, int top, int width, int height, bool interlace,
                     const ColorMapObject* map) {
  GifEncoder& e = *gif->encoder;
  const GifByteType comma = ',';
  put(gif, &comma, 1);
  put_word(gif, left);
  put_word(gif, top);
  put_word(gif, width);
  put_word(gif, height);
  const auto fields = static_cast<GifByteType>((map != nullptr ? 0x80 : 0) | (interlace ? 0x40 : 0) |
                                               (map != nullptr ? map->BitsPerPixel - 1 : 0));
  put(gif, &fields, 1);
  if (map != nullptr) {
    for (int i = 0; i < map->ColorCount; ++i) put(gif, &map->Colors[i], 3);
  }
  const int image_bits = map != nullptr ? map->BitsPerPixel : e.screen_bits;
  // GIF's smallest code size is 2, even for a two-colour map.
  e.bits = image_bits < 2 ? 2 : image_bits;
  const auto least = static_cast<GifByteType>(e.bits);
  put(gif, &least, 1);
  e.pixels_left = static_cast<long>(width) * height;
  e.clear_code = 1 << e.bits;
  e.eof_code = e.clear_code + 1;
  e.current = first_string;
  e.shift_bits = 0;
  e.shift_word = 0;
  e.block[0] = 0;
  // The table must be reset before the clear code is sent, since put_code takes its width from
  // running_bits.
  restart_table(e);
  put_code(gif, e.clear_code);
  return e.failed ? GIF_ERROR : GIF_OK;
}

// Grows the current string while the table knows it, and otherwise sends its code and records the
// longer string. With 4-bit pixels, an image of four pixels of colour 1 gives 16, 1, 18, 1, 17:
// code 18 was made for the pair 1, 1 on the way.
int EGifPutLine(GifFileType* gif, GifPixelType* line, int length) {
  GifEncoder& e = *gif->encoder;
  // A line longer than what is left of the image is refused before anything is coded.
  if (length <= 0 || length > e.pixels_left) return GIF_ERROR;
  e.pixels_left -= length;
  const int mask = (1 << e.bits) - 1;
  int i = 0;
  int current = e.current == first_string ? (line[i++] & mask) : e.current;
  while (i < length) {
    const int pixel = line[i++] & mask;
    const std::size_t key = (static_cast<std::size_t>(current) << 8) + static_cast<std::size_t>(pixel);
    if (e.table[key] >= 0) {
      current = e.table[key];
      continue;
    }
    put_code(gif, current);
    current = pixel;
    // The clear code still goes out at the old width, and only then do the widths start over.
    // Restarting at 4095 keeps codes within 12 bits.
    if (e.running_code >= max_code_value) {
      put_code(gif, e.clear_code);
      restart_table(e);
    } else {
      e.table[key] = static_cast<std::int16_t>(e.running_code++);
    }
  }
  e.current = current;
  // The last string is still unsent when the pixels run out. It goes first, then the end code,
  // then the leftover bits.
  if (e.pixels_left == 0) {
    put_code(gif, current);
    put_code(gif, e.eof_code);
    flush_codes(gif);
  }
  return e.failed ? GIF_ERROR : GIF_OK;
}

// Frees the handle and its encoder even when writing failed, so the handle is dead afterwards. The
// result also reports failures of earlier writes.
int EGifCloseFile(GifFileType* gif, int* error) {
  const GifByteType end = ';';
  const bool ok = put(gif, &end, 1);
  if (error != nullptr) *error = ok ? 0 : 1;
  delete gif->encoder;
  delete gif;
  return ok ? GIF_OK : GIF_ERROR;
}
