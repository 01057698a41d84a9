// SPDX-License-Identifier: MIT
// Picture decoders. Each decoder reads one file format and hands out any frame of the picture
// converted into a caller-given pixel layout, or one channel of it as bytes. The sprite loader
// picks one with CreateImageFile, loads it, reads the size fields, converts every frame into the
// sprite's pixels, and destroys it.
//
// Robustness: every read from the file's bytes is bounds-checked; bytes missing from a short file
// read as 0 (wrong pixels, never an out-of-range read). A picture that cannot be a sprite (width or
// height 0 or above 32767, height x frames above 32767) is refused: the load answers non-zero and
// every size field is left 0, so a caller sees an empty picture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "shell/files.h"

// Largest width, height and stacked height (height x frames) a picture may have.
inline constexpr int IMAGE_MAX_SIDE = 32767;

class ImageFile {
 public:
  ImageFile() = default;
  ImageFile(const ImageFile&) = delete;
  ImageFile& operator=(const ImageFile&) = delete;

  // Size fields, valid after a successful load. A negative height means the file's rows run
  // bottom to top; callers take absolute values.
  int width = 0;         // pixels per row
  int height = 0;        // rows per frame
  int bitsPerPixel = 0;  // 8, 16, 24 or 32; 32 means the picture has an alpha channel
  int frames = 0;        // frames stacked in the picture; 1 for single pictures
  int frameSpan = 0;     // time range the frames are spread over; 0 for single pictures

  // The base answers -1 ("not supported") to every operation but Dither.
  virtual ~ImageFile();  // slot 0: frees everything the decoder holds
  // slot 1: reads the whole file and loads it from memory. 0 on success.
  virtual int LoadFile(const char* name);
  // slot 2: takes ownership of the file's bytes (count of them). 0 on success.
  virtual int LoadFromMemory(FileBlock bytes, size_t count);
  virtual int Save(const char* name);  // slot 3: not built for any format
  virtual int Close();                 // slot 4: frees held bytes and decoded pixels
  virtual int Reserved();              // slot 5: always -1
  // slot 6: writes one channel of the frame at `time` into dst: each destination pixel is
  // dstBytesPerPixel bytes (little-endian), rows dstPitch bytes apart; the channel is narrowed
  // to `bits` and placed at `shift`, other bits of each pixel are kept. dst must hold
  // dstHeight rows of dstWidth pixels. 0 when done (also when the depth has no such channel).
  virtual int ExtractChannel(void* dst, int time, int dstBytesPerPixel, int dstPitch, int bits,
                             int shift, int dstWidth, int dstHeight);
  // slot 7: converts the frame at `time` into dst (layout as for ExtractChannel), placing red,
  // green, blue and alpha at the given bit counts and shifts; a channel with 0 bits is left
  // alone. Equal sizes convert 1:1; a destination smaller by whole factors gets block averages.
  virtual int ConvertPixels(void* dst, int time, int dstBytesPerPixel, int dstPitch, int redBits,
                            int greenBits, int blueBits, int alphaBits, int redShift,
                            int greenShift, int blueShift, int alphaShift, int dstWidth,
                            int dstHeight);
  virtual void Dither(int redBits, int greenBits, int blueBits);  // slot 8: not built; no-op

 protected:
  // Clears every size field (a refused or closed picture).
  void ClearFields();
  // Reads the whole file and hands it to LoadFromMemory; 1 when it cannot be read.
  int LoadFileBytes(const char* name);
};

// A decoder for the file name, chosen by the first of ".tga", ".avi", ".bmp", ".jpg", ".rdr",
// ".tva" that occurs anywhere in the lower-cased name; null for none. Only TGA, JPEG and TVA
// pictures are decoded: ".avi", ".bmp" and ".rdr" get the base decoder, which loads nothing, so
// such a sprite stays empty. A name of 1024 characters or more is refused (null) rather than cut
// short, since a shortened name could name another file.
std::unique_ptr<ImageFile> CreateImageFile(const char* name);
