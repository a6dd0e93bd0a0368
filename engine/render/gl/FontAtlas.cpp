/*
 * Bakes a regular and a bold face into one coverage texture with stb_truetype and looks up glyphs
 * in it. Load reads the font files, packs both faces, then turns the packed boxes into glyph quads
 * and keeps the line metrics and the smaller levels of the image. Both faces cover the same run of
 * code points, regular first, and Find relies on that order to compute its index. Until a load
 * succeeds there are no glyphs and Find returns null.
 */
#include "engine/render/gl/FontAtlas.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

constexpr char32_t kFirst = 32;
// Printable ASCII and the Latin-1 supplement (the C1 controls in between stay empty).
constexpr int kCount = 256 - 32;
constexpr int kAtlasWidth = 1024;
// Room for two faces.
constexpr int kAtlasHeight = 2048;
// Must lie within the baked range, since Find turns it into an index without checking it.
constexpr char32_t kFallback = U'?';

// The whole file in one read (a font is most of a megabyte); empty when it cannot be read.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file) {
        return {};
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read counts as a failure, so a truncated font never reaches the parser.
    if (file.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return {};
    }
    return bytes;
}

}  // namespace

// The environment variable wins over the built-in path; one that is set but empty counts as unset.
std::string FontAtlas::DefaultPath() {
    if (const char* path = std::getenv("BRAMO_FONT"); path != nullptr && *path != '\0') {
        return path;
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::string FontAtlas::DefaultBoldPath() {
    if (const char* path = std::getenv("BRAMO_FONT_BOLD"); path != nullptr && *path != '\0') {
        return path;
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

// A failed load is logged and not fatal: the caller gets an atlas without glyphs.
FontAtlas FontAtlas::LoadDefault() {
    FontAtlas font;
    if (std::string error; !font.Load(DefaultPath(), DefaultBoldPath(), error)) {
        log::Warning("text is not drawn: {}", error);
    }
    return font;
}

bool FontAtlas::Load(const std::string& path, const std::string& boldPath, std::string& error) {
    // stbtt_fontinfo points into these bytes instead of copying them, so they must stay alive
    // until the metrics have been read at the end.
    const std::vector<unsigned char> data = ReadFile(path);
    stbtt_fontinfo info;
    if (data.empty() ||
        stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
        error = "no TrueType font at '" + path + "'";
        return false;
    }
    std::vector<unsigned char> boldData =
        boldPath.empty() ? std::vector<unsigned char>{} : ReadFile(boldPath);
    stbtt_fontinfo boldInfo;
    // A missing or unreadable bold face is no error: the regular face is packed a second time in
    // its place, so the bold half of the glyph table is still filled.
    if (boldData.empty() || stbtt_InitFont(&boldInfo, boldData.data(),
                                           stbtt_GetFontOffsetForIndex(boldData.data(), 0)) == 0) {
        boldData = data;
    }

    std::vector<std::uint8_t> pixels(std::size_t{kAtlasWidth} * kAtlasHeight, 0);
    std::vector<stbtt_packedchar> packed(std::size_t{kCount} * 2);
    stbtt_pack_context context;
    if (stbtt_PackBegin(&context, pixels.data(), kAtlasWidth, kAtlasHeight, 0, 1, nullptr) == 0) {
        error = "the font atlas could not be set up";
        return false;
    }
    // Bakes glyphs at twice the horizontal resolution for smoother placement between pixels. It
    // affects the ranges packed after it, so it has to come before them.
    stbtt_PackSetOversampling(&context, 2, 1);
    // The single & runs both calls whatever the first returns, and leaves 0 if either face did not
    // fit completely.
    const int fitted =
        stbtt_PackFontRange(&context, data.data(), 0, kBakedSize, static_cast<int>(kFirst), kCount,
                            packed.data()) &
        stbtt_PackFontRange(&context, boldData.data(), 0, kBakedSize, static_cast<int>(kFirst),
                            kCount, packed.data() + kCount);
    stbtt_PackEnd(&context);
    if (fitted == 0) {
        error = "the glyphs of '" + path + "' do not fit the font atlas";
        return false;
    }

    // The members are written from here on, after the last failure return, so a failed Load leaves
    // the atlas as it was.
    glyphs_.assign(packed.size(), Glyph{});
    for (std::size_t i = 0; i < packed.size(); ++i) {
        // The pen starts at 0 for each glyph and stb moves it on by the advance, so x afterwards
        // is the advance stored last in the glyph.
        float x = 0.0f;
        float y = 0.0f;
        stbtt_aligned_quad quad;
        stbtt_GetPackedQuad(packed.data(), kAtlasWidth, kAtlasHeight, static_cast<int>(i), &x, &y,
                            &quad, 0);
        // stb measures y downwards from the baseline; glyphs here measure it upwards.
        glyphs_[i] = {
            {quad.x0, -quad.y1}, {quad.x1, -quad.y0}, {quad.s0, quad.t1}, {quad.s1, quad.t0}, x};
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    ascent_ = static_cast<float>(ascent) * scale;
    // The descent is negative in font units, so subtracting it adds to the height: 1900, -500 and
    // a gap of 100 make 2500 units before scaling.
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;
    width_ = kAtlasWidth;
    height_ = kAtlasHeight;
    pixels_ = std::move(pixels);
    levels_ = HalvedLevels(pixels_, width_, height_, 1);
    return true;
}

const Glyph* FontAtlas::Find(char32_t codePoint, bool bold) const noexcept {
    if (glyphs_.empty()) {
        return nullptr;
    }
    // The baked range is 32 to 255; anything outside it is shown as the fallback glyph.
    const bool inside = codePoint >= kFirst && codePoint < kFirst + kCount;
    const std::size_t face = bold ? std::size_t{kCount} : 0;
    // For a bold 'A' (65) the index is 224 + 65 - 32 = 257; an unbaked code point in the regular
    // face gives 63 - 32 = 31.
    return &glyphs_[face + static_cast<std::size_t>((inside ? codePoint : kFallback) - kFirst)];
}

}  // namespace engine::gl
