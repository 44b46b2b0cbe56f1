/*
 * Builds the levels of a mipmapped texture on the CPU by box filtering. The chain takes the first
 * picture over by move, then computes each further level from the one just made, until the
 * picture's size or the caller's limit ends it. Each step works on plain bytes and needs no GL
 * context.
 */
#include "platform/backend/sdl/render/MipChain.h"

#include <algorithm>
#include <cassert>

namespace engine::sdl {

namespace {

constexpr int kChannels = 4;

}  // namespace

MipChain MipChain::Of(Level picture, int maxLevels) {
    assert(picture.rgba.size() == static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * kChannels);
    MipChain chain;
    // A 256 by 128 picture has nine levels down to one texel; a limit of 8 stops at 2 by 1.
    const int count = std::min(maxLevels, LevelsFor(picture.width, picture.height));
    // At least one, since the first picture is kept even when the limit is zero.
    chain.levels.reserve(static_cast<size_t>(std::max(count, 1)));
    chain.levels.push_back(std::move(picture));
    while (static_cast<int>(chain.levels.size()) < count) chain.levels.push_back(Halve(chain.levels.back()));
    return chain;
}

int MipChain::LevelsFor(int width, int height) {
    int levels = 1;
    // The longer side decides, halved rounding down as Halve does: 5, 2, 1 makes three levels.
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

MipChain::Level MipChain::Halve(const Level& level) {
    Level half;
    half.width = std::max(1, level.width / 2);
    half.height = std::max(1, level.height / 2);
    half.rgba.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) * kChannels);
    // A side of one texel stays one; else each texel covers two, and an odd side's last row or column is
    // left out.
    const int spanX = level.width > 1 ? 2 : 1;
    const int spanY = level.height > 1 ? 2 : 1;
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int channel = 0; channel < kChannels; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < spanY; ++dy) {
                    for (int dx = 0; dx < spanX; ++dx) {
                        const size_t at = (static_cast<size_t>(y * spanY + dy) * static_cast<size_t>(level.width) +
                                           static_cast<size_t>(x * spanX + dx)) * kChannels;
                        sum += level.rgba[at + static_cast<size_t>(channel)];
                    }
                }
                const int count = spanX * spanY;
                // Adding half the count rounds to nearest: a sum of 6 over four texels gives (6 +
                // 2) / 4 = 2.
                half.rgba[(static_cast<size_t>(y) * static_cast<size_t>(half.width) + static_cast<size_t>(x)) * kChannels +
                          static_cast<size_t>(channel)] = static_cast<uint8_t>((sum + count / 2) / count);
            }
        }
    }
    return half;
}

}  // namespace engine::sdl
