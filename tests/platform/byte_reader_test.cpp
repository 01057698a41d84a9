// SPDX-License-Identifier: MIT
#include "platform/byte_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr uint8_t BYTES[] = {0x01, 0x02, 0x03, 0x04, 0x05};

TEST(ByteReader, ReadsAtAPositionInBothOrdersWithBytesPastTheEndAsZero) {
  // The reader takes the array with its size, five bytes, and reads at explicit positions without
  // moving a cursor.
  const ByteReader in(BYTES);
  struct Case {
    size_t pos, n;
    uint32_t le, be;
  };
  // Each case reads n bytes at pos as one number, counting bytes past the end as zero: {3, 4} sees
  // 04 05 00 00, so 0x0504 little-endian and 0x04050000 big-endian, and a pos at the size_t
  // maximum, where pos + n would wrap, reads nothing.
  const Case cases[] = {
      {0, 1, 0x01, 0x01},
      {0, 2, 0x0201, 0x0102},
      {1, 3, 0x040302, 0x020304},
      {1, 4, 0x05040302, 0x02030405},
      {3, 4, 0x0504, 0x04050000},  // two bytes past the end
      {5, 2, 0, 0},
      {std::numeric_limits<size_t>::max(), 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pos " << c.pos << " n " << c.n);
    EXPECT_EQ(in.le(c.pos, c.n), c.le);
    EXPECT_EQ(in.be(c.pos, c.n), c.be);
  }
  // has asks whether the whole range lies inside: the empty range at the end (5, 0) does, while
  // (6, 0) starts beyond it.
  EXPECT_TRUE(in.has(1, 4));
  EXPECT_TRUE(in.has(5, 0));
  EXPECT_FALSE(in.has(2, 4));
  EXPECT_FALSE(in.has(6, 0));
  EXPECT_FALSE(in.has(1, std::numeric_limits<size_t>::max()));  // no wrap-around
  EXPECT_EQ(in.sub(3, 10).size(), 2u);
  EXPECT_EQ(in.sub(3, 10).u16le(0), 0x0504u);
  EXPECT_EQ(in.sub(9, 1).size(), 0u);
  EXPECT_EQ(ByteReader(nullptr, 8).size(), 0u);
}

TEST(ByteReader, AFieldPastTheEndKeepsItsValueAndEveryLaterReadIsShort) {
  const uint8_t bytes[] = {'G', 0, 0x12, 0x34, 0x56};
  ByteReader in(bytes);
  int a = -1, b = -1, c = -1;
  // skipString steps over 'G' and its zero byte, leaving 0x12 0x34 0x56 for the fields.
  in.skipString();
  in.readBE(a, 2);
  EXPECT_EQ(a, 0x1234);
  EXPECT_TRUE(in.have(1));
  in.readBE(b, 2);  // one byte left: not a whole field
  EXPECT_EQ(b, -1);
  EXPECT_FALSE(in.ok());
  // Once a read has failed the reader stays short, so even a zero-length read and have(0) then
  // report false.
  in.readBE(c, 0);
  EXPECT_FALSE(in.have(0));

  const uint8_t unterminated[] = {'a', 'b'};
  ByteReader name(unterminated);
  name.skipString();
  EXPECT_FALSE(name.ok());
}

}  // namespace
