// SPDX-License-Identifier: MIT
// The vector drawing paths against the portable loops: random draws of every kind go to two equal
// pictures, one through each path, and after every draw the pictures must be equal pixel for pixel,
// in both 16-bit pixel formats.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "graphics/draw_rotated.h"
#include "graphics/pixel_rows.h"
#include "graphics/sprite_internal.h"
#include "shell/game_random.h"
#include "sprite_fixture.h"

namespace {

// A xorshift generator with shifts 13, 17 and 5. The +1 on the scrambled seed keeps seed 0 from
// starting at state zero, which xorshift never leaves.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // n must be positive. The result lies in 0..n-1.
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
  // hi must be at least lo. For example, between(-70, 5) is -70 + below(76).
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }  // inclusive
  // The array length is deduced from the reference. So a braced list such as pick({0, 15, 16})
  // also works, as an int array.
  template <typename T, size_t N>
  T pick(const T (&values)[N]) {
    return values[below(static_cast<int>(N))];
  }

 private:
  uint32_t state_;
};

// Black, white, single channels full and random values, as art and glows have them.
uint16_t randomPixel(Random& r) {
  // Black is listed three times to weigh it up. One pixel in three comes from this list, the rest
  // are random.
  const uint16_t edges[] = {0, 0, 0, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x7C00, 0x03E0, 0x8000, 1};
  return r.below(3) == 0 ? r.pick(edges) : static_cast<uint16_t>(r.next());
}

// Opacities around every threshold a path has, in runs as anti-aliased art has them.
uint8_t randomOpacity(Random& r) {
  const uint8_t edges[] = {0, 7, 8, 15, 16, 17, 127, 128, 239, 240, 247, 248, 255};
  return r.below(2) == 0 ? r.pick(edges) : static_cast<uint8_t>(r.next());
}

// portable and fast start with equal pixels. Both draw from the same sources.
struct Scene {
  Sprite* portable = nullptr;  // drawn through the portable loops
  Sprite* fast = nullptr;      // drawn through the path under test
  std::vector<Sprite*> sources;
};

}  // namespace

class PixelPathsTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    fillAngleTables();
    // The path selected at the start is restored in TearDown. The test leaves whichever vector
    // path it tried last selected.
    widest = selectedPixelPath();
  }
  void TearDown() override {
    selectPixelPath(widest);
    SpriteTest::TearDown();
  }

  static void randomise(Sprite* s, Random& r, bool withAlpha) {
    std::vector<uint16_t> px(static_cast<size_t>(s->width) * static_cast<size_t>(s->height) *
                             static_cast<size_t>(s->frames));
    for (uint16_t& p : px) p = randomPixel(r);
    fill(s, px);
    if (!withAlpha) return;
    std::vector<uint8_t> alpha(px.size());
    // i advances inside the run loop. Each opacity fills a run of 1 to 40 entries, and the last
    // run is cut short at the end of the plane.
    for (size_t i = 0; i < alpha.size();) {
      const uint8_t value = randomOpacity(r);
      for (int run = r.between(1, 40); run > 0 && i < alpha.size(); --run) alpha[i++] = value;
    }
    setAlpha(s, alpha);
  }

  // Pictures of every kind the paths meet: buffer and surface, with and without opacities,
  // animated, from one pixel up to wider than a vector.
  static Scene makeScene(Random& r) {
    Scene scene;
    // One destination in four is 900 to 1100 pixels wide, so the vector loops run many full
    // vectors per row.
    const int w = r.below(4) == 0 ? r.between(900, 1100) : r.between(1, 120);
    const int h = r.between(1, 40);
    scene.portable = surfaceSprite(w, h);
    randomise(scene.portable, r, false);
    // fast is made from portable's pixels, so the two pictures start equal.
    scene.fast = surfaceSprite(w, h, pixelsOf(scene.portable));
    const int sizes[][2] = {{1, 1}, {3, 2}, {7, 5}, {16, 16}, {17, 9}, {33, 20}, {64, 64}};
    for (const auto& size : sizes) {
      for (bool surface : {false, true}) {
        const int frames = r.below(3) == 0 ? 2 : 1;
        // Frames are stacked vertically, so the height is multiplied by the frame count.
        Sprite* s = surface ? surfaceSprite(size[0], size[1] * frames)
                            : bufferSprite(size[0], size[1] * frames);
        randomise(s, r, r.below(4) != 0);
        if (frames > 1) s->Animate(frames, 100);
        s->bMask = r.below(2) == 0;
        scene.sources.push_back(s);
      }
    }
    return scene;
  }

  // One random draw of any kind onto dst, described into what; the same Random state draws the
  // same thing onto either picture.
  static void randomDraw(Random r, Sprite* dst, const Scene& scene, std::ostringstream& what) {
    const int sourceCount = static_cast<int>(scene.sources.size());
    // One draw in twelve uses the destination as its own source. On the second call that source is
    // scene.fast, so the choice still matches.
    Sprite* src = r.below(12) == 0 ? dst : scene.sources[static_cast<size_t>(r.below(sourceCount))];
    // OP_ADD is listed twice, giving it two chances in six. The 0 entry draws with no flags.
    const uint32_t flagChoices[] = {OP_NORMAL, OP_ALPHA, OP_MASK, OP_ADD, OP_ADD, 0};
    const uint32_t flags = r.pick(flagChoices);
    // Positions reach 70 pixels past the left and top edges and 5 past the right and bottom, so
    // clipping is exercised on every side.
    const int x = r.between(-70, dst->width + 5);
    const int y = r.between(-70, dst->height + 5);
    const int time = r.between(0, 99);
    what << "source " << src->width << "x" << src->height << "x" << src->frames
         << (src->alphaPlane ? " alpha" : "") << (src->lpSurface ? " surface" : "")
         << (src == dst ? " (itself)" : "") << ", flags " << std::hex << flags << std::dec
         << ", at " << x << "," << y << ", time " << time << ": ";
    // Cases 0 to 7 are drawing calls. Case 8 changes the clip.
    switch (r.below(9)) {
      case 0:
        what << "Draw";
        dst->Draw(x, y, src, flags, time);
        break;
      case 1: {
        const int sx = r.between(-5, src->width), sy = r.between(-5, src->height);
        const int w = r.between(1, 80), h = r.between(1, 40);
        what << "DrawPart " << w << "x" << h << " from " << sx << "," << sy;
        dst->DrawPart(x, y, w, h, src, sx, sy, flags, time);
        break;
      }
      case 2: {
        const int sx = r.between(-3, src->width - 1), sy = r.between(-3, src->height - 1);
        const int sw = r.between(1, src->width + 3), sh = r.between(1, src->height + 3);
        const int w = r.below(6) == 0 ? r.between(500, 1100) : r.between(1, 130);
        const int h = r.between(1, 60);
        what << "DrawScaled " << sw << "x" << sh << " from " << sx << "," << sy << " to " << w
             << "x" << h;
        dst->DrawScaled(x, y, w, h, src, sx, sy, sw, sh, flags, time);
        break;
      }
      case 3: {
        const uint32_t alphas[] = {0, 1, 15, 16, 128, 200, 239, 240, 255};
        const uint32_t colour =
            (r.below(2) == 0 ? r.pick(alphas) : (r.next() & 0xFF)) << 24 | (r.next() & 0xFFFFFF);
        what << "FillRect " << std::hex << colour << std::dec;
        dst->FillRect(x, y, x + r.between(0, 1100), y + r.between(0, 60), colour);
        break;
      }
      case 4: {
        const int amount = r.below(2) == 0 ? r.pick({0, 15, 16, 17, 128, 239, 240}) : r.below(256);
        what << "Darken " << amount;
        dst->Darken(x, y, x + r.between(0, 1100), y + r.between(0, 60), amount);
        break;
      }
      case 5: {
        const int opacity =
            r.below(2) == 0 ? r.pick({15, 16, 17, 64, 200, 239, 240}) : r.below(256);
        what << "DrawFaded " << opacity;
        dst->DrawFaded(x, y, src, opacity, time);
        break;
      }
      case 6: {
        const float angle = static_cast<float>(r.below(2000)) * 0.01f;
        what << "DrawRotated " << angle;
        DrawRotated(dst, x, y, src, angle);
        break;
      }
      case 7: {
        int c[6];
        for (int& v : c) v = r.between(-40, 140);
        float uv[6];
        // uv runs from -0.2 to 1.2, so texture coordinates reach past the source's edges.
        for (float& v : uv) v = static_cast<float>(r.between(-20, 120)) * 0.01f;
        what << "DrawTriangle alpha";
        DrawTriangle(dst, OP_ALPHA, src, c[0], c[1], c[2], c[3], c[4], c[5], uv[0], uv[1], uv[2],
                     uv[3], uv[4], uv[5], time);
        break;
      }
      default: {
        // A narrower clip, kept for the draws that follow.
        dst->clipLeft = r.between(-2, dst->width);
        dst->clipTop = r.between(-2, dst->height);
        dst->clipRight = r.between(dst->clipLeft, dst->width + 2);
        dst->clipBottom = r.between(dst->clipTop, dst->height + 2);
        what << "clip " << dst->clipLeft << "," << dst->clipTop << "-" << dst->clipRight << ","
             << dst->clipBottom;
        break;
      }
    }
  }

  PixelPath widest = PixelPath::Portable;
};

