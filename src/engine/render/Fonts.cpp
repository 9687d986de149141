#include "engine/render/Fonts.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <unordered_map>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fontconfig/fontconfig.h>
#include "engine/render/sdl/FontHandles.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

struct FontFace {
    std::string file;
    int index = 0;
    bool looked = false;
};

const char* FamilyFor(const std::string& _key) {
    if (_key == "kr") return "Noto Sans CJK KR";
    if (_key == "jp") return "Noto Sans CJK JP";
    if (_key == "chi") return "Noto Sans CJK SC";
    if (_key == "tai") return "Noto Sans Thai";
    return "Noto Sans";
}

std::string CanonicalKey(const std::string& _key) {
    static const char* known[] = {"kr", "eng", "jp", "chi", "rus", "tai", "ger"};
    for (const char* k : known)
        if (_key == k) return _key;
    if (!_key.empty()) {
        static std::map<std::string, bool> warned;
        if (!warned[_key]) Log::Warning("[Dangerous] Fonts: unknown language key '" + _key + "', using Latin");
        warned[_key] = true;
    }
    return "eng";
}

SDL_RWops* FontBytes(const std::string& _file);
bool EnsureTtf();

// Where the families are installed on the usual systems. Starting fontconfig reads its whole configuration and
// font list (milliseconds on every start), so these are tried first; a file counts only when its face at that
// index names itself the family in the regular style, and otherwise fontconfig finds it.
struct KnownFace {
    const char* family;
    const char* file;
    int index;
};
constexpr KnownFace kKnownFaces[] = {
    {"Noto Sans", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},
    {"Noto Sans Thai", "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0},
    {"Noto Sans CJK JP", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
    {"Noto Sans CJK KR", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1},
    {"Noto Sans CJK SC", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
};

bool FindKnownFace(const char* _family, FontFace& _face) {
    for (const KnownFace& known : kKnownFaces) {
        if (std::string(known.family) != _family || ::access(known.file, R_OK) != 0 || !EnsureTtf()) continue;
        SDL_RWops* bytes = FontBytes(known.file);
        TTF_Font* font = bytes ? TTF_OpenFontIndexRW(bytes, 1, 16, known.index) : nullptr;
        if (!font) continue;
        const char* family = TTF_FontFaceFamilyName(font);
        const char* style = TTF_FontFaceStyleName(font);
        const bool same = family && style && std::string(family) == _family && std::string(style) == "Regular";
        TTF_CloseFont(font);
        if (!same) continue;
        _face.file = known.file;
        _face.index = known.index;
        return true;
    }
    return false;
}

FontFace& FaceFor(const std::string& _key) {
    static std::map<std::string, FontFace> faces;
    FontFace& face = faces[_key];
    if (face.looked) return face;
    face.looked = true;
    if (FindKnownFace(FamilyFor(_key), face)) return face;
    // fontconfig's caches go at exit, so leak checks stay quiet
    static struct FcShutdown {
        ~FcShutdown() { FcFini(); }
    } fcShutdown;
    if (!FcInit()) {
        Log::Error("[Error] Fonts: fontconfig failed to start");
        return face;
    }
    const char* family = FamilyFor(_key);
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* got = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) face.file = reinterpret_cast<char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
        if (FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(got)) != family)
            Log::Warning(std::string("[Dangerous] Fonts: ") + family + " not installed, using " +
                         reinterpret_cast<char*>(got));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    if (face.file.empty()) Log::Error(std::string("[Error] Fonts: no font file found for ") + family);
    return face;
}

// A font file mapped into memory once: every size of a language opens the same bytes, so opening another size
// reads no file (each open from a path made its own file stream, and the glyph loads became seeks and reads).
// The mapping stays for the process (fonts may be open until exit).
SDL_RWops* FontBytes(const std::string& _file) {
    struct Mapped {
        const void* data = nullptr;
        size_t size = 0;
    };
    static std::map<std::string, Mapped> mapped;
    auto it = mapped.find(_file);
    if (it == mapped.end()) {
        Mapped m;
        const int fd = ::open(_file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* data = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) {
                m.data = data;
                m.size = static_cast<size_t>(st.st_size);
            }
        }
        if (fd >= 0) ::close(fd);
        it = mapped.emplace(_file, m).first;
    }
    // not mapped (a special file, say): the file itself, as before
    if (!it->second.data) return SDL_RWFromFile(_file.c_str(), "rb");
    return SDL_RWFromConstMem(it->second.data, static_cast<int>(it->second.size));
}

