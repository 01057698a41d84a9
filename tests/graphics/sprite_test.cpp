// SPDX-License-Identifier: MIT
// The image registry and loading pictures (with their mask files) into sprites.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paths.h"
#include "sprite_fixture.h"

using Px = std::vector<uint16_t>;

namespace {

// Writes an uncompressed top-down TGA whose pixel bytes are given as they lie in the file.
void writeTga(const std::string& path, int w, int h, int bpp, const std::vector<uint8_t>& pixels) {
  // Making the parent folder first lets a test write into "pics/..." right after LoadTest::SetUp
  // has removed the whole "pics" tree.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::vector<uint8_t> bytes(18, 0);
  // Header byte 2 is the TGA image type: 3 (greyscale) for the 8-bit mask files, 2 (true colour)
  // for 24- and 32-bit pictures.
  bytes[2] = bpp == 8 ? 3 : 2;
  // Only the low bytes of width and height are set and the high bytes stay 0, so this writer suits
  // pictures of at most 255 pixels a side.
  bytes[12] = static_cast<uint8_t>(w);
  bytes[14] = static_cast<uint8_t>(h);
  bytes[16] = static_cast<uint8_t>(bpp);
  // Descriptor 0x20 marks a top-left origin, so the given rows are read top to bottom, in the
  // order they are listed.
  bytes[17] = 0x20;
  bytes.insert(bytes.end(), pixels.begin(), pixels.end());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A sprite subclass that notes the order objects are destroyed in.
std::vector<int>* destroyedOrder = nullptr;
class Tracked : public Sprite {
 public:
  explicit Tracked(int id) : id_(id) {}
  // The id is recorded only while a test has pointed destroyedOrder at a vector, so Tracked
  // objects destroyed at other times note nothing.
  ~Tracked() override {
    if (destroyedOrder) destroyedOrder->push_back(id_);
  }

 private:
  int id_;
};

}  // namespace

class LoadTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    // Each load test starts with no "pics" folder, so files written by an earlier test cannot be
    // found. Paths are then rooted at the working directory, where writeTga puts its files.
    std::filesystem::remove_all("pics");
    paths::setRoots(std::filesystem::current_path());
  }
};

TEST(MaskName, DerivedFromThePictureName) {
  const struct {
    const char* name;
    const char* mask;
  } cases[] = {
      {"DATA\\BACK\\puzzle.jpg", "DATA\\BACK\\_puzzle.tga"},
      {"data\\fx\\glow.tga", "data\\fx\\_glow.tga"},
      {"glow", "\\_glow.tga"},
      {"a.b\\glow", "a.b\\_glow.tga"},  // a dot in the folder is no extension
      {"dir\\", "\\_.tga"},
  };
  // The mask name puts "_" before the part after the last backslash and replaces that part's
  // extension with ".tga". A name without a backslash gains a leading one, as in "glow" giving
  // "\_glow.tga".
  for (const auto& c : cases) EXPECT_EQ(DeriveMaskName(c.name), c.mask) << c.name;
}

TEST_F(SpriteTest, RegistryReusesTheFirstEmptySlotAndGrowsByHalf) {
  ImageRegistry& registry = imageRegistry();
  std::vector<Sprite*> all;
  for (int i = 0; i < 1000; ++i) all.push_back(registry.add(std::make_unique<Sprite>()));
  // Exactly 1000 adds leave the registry full at capacity 1000, and the 1001st add grows it by
  // half, to 1500.
  EXPECT_EQ(registry.capacity(), 1000u);
  registry.add(std::make_unique<Sprite>());
  EXPECT_EQ(registry.capacity(), 1500u);
  EXPECT_EQ(registry.count(), 1001u);

  DestroyImage(all[7]);
  DestroyImage(all[3]);
  // count() counts slots in use up to the highest one, not live sprites, so emptying slots 3 and 7
  // leaves it at 1001.
  EXPECT_EQ(registry.count(), 1001u);  // removal leaves the slot empty
  Sprite* next = registry.add(std::make_unique<Sprite>());
  EXPECT_EQ(registry.at(3), next);
  EXPECT_EQ(registry.at(7), nullptr);
  DestroyImage(all[7]);  // no longer registered: nothing happens
}

TEST_F(SpriteTest, RegistryDestroysLastToFirst) {
  std::vector<int> order;
  destroyedOrder = &order;
  // Ids 1, 2 and 3 are added in that order, so the expected {3, 2, 1} shows the last one added is
  // destroyed first.
  for (int id = 1; id <= 3; ++id) imageRegistry().add(std::make_unique<Tracked>(id));
  imageRegistry().destroyAll();
  destroyedOrder = nullptr;
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(imageRegistry().capacity(), 0u);
}

TEST_F(LoadTest, LoadsOncePerNameIgnoringCase) {
  writeTga("pics/Back/puzzle.tga", 1, 1, 24, {0xFF, 0xFF, 0xFF});
  Sprite* first = LoadSprite("pics\\Back\\puzzle.tga");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 1);
  // With the file gone, the second call can only succeed by returning the sprite already loaded
  // under a differently cased name.
  std::filesystem::remove("pics/Back/puzzle.tga");
  EXPECT_EQ(LoadSprite("PICS\\back\\Puzzle.TGA"), first);  // not read again
  EXPECT_EQ(pixelsOf(first), Px{0xFFFF});
  EXPECT_EQ(LoadSprite(""), nullptr);
  EXPECT_EQ(LoadSprite(nullptr), nullptr);
}

