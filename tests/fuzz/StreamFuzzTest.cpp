// Seeded random mutations of valid cloud streams: the reader must never crash or read out of
// bounds (the sanitizer build checks), a rejected stream must leave the record exactly as it was,
// and an accepted one must leave a record the writer can stream again.
#include "save/SaveTestSupport.h"
#include "save/stream/StreamTestSupport.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>

namespace {

constexpr int kMaxStreams = 20000;
constexpr auto kMaxTime = std::chrono::seconds(20);

// The fields the stream never carries, which no load may touch.
std::vector<float> DeviceOnly(const SavePlayerData& _d) {
    std::vector<float> out = {static_cast<float>(_d.version)};
    for (const auto* list : {&_d.charactorStoneList, &_d.charactorMiddleList, &_d.charactorModernList,
                             &_d.charactorEnemyStoneList, &_d.charactorEnemyMiddleList, &_d.charactorEnemyModernList})
        for (const auto& c : *list)
            out.insert(out.end(), {c->calAtkRad, c->calDefRad, c->calAtkLength});
    for (const auto* list : {&_d.charactorEnemyStoneList, &_d.charactorEnemyMiddleList, &_d.charactorEnemyModernList})
        for (const auto& c : *list)
            out.insert(out.end(), {static_cast<float>(c->num), static_cast<float>(c->upgrade),
                                   static_cast<float>(c->highRuneStoneNum), static_cast<float>(c->isMade)});
    return out;
}

class StreamFuzz : public SaveTest {};

TEST_F(StreamFuzz, MutatedStreamsNeverCrashAndARejectedOneChangesNothing) {
    const char* seedText = std::getenv("STREAM_FUZZ_SEED");
    const uint32_t seed = seedText ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10)) : 20240611u;
    std::mt19937 rng(seed);
    auto pick = [&](size_t _n) { return static_cast<size_t>(rng() % (_n ? _n : 1)); };

    SavePlayerData fresh;
    fresh.Load(*mStore);
    SavePlayerData distinct = DeepCopy(fresh);
    FillDistinct(distinct);
    const std::vector<std::vector<uint8_t>> bases = {StreamOf(fresh, *mStore), StreamOf(distinct, *mStore)};
    ASSERT_EQ(bases[0].size(), newplayer::kEnd);
    ASSERT_FALSE(bases[1].empty());
    // Text length prefixes of the new player's stream; the distinct one's name starts at the same byte.
    std::vector<size_t> textAt = {newplayer::kName};
    for (size_t k = 0; k < 7; ++k)
        textAt.push_back(newplayer::kAmounts + 2 * k);
    for (size_t e = 0; e < 3; ++e)
        textAt.push_back(newplayer::kEras + e * newplayer::kEra + 58);
    const int32_t interesting[] = {
        -1, 0, 1, 2, 3, 5, 6, 7, 15, 24, 33, 34, 35, 100, 119, 120, 121, 0x7FFFFFFF, static_cast<int32_t>(0x80000000u)};

    SavePlayerData live = DeepCopy(distinct);
    // The live record has device-only values of its own.
    live.version = 3;
    live.charactorEnemyMiddleList[2]->upgrade = 66;
    live.charactorModernList[7]->calDefRad = 12.5f;
    const SavePlayerData liveStart = DeepCopy(live);

    std::vector<uint8_t> liveBytes = StreamOf(live, *mStore);
    std::vector<const void*> liveObjects = ElementObjects(live);
    const std::vector<float> deviceOnly = DeviceOnly(live);
    ASSERT_FALSE(liveBytes.empty());

    int accepted = 0, rejected = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < kMaxStreams && std::chrono::steady_clock::now() - start < kMaxTime; ++n) {
        const size_t baseIdx = pick(2);
        std::vector<uint8_t> b = bases[baseIdx];
        const int mutations = 1 + static_cast<int>(pick(3));
        for (int m = 0; m < mutations; ++m) {
            switch (pick(6)) {
            case 0: // bit flip
                if (!b.empty()) b[pick(b.size())] ^= static_cast<uint8_t>(1u << pick(8));
                break;
            case 1: // truncation
                b.resize(pick(b.size() + 1));
                break;
            case 2: { // insertion of random bytes
                const size_t at = pick(b.size() + 1);
                std::vector<uint8_t> add(1 + pick(16));
                for (auto& x : add)
                    x = static_cast<uint8_t>(rng());
                b.insert(b.begin() + static_cast<long>(at), add.begin(), add.end());
                break;
            }
            case 3: // a head count overwritten
                if (b.size() >= 72) PutInt32(b, 4 * pick(18), interesting[pick(std::size(interesting))]);
                break;
            case 4: { // a text length overwritten, with one to five groups of 7 bits
                const size_t at = baseIdx == 0 ? textAt[pick(textAt.size())] : newplayer::kName;
                if (at >= b.size()) break;
                std::vector<uint8_t> len(1 + pick(5));
                for (size_t i = 0; i < len.size(); ++i)
                    len[i] = static_cast<uint8_t>((rng() & 0x7F) | (i + 1 < len.size() ? 0x80 : 0));
                b.erase(b.begin() + static_cast<long>(at));
                b.insert(b.begin() + static_cast<long>(at), len.begin(), len.end());
                break;
            }
            default: // a random int32 overwritten
                if (b.size() >= 4) PutInt32(b, pick(b.size() - 3), interesting[pick(std::size(interesting))]);
                break;
            }
        }

        // An exactly sized buffer, so a read past its end is caught by the sanitizer.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[b.size() ? b.size() : 1]);
        std::copy(b.begin(), b.end(), exact.get());
        engine::ByteReader reader(exact.get(), b.size());
        mLines.clear();
        mErrors.clear();
        const BinaryLoadResult result = live.BinaryDataLoad(reader);
        ASSERT_NE(result, BinaryLoadResult::RecordNotLoaded);
        ASSERT_EQ(DeviceOnly(live), deviceOnly) << "seed " << seed << " stream " << n;
        if (result == BinaryLoadResult::Damaged) {
            ++rejected;
            ASSERT_EQ(mErrors.size(), 1u) << "seed " << seed << " stream " << n;
            ASSERT_EQ(ElementObjects(live), liveObjects) << "seed " << seed << " stream " << n;
            ASSERT_EQ(StreamOf(live, *mStore), liveBytes) << "seed " << seed << " stream " << n;
        } else {
            ++accepted;
            ASSERT_EQ(ElementObjects(live), liveObjects) << "seed " << seed << " stream " << n;
            const std::vector<uint8_t> again = StreamOf(live, *mStore);
            ASSERT_FALSE(again.empty()) << "an accepted stream left a record the writer refuses, seed " << seed
                                        << " stream " << n << ": " << (mErrors.empty() ? "" : mErrors.back());
            SavePlayerData other = DeepCopy(fresh);
            ASSERT_EQ(other.BinaryDataLoad(again), BinaryLoadResult::Loaded) << "seed " << seed << " stream " << n;
            // Back to the starting record for the next stream.
            live = DeepCopy(liveStart);
            liveBytes = StreamOf(live, *mStore);
            liveObjects = ElementObjects(live);
        }
    }
    ExpectSameRecord(liveStart, live);
    // Both outcomes must occur, or the mutations are not reaching the checks.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(rejected, 0);
    std::printf("stream fuzz: seed %u, %d accepted, %d rejected\n", seed, accepted, rejected);
}

} // namespace
