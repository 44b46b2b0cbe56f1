#include "platform/backend/sdl/render/SurfaceTextures.h"

#include <GLES3/gl3.h>

#include <cassert>
#include <chrono>

namespace engine::sdl {

SurfaceTextures::SurfaceTextures(Painting painting, int size) : painting(painting), size(size) {
    if (painting == Painting::Worker) {
        fromWorker = std::async(std::launch::async, [size] {
            std::vector<SurfaceImage> images;
            for (int layer = 0; layer < kLayers; ++layer) images.push_back(Paint(layer, size));
            return images;
        });
        return;
    }
    std::vector<SurfaceImage> coarse;
    for (int layer = 0; layer < kLayers; ++layer) coarse.push_back(Paint(layer, kSketchSize));
    sketches = Upload(coarse);
}

SurfaceTextures::~SurfaceTextures() {
    if (fromWorker.valid()) fromWorker.wait();
    glDeleteTextures(1, &painted);
    glDeleteTextures(1, &sketches);
}

SurfaceImage SurfaceTextures::Paint(int layer, int size) {
    return layer == kCloudLayer ? SurfaceBaker::BakeClouds(size) : SurfaceBaker::Bake(static_cast<SurfacePattern>(layer), size);
}

bool SurfaceTextures::WouldWait() const {
    return painted == 0 && fromWorker.valid() && fromWorker.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

unsigned SurfaceTextures::ForDrawing() {
    if (painted != 0) return painted;
    if (painting == Painting::Worker) {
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
    sliced.push_back(Paint(static_cast<int>(sliced.size()), size));
    if (static_cast<int>(sliced.size()) < kLayers) return sketches;
    painted = Upload(sliced);
    sliced.clear();
    sliced.shrink_to_fit();
    glDeleteTextures(1, &sketches);
    sketches = 0;
    return painted;
}

unsigned SurfaceTextures::Upload(const std::vector<SurfaceImage>& images) const {
    assert(static_cast<int>(images.size()) == kLayers);
    const int side = images.front().size;
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    int levels = 1;
    while ((side >> levels) > 0) ++levels;
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels, GL_RGBA8, side, side, kLayers);
    for (int layer = 0; layer < kLayers; ++layer) {
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, side, side, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        images[static_cast<size_t>(layer)].rgba.data());
    }
    if (levels > 1) glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // The nearest mip level only: a software rasteriser pays twice for blending two levels.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return texture;
}

}  // namespace engine::sdl