TEST_F(LoadTest, BlackPixelsKeyThePictureUnlessItsNameSaysJpg) {
  // BGR bytes: blue, black.
  const std::vector<uint8_t> px = {0xFF, 0, 0, 0, 0, 0};
  const struct {
    const char* name;
    bool keyed;
  } cases[] = {
      {"pics/plain.tga", true},
      {"pics/odd.tga.jpg", false},  // read as TGA, but ".jpg" is in the name
      {"pics/odd2.tga.JPG", true},  // the ".jpg" test minds case
  };
  for (const auto& c : cases) {
    writeTga(c.name, 2, 1, 24, px);
    Sprite* s = LoadSprite(c.name);
    EXPECT_EQ(s->bMask, c.keyed) << c.name;
    EXPECT_EQ(pixelsOf(s), (Px{0x001F, 0})) << c.name;
  }
  EXPECT_TRUE(headless->messageBoxes().empty());
}

TEST_F(LoadTest, ThirtyTwoBitPictureCarriesItsOwnOpacity) {
  // The BGRA bytes are red with alpha 200 and blue with alpha 7. The colours become 0xF800 and
  // 0x001F, and the alpha bytes go to alphaPlane.
  writeTga("pics/glow.tga", 2, 1, 32, {0, 0, 0xFF, 200, 0xFF, 0, 0, 7});
  Sprite* s = LoadSprite("pics\\glow.tga");
  ASSERT_TRUE(s->hasAlpha());
  EXPECT_EQ(s->lpSurface, nullptr);  // drawn by the software alpha path
  EXPECT_EQ(pixelsOf(s), (Px{0xF800, 0x001F}));
  EXPECT_EQ(s->alphaPlane[0], 200);
  EXPECT_EQ(s->alphaPlane[1], 7);
}

TEST_F(LoadTest, MaskFileBecomesTheAlphaPlaneUnlessItIsLarger) {
  writeTga("pics/pic.tga", 2, 1, 24, {1, 2, 3, 4, 5, 6});
  writeTga("pics/_pic.tga", 2, 1, 8, {40, 250});
  Sprite* s = LoadSprite("pics\\pic.tga");
  ASSERT_TRUE(s->hasAlpha());
  EXPECT_EQ(s->alphaPlane[1], 250);

  writeTga("pics/big.tga", 2, 1, 24, {1, 2, 3, 4, 5, 6});
  // A 3-wide mask for a 2-wide picture is not used, and the picture keeps its own width.
  writeTga("pics/_big.tga", 3, 1, 8, {1, 2, 3});
  Sprite* big = LoadSprite("pics\\big.tga");
  EXPECT_FALSE(big->hasAlpha());
  EXPECT_EQ(big->width, 2);

  // A mask without its picture gives no alpha plane and no size.
  writeTga("pics/_gone.tga", 1, 1, 8, {9});
  Sprite* gone = LoadSprite("pics\\gone.tga");
  EXPECT_FALSE(gone->hasAlpha());
  EXPECT_EQ(gone->width, 0);
}

TEST_F(LoadTest, MissingAndUnknownFilesGiveEmptySpritesAndABox) {
  Sprite* missing = LoadSprite("pics\\nothere.tga");
  EXPECT_EQ(missing->width, 0);
  std::filesystem::create_directories("pics");
  std::ofstream("pics/pic.png") << "not a picture";
  Sprite* unknown = LoadSprite("pics\\pic.png");
  EXPECT_EQ(unknown->width, 0);
  EXPECT_EQ(unknown->pixels, nullptr);
  const auto& boxes = headless->messageBoxes();
  // The two failed loads raise three boxes in all: the first and third say "file not found", and
  // the middle one reports the unknown format.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, "file not found");
  EXPECT_EQ(boxes[0].text, "pics\\nothere.tga");
  EXPECT_EQ(boxes[1].caption, "unknown file format");
  EXPECT_EQ(boxes[2].caption, "file not found");
  Sprite* dst = surfaceSprite(1, 1, {5});
  // Drawing an empty sprite leaves the destination pixel at 5.
  dst->Draw(0, 0, unknown, OP_NORMAL, 0);
  EXPECT_EQ(pixelsOf(dst), Px{5});
}

TEST_F(LoadTest, CreatedSpritesAreBlankWithoutAMessage) {
  Sprite* blank = CreateSprite(64, 64, "");
  // A name passed to CreateSprite does not trigger a load, so the missing file raises no box and
  // the given 8 x 4 size is kept.
  Sprite* sized = CreateSprite(8, 4, "pics\\nothere.tga");
  for (Sprite* s : {blank, sized}) {
    ASSERT_NE(s->lpSurface, nullptr);
    EXPECT_EQ(s->clipRight, s->width);
    EXPECT_EQ(s->clipBottom, s->height);
    for (uint16_t p : pixelsOf(s)) ASSERT_EQ(p, 0);
  }
  EXPECT_EQ(sized->width, 8);
  EXPECT_TRUE(headless->messageBoxes().empty());
  Sprite* work = CreateAlphaSprite(3, 2, "", 255);
  ASSERT_TRUE(work->hasAlpha());
  // Index 5 is the last alpha byte of a 3 x 2 sprite, so the fill value 255 reaches the end of the
  // plane.
  EXPECT_EQ(work->alphaPlane[5], 255);
}
