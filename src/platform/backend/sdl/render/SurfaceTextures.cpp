/*
 * Paints the layers' pictures with their mip levels on the CPU and loads them into one GL texture
 * array. With a worker, the constructor starts the task and the first ForDrawing collects its
 * pictures; otherwise ForDrawing paints them itself, one layer a call, while the small sketch
 * array stands in. GL calls stay on the caller's thread, because the task hands back plain pixels
 * through the future. Once `painted` is non-zero both ways have ended and ForDrawing just returns
 * it.
 */
#include "platform/backend/sdl/render/SurfaceTextures.h"

#include <GLES3/gl3.h>

#include <cassert>
#include <chrono>

namespace engine::sdl {

SurfaceTextures::SurfaceTextures(Painting painting, int size) : painting(painting), size(size) {
    if (painting == Painting::Worker) {
        // Captures the size by value and not `this`, so the task shares no member with the drawing
        // thread.
        fromWorker = std::async(std::launch::async, [size] {
            std::vector<MipChain> pictures;
            for (int layer = 0; layer < kLayers; ++layer) pictures.push_back(PaintWithLevels(layer, size));
            return pictures;
        });
        return;
    }
    std::vector<MipChain> coarse;
    for (int layer = 0; layer < kLayers; ++layer) coarse.push_back(PaintWithLevels(layer, kSketchSize));
    sketches = Upload(coarse);
}

SurfaceTextures::~SurfaceTextures() {
    // The future is invalid in slice mode and after get() has taken the result, and waiting on an
    // invalid one is undefined.
    if (fromWorker.valid()) fromWorker.wait();
    glDeleteTextures(1, &painted);
    glDeleteTextures(1, &sketches);
}

SurfaceImage SurfaceTextures::Paint(int layer, int size) {
    // The cloud layer's number equals SurfacePattern::Count, which is no pattern, so it must be
    // caught before the cast.
    return layer == kCloudLayer ? SurfaceBaker::BakeClouds(size) : SurfaceBaker::Bake(static_cast<SurfacePattern>(layer), size);
}

MipChain SurfaceTextures::PaintWithLevels(int layer, int size) {
    SurfaceImage picture = Paint(layer, size);
    return MipChain::Of({picture.size, picture.size, std::move(picture.rgba)});
}

bool SurfaceTextures::WouldWait() const {
    // A zero timeout only asks for the state and does not block.
    return painted == 0 && fromWorker.valid() && fromWorker.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

unsigned SurfaceTextures::ForDrawing() {
    if (painted != 0) return painted;
    if (painting == Painting::Worker) {
        // get() blocks until the task ends and empties the future, so it may run only once;
        // `painted` guards that.
        painted = Upload(fromWorker.get());
        return painted;
    }
    return PaintNextSlice();
}

unsigned SurfaceTextures::PaintNextSlice() {
    // The first frame goes on screen without waiting for any picture.
    if (!firstDrawDone) {
        firstDrawDone = true;
        return sketches;
    }
    // The count of finished pictures is also the next layer's number: with 3 done, layer 3 is
    // painted now.
    sliced.push_back(PaintWithLevels(static_cast<int>(sliced.size()), size));
    if (static_cast<int>(sliced.size()) < kLayers) return sketches;
    painted = Upload(sliced);
    sliced.clear();
    sliced.shrink_to_fit();
    // The sketch array's name dies here, so callers must take the texture from ForDrawing for each
    // draw and not keep it.
    glDeleteTextures(1, &sketches);
    sketches = 0;
    return painted;
}

unsigned SurfaceTextures::Upload(const std::vector<MipChain>& pictures) const {
    assert(static_cast<int>(pictures.size()) == kLayers);
    const std::vector<MipChain::Level>& first = pictures.front().Levels();
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    // Storage is fixed here from the first picture, so every layer needs the same size and number
    // of levels.
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLsizei>(first.size()), GL_RGBA8, first.front().width,
                   first.front().height, kLayers);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int layer = 0; layer < kLayers; ++layer) {
        const std::vector<MipChain::Level>& levels = pictures[static_cast<size_t>(layer)].Levels();
        for (size_t level = 0; level < levels.size(); ++level) {
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(level), 0, 0, layer, levels[level].width,
                            levels[level].height, 1, GL_RGBA, GL_UNSIGNED_BYTE, levels[level].rgba.data());
        }
    }
    // The nearest mip level only: a software rasteriser pays twice for blending two levels.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return texture;
}

}  // namespace engine::sdl
