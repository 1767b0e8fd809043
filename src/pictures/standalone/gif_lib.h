// The part of the GIF library's interface that the GIF writer uses, for toolchains that have no
// GIF library (the browser build's). It writes the same bytes: the same header, blocks and LZW
// codes, code widths and sub-block lengths.
#pragma once

#include <cstdint>

using GifByteType = unsigned char;
using GifPixelType = unsigned char;
using GifWord = int;

constexpr int GIF_OK = 1;
constexpr int GIF_ERROR = 0;
constexpr int NO_TRANSPARENT_COLOR = -1;
constexpr int DISPOSE_DO_NOT = 1;
constexpr int APPLICATION_EXT_FUNC_CODE = 0xff;
constexpr int GRAPHICS_EXT_FUNC_CODE = 0xf9;

struct GifColorType {
  GifByteType Red, Green, Blue;
};

struct ColorMapObject {
  int ColorCount;
  int BitsPerPixel;
  GifColorType Colors[256];
};

struct GraphicsControlBlock {
  int DisposalMode;
  bool UserInputFlag;
  int DelayTime;
  int TransparentColor;
};

struct GifFileType;
using OutputFunc = int (*)(GifFileType*, const GifByteType*, int);

struct GifEncoder;
struct GifFileType {
  void* UserData;
  GifEncoder* encoder;
};

GifFileType* EGifOpen(void* user, OutputFunc write, int* error);
void EGifSetGifVersion(GifFileType* gif, bool gif89);
ColorMapObject* GifMakeMapObject(int count, const GifColorType* colours);
void GifFreeMapObject(ColorMapObject* map);
int EGifPutScreenDesc(GifFileType* gif, int width, int height, int colour_resolution, int background,
                      const ColorMapObject* map);
int EGifPutExtensionLeader(GifFileType* gif, int code);
int EGifPutExtensionBlock(GifFileType* gif, int length, const void* data);
int EGifPutExtensionTrailer(GifFileType* gif);
int EGifPutExtension(GifFileType* gif, int code, int length, const void* data);
std::size_t EGifGCBToExtension(const GraphicsControlBlock* control, GifByteType* extension);
int EGifPutImageDesc(GifFileType* gif, int left, int top, int width, int height, bool interlace,
                     const ColorMapObject* map);
int EGifPutLine(GifFileType* gif, GifPixelType* line, int length);
int EGifCloseFile(GifFileType* gif, int* error);
