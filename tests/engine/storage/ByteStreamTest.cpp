/*
 * Writes values with ByteWriter and reads them back with ByteReader, then feeds the reader
 * hand-made bytes to pin down the format and its failure rules. The stream carries no type tags,
 * so reads must follow the order of the writes. A read that fails returns false, blanks its output
 * and marks the reader damaged, and that mark outlasts the failing call.
 */
#include "engine/storage/ByteStream.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using engine::ByteReader;
using engine::ByteWriter;

namespace {

TEST(ByteStream, RoundTripOfEveryType) {
    ByteWriter w;
    w.WriteInt32(-123456);
    w.WriteInt64(INT64_MIN);
    w.WriteFloat(3.5f);
    w.WriteFloat(std::numeric_limits<float>::quiet_NaN());
    w.WriteBool(true);
    w.WriteBool(false);
    w.WriteString("");
    w.WriteString("가나다 text");
    w.WriteString(std::string(300, 'x'));
    ByteReader r(w.bytes());
    int32_t i;
    int64_t l;
    float f, nan;
    bool t, fa;
    std::string e, k, longText;
    // The && chain stops at the first failed read, so later outputs are used only once every read
    // has succeeded.
    ASSERT_TRUE(r.ReadInt32(i) && r.ReadInt64(l) && r.ReadFloat(f) && r.ReadFloat(nan) && r.ReadBool(t) &&
                r.ReadBool(fa) && r.ReadString(e) && r.ReadString(k) && r.ReadString(longText));
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(l, INT64_MIN);
    EXPECT_EQ(f, 3.5f);
    // NaN compares unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_TRUE(t);
    EXPECT_FALSE(fa);
    EXPECT_EQ(e, "");
    EXPECT_EQ(k, "가나다 text");
    EXPECT_EQ(longText, std::string(300, 'x'));
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_FALSE(r.damaged());
}

TEST(ByteStream, LittleEndianLayoutAndSevenBitPrefix) {
    ByteWriter w;
    w.WriteInt32(0x01020304);
    w.WriteFloat(1.0f);
    w.WriteString(std::string(200, 'a'));
    const auto& b = w.bytes();
    // A length of 200 needs two prefix bytes: the low seven bits, 72, with the continuation bit
    // give 0xC8, then 200 / 128 = 1 gives 0x01.
    ASSERT_EQ(b.size(), 4u + 4u + 2u + 200u);
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 10),
              (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0xC8, 0x01}));
    ByteWriter small;
    small.WriteString("abc");
    EXPECT_EQ(small.bytes()[0], 3);
    ByteWriter edge;
    // 128 is the smallest length that no longer fits in seven bits.
    edge.WriteString(std::string(128, 'b'));
    EXPECT_EQ(edge.bytes()[0], 0x80);
    EXPECT_EQ(edge.bytes()[1], 0x01);
}

TEST(ByteStream, AnyNonZeroByteReadsTrue) {
    const uint8_t data[] = {0x00, 0x01, 0x7F, 0xFF};
    ByteReader r(data, sizeof data);
    bool v[4];
    for (bool& b : v)
        ASSERT_TRUE(r.ReadBool(b));
    EXPECT_FALSE(v[0]);
    EXPECT_TRUE(v[1] && v[2] && v[3]);
}

TEST(ByteStream, TruncatedStreamIsDamagedAndStaysDamaged) {
    ByteWriter w;
    w.WriteInt32(5);
    w.WriteInt64(6);
    auto bytes = w.Take();
    // Of 12 bytes 11 remain: the int32 takes 4, leaving 7 for an int64 that needs 8. The failed
    // read consumes none of them.
    bytes.resize(bytes.size() - 1);
    ByteReader r(bytes);
    int32_t i;
    int64_t l = 77;
    ASSERT_TRUE(r.ReadInt32(i));
    EXPECT_FALSE(r.ReadInt64(l));
    EXPECT_EQ(l, 0);
    EXPECT_TRUE(r.damaged());
    EXPECT_EQ(r.position(), 4u);
    // Later reads fail even where bytes are left.
    bool b = true;
    EXPECT_FALSE(r.ReadBool(b));
    EXPECT_FALSE(b);
}

struct BadText {
    const char* name;
    std::vector<uint8_t> bytes;
};

TEST(ByteStream, DamagedTextLengthsAreRefused) {
    const BadText cases[] = {
        {"length beyond what is left", {0x05, 'a', 'b'}},
        {"prefix cut off", {0x80}},
        {"prefix of six bytes", {0x81, 0x80, 0x80, 0x80, 0x80, 0x00}},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"beyond int32", {0x80, 0x80, 0x80, 0x80, 0x7F}},
        {"empty stream", {}},
    };
    for (const auto& c : cases) {
        ByteReader r(c.bytes);
        // The old text must be gone after a failure, so a caller can't mistake it for data.
        std::string s = "old";
        EXPECT_FALSE(r.ReadString(s)) << c.name;
        EXPECT_TRUE(r.damaged()) << c.name;
        EXPECT_EQ(s, "") << c.name;
        EXPECT_LE(r.position(), c.bytes.size());
    }
}

TEST(ByteStream, LengthAboveLimitIsDamage) {
    ByteWriter w;
    w.WriteString(std::string(100, 'z'));
    ByteReader r(w.bytes());
    // All 100 bytes are present, so only the limit can refuse this string.
    r.maxStringLength = 99;
    std::string s;
    EXPECT_FALSE(r.ReadString(s));
    EXPECT_TRUE(r.damaged());
}

TEST(ByteStream, FivebytePrefixIsAccepted) {
    // 3 encoded in five groups (padding groups of zero bits) is still a valid prefix.
    const std::vector<uint8_t> data = {0x83, 0x80, 0x80, 0x80, 0x00, 'x', 'y', 'z'};
    ByteReader r(data);
    std::string s;
    ASSERT_TRUE(r.ReadString(s));
    EXPECT_EQ(s, "xyz");
}

TEST(ByteStream, InvalidUtf8BecomesReplacementCharacter) {
    // The prefix counts encoded bytes, not characters. 0xFF never occurs in UTF-8 and becomes
    // three bytes, while the valid pair after it survives, so 4 bytes read as 6.
    const std::vector<uint8_t> data = {0x04, 'a', 0xFF, 0xC3, 0xA9};
    ByteReader r(data);
    std::string s;
    ASSERT_TRUE(r.ReadString(s));
    EXPECT_EQ(s, "a\xEF\xBF\xBD\xC3\xA9");
}

} // namespace
