// The part of the PNG library's interface that the PNG writer uses, for toolchains that have no
// PNG library (the browser build's). It writes the same chunks, row filters and compressed stream.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>

#define PNG_LIBPNG_VER_STRING "1.6.39"

using png_byte = unsigned char;
using png_uint_32 = std::uint32_t;
using png_const_charp = const char*;
struct png_color {
  png_byte red, green, blue;
};
struct png_struct_def;
struct png_info_def {};
using png_structp = png_struct_def*;
using png_infop = png_info_def*;
using png_error_ptr = void (*)(png_structp, png_const_charp);

constexpr int PNG_COLOR_TYPE_PALETTE = 3;
constexpr int PNG_COLOR_TYPE_RGB = 2;
constexpr int PNG_INTERLACE_NONE = 0;
constexpr int PNG_COMPRESSION_TYPE_DEFAULT = 0;
constexpr int PNG_FILTER_TYPE_DEFAULT = 0;

png_structp png_create_write_struct(const char* version, void* error_data, png_error_ptr on_error,
                                    png_error_ptr on_warning);
png_infop png_create_info_struct(png_structp png);
void png_destroy_write_struct(png_structp* png, png_infop* info);
std::jmp_buf& png_jmpbuf_of(png_structp png);
#define png_jmpbuf(png) png_jmpbuf_of(png)
[[noreturn]] void png_longjmp(png_structp png, int value);
void png_init_io(png_structp png, std::FILE* file);
void png_set_IHDR(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height, int bit_depth,
                  int colour_type, int interlace, int compression, int filter);
void png_set_PLTE(png_structp png, png_infop info, const png_color* colours, int count);
void png_write_info(png_structp png, png_infop info);
void png_write_row(png_structp png, const png_byte* row);
void png_write_end(png_structp png, png_infop info);