// For each vector path this processor has, and each of the two formats, 40 seeds each build a
// scene and make 60 random draws. After every draw, the path under test must match the portable
// loops pixel for pixel.
TEST_F(PixelPathsTest, EveryVectorPathDrawsThePortablePixels) {
  const PixelPath vectorPaths[] = {PixelPath::Sse2, PixelPath::Avx2};
  int pathsRun = 0;
  for (PixelPath path : vectorPaths) {
    if (!pixelPathAvailable(path)) continue;
    ++pathsRun;
    for (int format : {0, 1}) {  // 5-6-5 and 5-5-5
      currentPixelFormat = PixelFormatTable[format];
      for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message()
                     << pixelPathName(path) << ", format " << format << ", seed " << seed);
        Random r(seed);
        const Scene scene = makeScene(r);
        for (int step = 0; step < 60; ++step) {
          // One number from r seeds each step's draws, so the scene's generator moves on by one
          // per step.
          const Random drawRandom(r.next());
          std::ostringstream what;
          ASSERT_TRUE(selectPixelPath(PixelPath::Portable));
          randomDraw(drawRandom, scene.portable, scene, what);
          ASSERT_TRUE(selectPixelPath(path));
          std::ostringstream ignored;
          randomDraw(drawRandom, scene.fast, scene, ignored);
          const auto expected = pixelsOf(scene.portable);
          const auto actual = pixelsOf(scene.fast);
          size_t first = 0;
          while (first < expected.size() && expected[first] == actual[first]) ++first;
          // The check stops the seed at the first differing pixel, before later draws can pile up
          // on the difference. The message reports the draw and both pixel values.
          ASSERT_EQ(first, expected.size())
              << "step " << step << ", " << what.str() << " onto " << scene.portable->width << "x"
              << scene.portable->height << ": pixel " << first << " is " << std::hex
              << actual[first] << ", the portable loops give " << expected[first];
        }
        // The image registry is emptied and made again before the next seed builds its scene.
        imageRegistry().destroyAll();
        imageRegistry().create();
      }
    }
  }
  // With no vector path available, the test reports itself skipped rather than passed.
  if (pathsRun == 0) GTEST_SKIP() << "this processor has no vector path";
}

// Compares QuickDivider with plain division for divisors at and around 2^16, 2^31 and 2^32 - 1.
TEST(QuickDivider, GivesTheExactQuotientAtTheEdges) {
  const uint32_t divisors[] = {
      1, 2, 3, 7, 64, 641, 65535, 65536, 65537, 2147483647, 2147483648u, 4294967291u, 4294967295u};
  for (uint32_t d : divisors) {
    const QuickDivider divide(d);
    // For example, with d = 7: 4294967295 / 7 = 613566756, and 613566756 * 7 = 4294967292.
    const uint32_t last = (4294967295u / d) * d;  // the last multiple of d
    // The sums wrap in unsigned arithmetic. With d = 4294967295, d + 1 becomes 0 and 2 * d becomes
    // 4294967294. These are still valid numerators, since the check compares against n / d.
    const uint32_t numerators[] = {0,     1,         d - 1,          d,           d + 1,
                                   2 * d, 2 * d - 1, 4294967295u,    4294967294u, 123456789u,
                                   last,  last - 1,  4294967295u - d};
    for (uint32_t n : numerators) {
      SCOPED_TRACE(testing::Message() << n << " / " << d);
      EXPECT_EQ(divide(n), n / d);
    }
  }
}
