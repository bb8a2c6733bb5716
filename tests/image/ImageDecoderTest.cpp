/*
 * Feeds the decoder pictures encoded on the spot, whole, cut short or with a forged header, and
 * checks either the pixels or the reason for refusal. A result carries an optional image and an
 * error text; refusals are matched on part of that text, so a picture turned down for the wrong
 * reason fails the test. Limits are passed per call, which lets small pictures probe them.
 */
#include "engine/image/ImageDecoder.h"
#include "tests/image/TestPictures.h"

#include <gtest/gtest.h>

#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>
#include <jpeglib.h>

namespace {

using engine::decodeImage;
using engine::ImageLimits;

// Points into the string, which must outlive the use of the pointer.
const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

// A PNG whose header claims a huge size: it must be refused before any pixel memory is taken.
std::string pngClaiming(std::uint32_t w, std::uint32_t h) {
  // Starts from a valid picture and overwrites only the two size fields; the header's checksum is
  // not recomputed.
  std::string s = testing_pictures::png(2, 2);
  auto put = [&](size_t at, std::uint32_t v) {
    // PNG stores numbers with the highest byte first: 100000 is 0x000186A0 and is written as 00 01
    // 86 A0.
    for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  };
  put(16, w); // IHDR data starts after signature (8), length (4), type (4)
  put(20, h);
  return s;
}

// A progressive JPEG in libjpeg's standard scan script: ten scans for a colour picture.
std::string progressiveJpeg(int w, int h) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error handler must be in place before the compressor is created, as creation itself may
  // report errors.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates its own and may replace it as it grows, so out and size
  // are final only after jpeg_finish_compress.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  // The defaults are derived from the input colour space, so that is set first; the progressive
  // script in turn builds on the defaults.
  jpeg_set_defaults(&info);
  jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  auto px = testing_pictures::gradient(w, h);
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = px.data() + static_cast<size_t>(info.next_scanline) * static_cast<size_t>(w) * 4;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Copied before the buffer, which belongs to the caller, is freed.
  std::string s(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return s;
}

TEST(ImageDecoder, AProgressiveJpegIsRefusedPastTheScanLimit) {
  const std::string data = progressiveJpeg(40, 24);
  // The picture has exactly ten scans, so a limit of ten still accepts it and nine is the first to
  // refuse.
  for (const auto& [scans, accepted] : {std::pair{10, true}, std::pair{9, false}}) {
    SCOPED_TRACE(scans);
    ImageLimits limits;
    limits.maxJpegScans = scans;
    auto r = decodeImage(bytes(data), data.size(), limits);
    EXPECT_EQ(static_cast<bool>(r.image), accepted) << r.error;
    if (!accepted) {
      EXPECT_NE(r.error.find("more than 9 scans"), std::string::npos) << r.error;
    }
  }
  EXPECT_TRUE(decodeImage(bytes(data), data.size()).image); // the default allows every ordinary picture
}

TEST(ImageDecoder, DecodesPngAndJpegToRgba) {
  for (const auto& [name, data] :
       {std::pair{"png", testing_pictures::png(37, 21)}, std::pair{"jpeg", testing_pictures::jpeg(37, 21)}}) {
    SCOPED_TRACE(name);
    auto r = decodeImage(bytes(data), data.size());
    ASSERT_TRUE(r.image) << r.error;
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.image->width, 37);
    EXPECT_EQ(r.image->height, 21);
    ASSERT_EQ(r.image->rgba.size(), 37u * 21u * 4u);
    EXPECT_EQ(r.image->rgba[3], 255); // opaque alpha added for JPEG, kept for PNG
  }
}

TEST(ImageDecoder, RefusesWhatIsNotACompleteAllowedPicture) {
  const std::string png = testing_pictures::png(64, 64);
  const std::string jpeg = testing_pictures::jpeg(64, 64);
  struct Case {
    const char* name;
    std::string data;
    ImageLimits limits;
    const char* errorHas;
  };
  // The limits sit one below the picture: 64 x 64 is 4096 pixels against 4095 allowed, and a side
  // of 64 against 63, each with the other limit wide open. The last 12 bytes of a PNG are its end
  // chunk: length, type and checksum of four bytes each, with no data.
  const Case cases[] = {
      {"text", "texturelink,applink,name", {}, "not a PNG or JPEG"},
      {"empty", "", {}, "not a PNG or JPEG"},
      {"gif", "GIF89a\x01\x00\x01\x00", {}, "not a PNG or JPEG"},
      {"bmp", "BM" + std::string(60, '\0'), {}, "not a PNG or JPEG"},
      {"png signature only", png.substr(0, 8), {}, "truncated PNG"},
      {"png cut in half", png.substr(0, png.size() / 2), {}, "truncated PNG"},
      {"png without end chunk", png.substr(0, png.size() - 12), {}, "truncated PNG"},
      {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2), {}, "truncated JPEG"},
      {"over pixel limit", png, ImageLimits{64 * 64 - 1, 8192}, "over the limit"},
      {"over side limit", png, ImageLimits{1LL << 40, 63}, "over the limit"},
      {"header claims 100000 x 100000", pngClaiming(100000, 100000), {}, "over the limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = decodeImage(bytes(c.data), c.data.size(), c.limits);
    EXPECT_FALSE(r.image);
    EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
  }
  // A null pointer is refused even when the size says there are bytes.
  EXPECT_FALSE(decodeImage(nullptr, 10).image);
}

} // namespace
