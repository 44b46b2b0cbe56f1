// The world's surface pictures as one GL texture array, one layer per pattern and the clouds after them.
#pragma once

#include <future>
#include <vector>

#include "platform/backend/sdl/render/MipChain.h"
#include "platform/backend/sdl/render/RenderTypes.h"
#include "platform/backend/sdl/render/SurfaceBaker.h"

namespace engine::sdl {

// Where threads exist the pictures are painted on a worker while the rest of the game starts, and the
// first draw waits for whatever is left. Without threads (a browser page) painting them all would hold up
// the first frame, so the first draw gets sketches (every picture painted at 8x8 texels, which costs next
// to nothing) and every later draw paints one more full picture until all are in.
class SurfaceTextures {
public:
    static constexpr int kLayers = static_cast<int>(SurfacePattern::Count) + 1;
    static constexpr int kCloudLayer = static_cast<int>(SurfacePattern::Count);
    // Texels across a sketch: enough for a picture's average colour and a hint of its pattern.
    static constexpr int kSketchSize = 8;
    enum class Painting { Worker, DrawSlices };
    static constexpr Painting kDefaultPainting =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        Painting::DrawSlices;
#else
        Painting::Worker;
#endif

    // Needs a current GL context; starts painting at once.
    explicit SurfaceTextures(Painting painting = kDefaultPainting, int size = SurfaceBaker::kDefaultSize);
    ~SurfaceTextures();
    SurfaceTextures(const SurfaceTextures&) = delete;
    SurfaceTextures& operator=(const SurfaceTextures&) = delete;

    // The texture array to draw with now (see the class comment for what that costs).
    unsigned ForDrawing();
    // Whether the full pictures, not the sketches, are what ForDrawing hands out.
    bool Painted() const { return painted != 0; }
    // Whether a draw now would wait for the worker's painting.
    bool WouldWait() const;

    // The picture of one layer: a pattern's, or the clouds'.
    static SurfaceImage Paint(int layer, int size);
    // The same with its smaller levels, made where it is painted.
    static MipChain PaintWithLevels(int layer, int size);

private:
    unsigned PaintNextSlice();
    unsigned Upload(const std::vector<MipChain>& pictures) const;

    const Painting painting;
    const int size;
    std::future<std::vector<MipChain>> fromWorker;
    std::vector<MipChain> sliced;
    unsigned painted = 0;
    unsigned sketches = 0;
    bool firstDrawDone = false;
};

}  // namespace engine::sdl
