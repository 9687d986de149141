/*
 * Turns numbers, flags and text into a flat byte sequence and back, with the same bytes on any
 * host because values are split and joined by shifts. Writes append to one growing buffer. Reads
 * share a position and a damage flag, and must follow the order and types of the writes, since
 * nothing in the bytes marks what a value is. Text is checked as UTF-8 only when read; it is
 * written as given.
 */
#include "engine/storage/ByteStream.h"
#include <cstring>

namespace engine {

namespace {

void PutLE(std::vector<uint8_t>& _out, uint64_t _v, int _bytes) {
    for (int i = 0; i < _bytes; ++i)
        _out.push_back(static_cast<uint8_t>(_v >> (8 * i)));
}

// Length of the valid UTF-8 sequence at _p (1..4), or 0 when it is not one.
size_t Utf8SequenceLength(const uint8_t* _p, size_t _left) {
    uint8_t c = _p[0];
    if (c < 0x80) return 1;
    size_t n;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0)
        n = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        n = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        n = 4, cp = c & 0x07;
    else
        return 0;
    // Tested before the loop so that a sequence cut off by the end of the text is refused without
    // reading beyond it.
    if (n > _left) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((_p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (_p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, below the 0x80 that two bytes must reach, so it is
    // refused.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

} // namespace

void ByteWriter::WriteInt32(int32_t _v) { PutLE(mBytes, static_cast<uint32_t>(_v), 4); }
void ByteWriter::WriteInt64(int64_t _v) { PutLE(mBytes, static_cast<uint64_t>(_v), 8); }

void ByteWriter::WriteFloat(float _v) {
    uint32_t bits;
    // Copies the bit pattern, so negative zero and NaN payloads are kept.
    std::memcpy(&bits, &_v, sizeof bits);
    PutLE(mBytes, bits, 4);
}

void ByteWriter::WriteBool(bool _v) { mBytes.push_back(_v ? 1 : 0); }

void ByteWriter::WriteString(const std::string& _v) {
    // 7 bits per byte, low group first, high bit set while more follow.
    uint32_t n = static_cast<uint32_t>(_v.size());
    // For 300 the first byte is AC (the low 7 bits, 2C, plus the high bit) and the second is 02.
    while (n >= 0x80) {
        mBytes.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    mBytes.push_back(static_cast<uint8_t>(n));
    WriteBytes(reinterpret_cast<const uint8_t*>(_v.data()), _v.size());
}

void ByteWriter::WriteBytes(const uint8_t* _p, size_t _n) {
    if (_n > 0) mBytes.insert(mBytes.end(), _p, _p + _n);
}

namespace {

template <class T> bool ReadLE(const uint8_t* _data, size_t _size, size_t& _pos, bool& _damaged, T& _out) {
    _out = 0;
    // The position never passes the size, so this subtraction cannot wrap.
    if (_damaged || _size - _pos < sizeof(T)) {
        _damaged = true;
        return false;
    }
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<uint64_t>(_data[_pos + i]) << (8 * i);
    _pos += sizeof(T);
    _out = static_cast<T>(v);
    return true;
}

} // namespace

bool ByteReader::ReadInt32(int32_t& _out) {
    uint32_t v;
    bool ok = ReadLE(mData, mSize, mPos, mDamaged, v);
    _out = static_cast<int32_t>(v);
    return ok;
}

bool ByteReader::ReadInt64(int64_t& _out) {
    uint64_t v;
    bool ok = ReadLE(mData, mSize, mPos, mDamaged, v);
    _out = static_cast<int64_t>(v);
    return ok;
}

bool ByteReader::ReadFloat(float& _out) {
    uint32_t bits;
    bool ok = ReadLE(mData, mSize, mPos, mDamaged, bits);
    std::memcpy(&_out, &bits, sizeof bits);
    return ok;
}

bool ByteReader::ReadBool(bool& _out) {
    uint8_t b;
    bool ok = ReadLE(mData, mSize, mPos, mDamaged, b);
    _out = b != 0;
    return ok;
}

bool ByteReader::ReadString(std::string& _out) {
    _out.clear();
    if (mDamaged) return false;
    // At most five groups of 7 bits; more, or a value beyond int32, is damage.
    uint64_t length = 0;
    // Works on a copy, so a refused text leaves the position at its length prefix.
    size_t pos = mPos;
    for (int shift = 0;; shift += 7) {
        if (shift >= 35 || pos >= mSize) {
            mDamaged = true;
            return false;
        }
        uint8_t b = mData[pos++];
        length |= static_cast<uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    if (length > 0x7FFFFFFFu || length > maxStringLength || length > mSize - pos) {
        mDamaged = true;
        return false;
    }
    const uint8_t* p = mData + pos;
    const size_t n = static_cast<size_t>(length);
    _out.reserve(n);
    // Invalid UTF-8 becomes U+FFFD per bad byte, so later text handling only sees valid text.
    for (size_t i = 0; i < n;) {
        // E2 82 41 gives two replacement characters and then A: the broken lead and the stray
        // continuation byte are each replaced alone. A replacement takes three bytes, so the
        // result can outgrow the reserved size.
        size_t len = Utf8SequenceLength(p + i, n - i);
        if (len == 0) {
            _out += "\xEF\xBF\xBD";
            ++i;
        } else {
            _out.append(reinterpret_cast<const char*>(p + i), len);
            i += len;
        }
    }
    mPos = pos + n;
    return true;
}

} // namespace engine
