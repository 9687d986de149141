// Writes every clip of the sound bank to WAV files so a person can listen, and prints how long each
// took to make. Usage: write_sounds [output folder] (default: game-sounds in the temp folder); build and run it
// with tools/sound/write_sounds.sh.
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "content/sound/SoundBank.h"

namespace {

void Put16(std::ofstream& _f, uint16_t _v) { _f.put(static_cast<char>(_v & 0xff)).put(static_cast<char>(_v >> 8)); }
void Put32(std::ofstream& _f, uint32_t _v) {
    Put16(_f, static_cast<uint16_t>(_v & 0xffff));
    Put16(_f, static_cast<uint16_t>(_v >> 16));
}

// 16-bit PCM, the format every player reads.
bool WriteWav(const std::filesystem::path& _path, const engine::AudioClip& _clip) {
    std::ofstream f(_path, std::ios::binary);
    if (!f) return false;
    const auto& s = _clip.samples();
    const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    const auto channels = static_cast<uint16_t>(_clip.channels());
    const auto rate = static_cast<uint32_t>(_clip.frequency());
    f.write("RIFF", 4);
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * channels * 2);
    Put16(f, static_cast<uint16_t>(channels * 2));
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, dataBytes);
    for (float v : s) {
        float c = v < -1 ? -1 : v > 1 ? 1 : v;
        Put16(f, static_cast<uint16_t>(static_cast<int16_t>(c * 32767.0f)));
    }
    return static_cast<bool>(f);
}

} // namespace

int main(int _argc, char** _argv) {
    namespace fs = std::filesystem;
    fs::path dir = _argc > 1 ? fs::path(_argv[1]) : fs::temp_directory_path() / "game-sounds";
    fs::create_directories(dir);

    std::vector<std::function<engine::AudioClipPtr()>> makers;
    for (int i = 0; i < content::SoundBank::kEffectCount; ++i)
        makers.emplace_back([i] { return content::SoundBank::Effect(i); });
    for (int era = 0; era < content::SoundBank::kEraCount; ++era) {
        makers.emplace_back([era] { return content::SoundBank::NearAttack(era); });
        makers.emplace_back([era] { return content::SoundBank::FarAttack(era); });
    }
    for (int scene = 0; scene < content::SoundBank::kMusicSceneCount; ++scene)
        for (int era = 0; era < content::SoundBank::kEraCount; ++era)
            makers.emplace_back(
                [scene, era] { return content::SoundBank::Music(static_cast<content::MusicScene>(scene), era); });

    // Processor time, not wall time: other programs on the machine do not count.
    double total = 0;
    for (auto& make : makers) {
        std::clock_t t0 = std::clock();
        auto clip = make();
        double ms = 1000.0 * static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
        total += ms;
        if (!clip) continue;
        auto path = dir / (clip->name() + ".wav");
        bool ok = WriteWav(path, *clip);
        std::printf("%-24s %6.2f s  %d ch  %5d Hz  %7.2f ms%s\n", clip->name().c_str(), clip->length(),
                    clip->channels(), clip->frequency(), ms, ok ? "" : "  (not written)");
    }
    std::printf("all clips made in %.1f ms of processor time; written to %s\n", total, dir.string().c_str());
    return 0;
}
