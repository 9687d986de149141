#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Little-endian binary writer over memory. Text: UTF-8 with a 7-bit-encoded length prefix
// (200 -> C8 01).
class ByteWriter {
public:
    void WriteInt32(int32_t _v);
    void WriteInt64(int64_t _v);
    void WriteFloat(float _v);
    void WriteBool(bool _v);
    void WriteString(const std::string& _v);
    void WriteBytes(const uint8_t* _p, size_t _n);
    const std::vector<uint8_t>& bytes() const { return mBytes; }
    std::vector<uint8_t> Take() { return std::move(mBytes); }
    size_t size() const { return mBytes.size(); }

private:
    std::vector<uint8_t> mBytes;
};

// Checks every read against what is left; a read past the end (or a text length beyond what is
// left or above maxStringLength) marks the stream damaged, returns a zero value and every later
// read fails too.
class ByteReader {
public:
    ByteReader(const uint8_t* _data, size_t _size) : mData(_data), mSize(_size) {}
    explicit ByteReader(const std::vector<uint8_t>& _v) : ByteReader(_v.data(), _v.size()) {}

    bool ReadInt32(int32_t& _out);
    bool ReadInt64(int64_t& _out);
    bool ReadFloat(float& _out);
    bool ReadBool(bool& _out);  // any non-zero byte reads true
    bool ReadString(std::string& _out);

    bool damaged() const { return mDamaged; }
    size_t position() const { return mPos; }
    size_t remaining() const { return mSize - mPos; }
    size_t maxStringLength = 1 << 20;

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
    bool mDamaged = false;
};

} // namespace engine