bool EnsureTtf() {
    static bool ok = [] {
        if (TTF_Init() == 0) return true;
        Log::Error(std::string("[Error] Fonts: TTF_Init failed: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// Decodes one UTF-8 character at _i (advancing it); malformed bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& _s, size_t& _i) {
    unsigned char c = static_cast<unsigned char>(_s[_i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || _i + extra >= _s.size() + (extra == 0 ? 1 : 0)) {
        ++_i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(_s[_i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++_i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    _i += extra + 1;
    return cp;
}

bool IsThaiMark(uint32_t _cp) {
    return _cp == 0x0E31 || (_cp >= 0x0E34 && _cp <= 0x0E3A) || (_cp >= 0x0E47 && _cp <= 0x0E4E);
}

bool IsHangul(uint32_t _cp) {
    return (_cp >= 0x1100 && _cp <= 0x11FF) || (_cp >= 0x3130 && _cp <= 0x318F) || (_cp >= 0xAC00 && _cp <= 0xD7AF);
}

// Scripts written without spaces between words: a line may break before any of their characters. Korean puts
// spaces between its words and breaks there, as Latin does.
bool BreaksAnywhere(uint32_t _cp) {
    if (IsHangul(_cp)) return false;
    return (_cp >= 0x0E00 && _cp <= 0x0E7F) || (_cp >= 0x2E80 && _cp <= 0x9FFF) || (_cp >= 0xF900 && _cp <= 0xFAFF) ||
           (_cp >= 0xFF00 && _cp <= 0xFFEF);
}

// Characters that never start a line (closing punctuation, small kana, the prolonged sound mark) stay with the one
// before.
bool NoLineStart(uint32_t _cp) {
    static constexpr std::u32string_view kClosing =
        U",.!?:;)]}"
        U"\u3001\u3002\uFF0C\uFF0E\u30FB\uFF1A\uFF1B\uFF01\uFF1F"
        U"\uFF09\u300D\u300F\u3011\u3015\u3009\u300B\uFF3D\uFF5D"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
        U"\u30FC";
    return kClosing.find(static_cast<char32_t>(_cp)) != std::u32string_view::npos;
}

// Opening brackets never end a line: they go down with the character after them.
bool NoLineEnd(uint32_t _cp) {
    static constexpr std::u32string_view kOpening = U"([{\uFF08\u300C\u300E\u3010\u3014\u3008\u300A\uFF3B\uFF5B";
    return kOpening.find(static_cast<char32_t>(_cp)) != std::u32string_view::npos;
}

uint32_t LastCodepoint(const std::string& _s) {
    size_t j = 0;
    uint32_t last = 0;
    while (j < _s.size())
        last = NextCodepoint(_s, j);
    return last;
}

uint32_t FirstCodepoint(const std::string& _s) {
    size_t j = 0;
    return _s.empty() ? 0 : NextCodepoint(_s, j);
}

size_t CodepointCount(const std::string& _s) {
    size_t n = 0, j = 0;
    while (j < _s.size()) {
        NextCodepoint(_s, j);
        ++n;
    }
    return n;
}

struct Token {
    std::string text;
    bool space = false;
};

// The pieces a line may break between: words, runs of spaces and single characters of the scripts that break
// anywhere, each with the punctuation that may not be parted from it.
std::vector<Token> Tokenize(const std::string& _s) {
    std::vector<Token> out;
    size_t i = 0;
    // the previous piece ended with an opening bracket
    bool holdOpen = false;
    while (i < _s.size()) {
        size_t start = i;
        uint32_t cp = NextCodepoint(_s, i);
        std::string piece = _s.substr(start, i - start);
        bool space = cp == ' ' || cp == '\t';
        bool attach = IsThaiMark(cp) || NoLineStart(cp);
        if (!out.empty() && !space && (holdOpen || (attach && !out.back().space))) {
            out.back().text += piece;
        } else if (!out.empty() && space && out.back().space) {
            out.back().text += piece;
        } else if (!out.empty() && !space && !BreaksAnywhere(cp) && !out.back().space && !out.back().text.empty()) {
            // a word keeps growing unless the previous piece was a break-anywhere character
            const uint32_t last = LastCodepoint(out.back().text);
            if (BreaksAnywhere(last) || IsThaiMark(last))
                out.push_back({piece, false});
            else
                out.back().text += piece;
        } else {
            out.push_back({piece, space});
        }
        holdOpen = !space && NoLineEnd(cp);
    }
    return out;
}

std::string TrimRight(std::string _s) {
    while (!_s.empty() && (_s.back() == ' ' || _s.back() == '\t'))
        _s.pop_back();
    return _s;
}

bool IsCjk(uint32_t _cp) { return BreaksAnywhere(_cp) && !(_cp >= 0x0E00 && _cp <= 0x0E7F); }

// A Japanese or Chinese paragraph whose last line would hold one or two characters takes the last piece of the
// line before down with them, when that line keeps something and the new last line fits.
template <class Fits>
void PullDownShortLastLine(std::vector<std::string>& _lines, size_t _paraFirstLine, const Fits& _fits) {
    if (_lines.size() < _paraFirstLine + 2) return;
    std::string& last = _lines.back();
    std::string& prev = _lines[_lines.size() - 2];
    const size_t count = CodepointCount(last);
    if (count == 0 || count > 2 || !IsCjk(FirstCodepoint(last)) || !IsCjk(LastCodepoint(prev))) return;
    std::vector<Token> pieces = Tokenize(prev);
    if (pieces.size() < 2 || pieces.back().space) return;
    const std::string moved = pieces.back().text;
    if (!_fits(moved + last)) return;
    std::string kept = TrimRight(prev.substr(0, prev.size() - moved.size()));
    if (kept.empty()) return;
    prev = std::move(kept);
    last = moved + last;
}

} // namespace

int FontPixelSize(float _size) {
    if (!(_size >= 1) || !std::isfinite(_size)) return 1;
    return std::min(512, static_cast<int>(std::lround(_size)));
}

TTF_Font* OpenFontFor(const std::string& _fontKey, int _pixelSize) {
    if (!EnsureTtf()) return nullptr;
    std::string key = CanonicalKey(_fontKey);
    // closed at exit so leak checks see a clean shutdown
    struct OpenFonts {
        std::map<std::pair<std::string, int>, TTF_Font*> fonts;
        ~OpenFonts() {
            for (auto& [k, f] : fonts)
                if (f) TTF_CloseFont(f);
            if (TTF_WasInit()) TTF_Quit();
        }
    };
    static OpenFonts openFonts;
    auto& open = openFonts.fonts;
    auto it = open.find({key, _pixelSize});
    if (it != open.end()) return it->second;
    FontFace& face = FaceFor(key);
    TTF_Font* font = nullptr;
    if (!face.file.empty()) {
        SDL_RWops* bytes = FontBytes(face.file);
        font = bytes ? TTF_OpenFontIndexRW(bytes, 1, _pixelSize, face.index) : nullptr;
        if (!font) Log::Error("[Error] Fonts: cannot open " + face.file + ": " + TTF_GetError());
    }
    open[{key, _pixelSize}] = font;
    return font;
}

namespace {
// Results of the font lookups by text: the same captions are measured again and again (best-fit sizes, wrapping,
// every relayout), and the answers never change once the fonts are open. Dropped whole when big, so texts that
// change every frame (damage numbers) cannot pile up.
template <class V> class TextMemo {
public:
    V* Find(const std::string& _key) {
        auto it = mMap.find(_key);
        return it == mMap.end() ? nullptr : &it->second;
    }
    const V& Keep(std::string _key, V _value) {
        if (mMap.size() >= kMaxEntries) mMap.clear();
        return mMap.insert_or_assign(std::move(_key), std::move(_value)).first->second;
    }

private:
    static constexpr size_t kMaxEntries = 16384;
    std::unordered_map<std::string, V> mMap;
};

std::string MemoKey(const std::string& _utf8, const std::string& _fontKey, int _px = 0) {
    std::string key;
    key.reserve(_utf8.size() + _fontKey.size() + 8);
    key += _utf8;
    key += '\x1f';
    key += _fontKey;
    key += '\x1f';
    key += std::to_string(_px);
    return key;
}

std::string ResolveFontKeyUncached(const std::string& _utf8, const std::string& _fontKey);
Vector2 MeasureUncached(const std::string& _utf8, const std::string& _fontKey, int _px);
} // namespace

std::string ResolveFontKey(const std::string& _utf8, const std::string& _fontKey) {
    static TextMemo<std::string> memo;
    std::string key = MemoKey(_utf8, _fontKey);
    if (const std::string* found = memo.Find(key)) return *found;
    return memo.Keep(std::move(key), ResolveFontKeyUncached(_utf8, _fontKey));
}

namespace {
std::string ResolveFontKeyUncached(const std::string& _utf8, const std::string& _fontKey) {
    std::string key = CanonicalKey(_fontKey);
    auto covers = [&](const std::string& _k) {
        TTF_Font* f = OpenFontFor(_k, 16);
        if (!f) return false;
        size_t i = 0;
        while (i < _utf8.size()) {
            uint32_t cp = NextCodepoint(_utf8, i);
            if (cp < 0x20 || cp == 0xFFFD) continue;
            if (!TTF_GlyphIsProvided32(f, cp)) return false;
        }
        return true;
    };
    bool ascii = std::all_of(_utf8.begin(), _utf8.end(), [](char _c) { return static_cast<unsigned char>(_c) < 0x80; });
    if (ascii || covers(key)) return key;
    for (const char* k : {"eng", "kr", "jp", "chi", "tai"})
        if (k != key && covers(k)) return k;
    return key;
}
} // namespace

std::vector<FontRun> SplitFontRuns(const std::string& _utf8, const std::string& _fontKey) {
    std::string key = ResolveFontKey(_utf8, _fontKey);
    std::vector<FontRun> runs;
    TTF_Font* main = OpenFontFor(key, 16);
    size_t i = 0;
    while (i < _utf8.size()) {
        size_t start = i;
        uint32_t cp = NextCodepoint(_utf8, i);
        std::string runKey = key;
        // spaces and control characters stay with the run they are in
        bool neutral = cp <= 0x20 || cp == 0xFFFD;
        if (!neutral && main && !TTF_GlyphIsProvided32(main, cp)) {
            for (const char* k : {"eng", "kr", "jp", "chi", "tai"}) {
                TTF_Font* f = OpenFontFor(k, 16);
                if (f && TTF_GlyphIsProvided32(f, cp)) {
                    runKey = k;
                    break;
                }
            }
        }
        if (!runs.empty() && (neutral || runs.back().fontKey == runKey))
            runs.back().text += _utf8.substr(start, i - start);
        else
            runs.push_back({_utf8.substr(start, i - start), runKey});
    }
    if (runs.empty()) runs.push_back({"", key});
    return runs;
}

std::string Fonts::FontFileFor(const std::string& _fontKey) { return FaceFor(CanonicalKey(_fontKey)).file; }

Vector2 Fonts::Measure(const std::string& _utf8, const std::string& _fontKey, float _size) {
    int px = FontPixelSize(_size);
    if (_utf8.empty()) return {0, LineHeight(_fontKey, _size)};
    static TextMemo<Vector2> memo;
    std::string memoKey = MemoKey(_utf8, _fontKey, px);
    if (const Vector2* found = memo.Find(memoKey)) return *found;
    return memo.Keep(std::move(memoKey), MeasureUncached(_utf8, _fontKey, px));
}

namespace {
Vector2 MeasureUncached(const std::string& _utf8, const std::string& _fontKey, int _px) {
    // a text mixing scripts that no one font covers is measured run by run
    float width = 0, height = 0;
    for (const FontRun& run : SplitFontRuns(_utf8, _fontKey)) {
        TTF_Font* font = OpenFontFor(run.fontKey, _px);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) {
            // no usable font: a rough estimate keeps layouts sane
            return {0.55f * _px * static_cast<float>(_utf8.size()), 1.2f * _px};
        }
        width += static_cast<float>(w);
        height = std::max(height, static_cast<float>(h));
    }
    return {width, height};
}
} // namespace

float Fonts::LineHeight(const std::string& _fontKey, float _size) {
    int px = FontPixelSize(_size);
    TTF_Font* font = OpenFontFor(_fontKey, px);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 1.2f * px;
}

std::vector<std::string> Fonts::WrapLines(const std::string& _utf8, const std::string& _fontKey, float _size,
                                          float _maxWidth) {
    std::vector<std::string> lines;
    std::string key = ResolveFontKey(_utf8, _fontKey);
    size_t start = 0;
    while (true) {
        size_t nl = _utf8.find('\n', start);
        std::string para = _utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (!(_maxWidth > 0)) {
            lines.push_back(para);
        } else {
            const size_t paraFirstLine = lines.size();
            std::string line;
            auto fits = [&](const std::string& _s) { return Fonts::Measure(TrimRight(_s), key, _size).x <= _maxWidth; };
            for (const Token& tok : Tokenize(para)) {
                if (tok.space) {
                    // blanks that open the text are kept ("  11 pcs" beside "10 pcs"); those a break leaves go
                    if (!line.empty() || lines.size() == paraFirstLine) line += tok.text;
                    continue;
                }
                if (fits(line + tok.text)) {
                    line += tok.text;
                    continue;
                }
                if (!TrimRight(line).empty()) {
                    lines.push_back(TrimRight(line));
                    line.clear();
                }
                if (fits(tok.text)) {
                    line = tok.text;
                    continue;
                }
                // a word wider than the line: cut it between characters
                size_t i = 0;
                while (i < tok.text.size()) {
                    size_t from = i;
                    NextCodepoint(tok.text, i);
                    std::string ch = tok.text.substr(from, i - from);
                    if (!line.empty() && !fits(line + ch)) {
                        lines.push_back(line);
                        line.clear();
                    }
                    line += ch;
                }
            }
            lines.push_back(TrimRight(line));
            PullDownShortLastLine(lines, paraFirstLine, fits);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

} // namespace engine
