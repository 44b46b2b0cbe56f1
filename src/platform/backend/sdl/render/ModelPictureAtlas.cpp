/*
 * Turns a sprite's model into a cropped, outlined picture on a shared texture page. A request
 * first looks in the cache; a new sprite is posed, framed by an orthographic camera, drawn into an
 * offscreen target and read back to the CPU. There it is flipped, averaged down, outlined and
 * measured, and its mip levels are then written into the next cell. Cells are handed out in order
 * and never given back, so the texture and coordinates returned hold until the atlas is destroyed.
 * Drawing and uploading need a current GL context and leave framebuffer 0 and no 2D texture bound.
 */
#include "platform/backend/sdl/render/ModelPictureAtlas.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/backend/sdl/render/MipChain.h"
#include "platform/backend/sdl/render/RenderTarget.h"
#include "platform/backend/sdl/render/RenderTypes.h"
#include "platform/backend/sdl/render/SceneRenderer.h"
#include "platform/engine/Log.h"

namespace engine::sdl {
namespace {

// The studio's picture is 512 by 256 pixels, in the same proportions as a cell, so averaging down
// does not stretch it.
constexpr int kStudioWidth = ModelPictureAtlas::kCellWidth * ModelPictureAtlas::kSupersample;
constexpr int kStudioHeight = ModelPictureAtlas::kCellHeight * ModelPictureAtlas::kSupersample;
// One cell on the first page, then twice as many on each next one up to the largest page.
int CellsOnPage(size_t page) {
    // Pages hold 1, 2, 4, 8, 8 and so on; the first four together hold 15 cells.
    int cells = 1;
    for (size_t before = 0; before < page && cells < ModelPictureAtlas::kLargestPageCells; ++before) cells *= 2;
    return cells;
}

// The camera stands this far in front of the model: far enough that the highlight falls as in a photo.
constexpr float kCameraDistance = 50.0f;
// Room in metres before the nearest and behind the farthest point, so the clip planes do not cut a
// surface lying exactly on them.
constexpr float kDepthSlack = 1.0f;
// The outline: nearly black, a little blue, so dark guns still part from it.
constexpr glm::vec3 kOutlineColor{0.03f, 0.035f, 0.05f};
// A pixel covered by a third or more gets a fully solid outline, since 1/3 * 3 reaches the cap of
// 1.
constexpr float kThinPartBoost = 3.0f;

// The studio's one light, from above the camera's left shoulder, and a bright fill so dark steel reads.
LightSetup StudioLight() {
    LightSetup light;
    light.direction = glm::normalize(glm::vec3(0.55f, -0.65f, 0.5f));
    light.color = glm::vec3(1.05f, 1.0f, 0.94f);
    light.ambientSky = glm::vec3(0.62f, 0.64f, 0.7f);
    light.ambientGround = glm::vec3(0.34f, 0.33f, 0.32f);
    // Fog starts farther away than anything in the studio can be.
    light.fogStart = light.fogEnd = std::numeric_limits<float>::max() * 0.5f;
    return light;
}

// The turns apply in the order yaw, tilt, roll, each about the model's origin. Roll comes last,
// about the viewing axis, so it turns the finished view within the picture and does not change
// which side is seen.
glm::mat4 PoseMatrix(const ModelPictures::Pose& pose) {
    const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(pose.yawDegrees), glm::vec3(0, 1, 0));
    // Tipping about x by a negative angle brings the top towards a camera that looks along +z; turning about
    // z by a negative angle rolls the picture clockwise.
    const glm::mat4 tipped = glm::rotate(glm::mat4(1.0f), glm::radians(-pose.tiltDegrees), glm::vec3(1, 0, 0)) * turned;
    return glm::rotate(glm::mat4(1.0f), glm::radians(-pose.rollDegrees), glm::vec3(0, 0, 1)) * tipped;
}

// Starts inside out, so the first vertex replaces both corners.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
};

// Measures the vertices after posing; the turned corners of the unposed box would give a looser
// frame and a smaller picture.
Bounds PosedBounds(const Model& model, const glm::mat4& pose) {
    Bounds bounds;
    for (const ModelVertex& vertex : model.Vertices()) {
        const glm::vec3 at = glm::vec3(pose * glm::vec4(vertex.position, 1.0f));
        bounds.min = glm::min(bounds.min, at);
        bounds.max = glm::max(bounds.max, at);
    }
    return bounds;
}

// The camera that frames the posed model in the studio's picture, inside the cell's margin.
CameraView StudioCamera(const Bounds& bounds) {
    // The floor keeps the divisions below from meeting zero when a model is flat and seen edge on.
    const glm::vec2 size = glm::max(glm::vec2(bounds.max - bounds.min), glm::vec2(1e-4f));
    // The margin is 16 studio pixels, 8 in the cell, which leaves the outline's 3 pixels room
    // inside the cell.
    const float margin = static_cast<float>(ModelPictureAtlas::kCellMargin * ModelPictureAtlas::kSupersample);
    // The tighter side sets one scale for both axes, so proportions hold. A model 2 m by 0.5 m
    // allows 480 / 2 = 240 and 224 / 0.5 = 448 pixels a metre, and 240 is taken.
    const float pixelsPerMetre = std::min((kStudioWidth - 2 * margin) / size.x, (kStudioHeight - 2 * margin) / size.y);
    const glm::vec2 half{kStudioWidth * 0.5f / pixelsPerMetre, kStudioHeight * 0.5f / pixelsPerMetre};
    const glm::vec2 centre = glm::vec2(bounds.min + bounds.max) * 0.5f;
    CameraView view;
    const float eyeZ = bounds.min.z - kCameraDistance;
    // Moves the eye to the origin without turning it, so the model's nearest point lies at depth
    // 50 and the near plane at 49. The left-handed projection looks along +z.
    view.view = glm::translate(glm::mat4(1.0f), glm::vec3(-centre, -eyeZ));
    view.projection = glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, kCameraDistance - kDepthSlack,
                                      kCameraDistance + (bounds.max.z - bounds.min.z) + kDepthSlack);
    view.position = glm::vec3(centre, eyeZ);
    return view;
}

}  // namespace

ModelPictureAtlas::ModelPictureAtlas(SceneRenderer& scene) : scene_(scene) {}

// Pictures handed out carry only the texture's name, so they must not be drawn after this.
ModelPictureAtlas::~ModelPictureAtlas() {
    for (const Page& page : pages_) glDeleteTextures(1, &page.texture);
}

// A failed photograph is cached like a good one, so its warning is logged once. A sprite with no
// entry is not cached and is looked up again on each call.
std::optional<SpritePicture> ModelPictureAtlas::PictureOf(const std::string& sprite) {
    if (const auto found = pictures_.find(sprite); found != pictures_.end()) return found->second;
    const ModelPictures::Entry* entry = ModelPictures::Find(sprite);
    if (!entry) return std::nullopt;
    std::optional<SpritePicture> picture = Photograph(*entry);
    if (!picture) Log::Warning("No picture of the model for '" + sprite + "'; it shows as a plain panel");
    pictures_.emplace(sprite, picture);
    return picture;
}

// A failure is remembered and ends all later attempts. Success is not lasting: Photograph releases
// the target, so the next new picture creates it again here.
bool ModelPictureAtlas::PrepareStudio() {
    if (studio_) return true;
    if (studioFailed_) return false;
    std::string error;
    studio_ = RenderTarget::Create(kStudioWidth, kStudioHeight, error);
    if (!studio_) {
        studioFailed_ = true;
        Log::Warning("Model pictures are not available: " + error);
        return false;
    }
    return true;
}

// The reference returned points into pages_ and is valid only until another page is added.
ModelPictureAtlas::Page& ModelPictureAtlas::PageForNextCell() {
    if (!pages_.empty() && pages_.back().used < pages_.back().Cells()) return pages_.back();
    const int cells = CellsOnPage(pages_.size());
    Page page;
    // Eight cells make 4 columns and 2 rows, a texture of 1024 by 256; smaller pages are a single
    // row.
    page.columns = std::min(cells, kLargestPageColumns);
    page.rows = cells / page.columns;
    const int width = page.columns * kCellWidth;
    const int height = page.rows * kCellHeight;
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glTexStorage2D(GL_TEXTURE_2D, kLevels, GL_RGBA8, width, height);
    // Clear, so the filtering of a small level at a cell's edge reads nothing from an empty neighbour.
    const std::vector<uint8_t> clear(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // The buffer is sized for the largest level, so the smaller ones read just its beginning.
    for (int level = 0; level < kLevels; ++level) {
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width >> level, height >> level, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    }
    // The chain ends before one texel, so sampling is held to the levels that exist.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLevels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Page has no destructor that frees the texture, so the local copy going away leaves it alive.
    pages_.push_back(page);
    return pages_.back();
}

std::optional<SpritePicture> ModelPictureAtlas::Photograph(const ModelPictures::Entry& entry) {
    // The limit counts cells over all pages and is tested first, so a full atlas does not create a
    // studio target.
    if (nextCell_ >= kCells || !PrepareStudio()) return std::nullopt;
    const glm::mat4 pose = PoseMatrix(entry.pose);
    DrawInstance instance;
    instance.model = pose;
    instance.castShadows = false;
    instance.shape = entry.model.get();
    const Viewport target = studio_->Target();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Alpha zero marks what the model does not cover; Develop reads coverage from it.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    scene_.RenderOver(StudioCamera(PosedBounds(*entry.model, pose)), StudioLight(), std::span<const DrawInstance>(&instance, 1), target);

    Photo studio{kStudioWidth, kStudioHeight, std::vector<uint8_t>(static_cast<size_t>(kStudioWidth) * kStudioHeight * 4)};
    // Bound again so the read comes from the studio whatever the renderer left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kStudioWidth, kStudioHeight, GL_RGBA, GL_UNSIGNED_BYTE, studio.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Photographs come in bursts (a level's one or two, a store tab's cards): the studio's target is let
    // go after each rather than kept for the whole run.
    studio_.reset();
    // GL reads the bottom row first; the atlas keeps the top row first, as the 2D pass shows pictures.
    const size_t stride = static_cast<size_t>(kStudioWidth) * 4;
    // Swaps rows in place from both ends towards the middle: row 0 with row 255, and row 127 with
    // row 128.
    for (int row = 0; row < kStudioHeight / 2; ++row) {
        std::swap_ranges(studio.rgba.begin() + static_cast<std::ptrdiff_t>(row * stride),
                         studio.rgba.begin() + static_cast<std::ptrdiff_t>((row + 1) * stride),
                         studio.rgba.begin() + static_cast<std::ptrdiff_t>((kStudioHeight - 1 - row) * stride));
    }
    Developed developed = Develop(studio);
    // Nothing visible was drawn, so the crop is still inside out. Leaving before a page is asked
    // for means no cell is spent.
    if (developed.right <= developed.left || developed.bottom <= developed.top) return std::nullopt;

    Page& page = PageForNextCell();
    const int cell = page.used++;
    ++nextCell_;
    // Cell 5 on a page of four columns is column 1, row 1, so it starts at (256, 128).
    const int x = (cell % page.columns) * kCellWidth;
    const int y = (cell / page.columns) * kCellHeight;
    // Only the pixels are moved out; the crop edges in developed are still needed below.
    const MipChain levels = MipChain::Of({kCellWidth, kCellHeight, std::move(developed.picture.rgba)}, kLevels);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t level = 0; level < levels.Levels().size(); ++level) {
        const MipChain::Level& texels = levels.Levels()[level];
        // Cell corners are multiples of 256 and 128, so shifting by up to 7 divides exactly and
        // each level lands in its own cell: at level 7 a cell is 2 by 1 texels.
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), x >> level, y >> level, texels.width, texels.height,
                        GL_RGBA, GL_UNSIGNED_BYTE, texels.rgba.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    const glm::vec2 size{static_cast<float>(page.columns * kCellWidth), static_cast<float>(page.rows * kCellHeight)};
    SpritePicture picture;
    picture.texture = page.texture;
    // The coordinates frame the crop, not the whole cell, so the picture shown has no empty
    // border. Rows were uploaded top first, so v grows downwards.
    picture.uv.topLeft = glm::vec2(static_cast<float>(x + developed.left), static_cast<float>(y + developed.top)) / size;
    picture.uv.bottomRight = glm::vec2(static_cast<float>(x + developed.right), static_cast<float>(y + developed.bottom)) / size;
    picture.aspect = static_cast<float>(developed.right - developed.left) / static_cast<float>(developed.bottom - developed.top);
    return picture;
}

// Works in three steps: average the samples, lay the grown outline beneath the model, and widen
// the crop round each pixel that shows something. It touches no GL and no atlas state.
ModelPictureAtlas::Developed ModelPictureAtlas::Develop(const Photo& studio) {
    const int width = studio.width / kSupersample;
    const int height = studio.height / kSupersample;
    // Averaged down in premultiplied colour, so the edges blend with nothing rather than with black.
    std::vector<glm::vec4> colour(static_cast<size_t>(width) * static_cast<size_t>(height), glm::vec4(0.0f));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSupersample; ++sy) {
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const size_t at = (static_cast<size_t>(y * kSupersample + sy) * static_cast<size_t>(studio.width) +
                                       static_cast<size_t>(x * kSupersample + sx)) * 4;
                    // Weighting by alpha keeps edge colours true: one opaque white sample among
                    // four empty ones' places gives 0.25 for both colour and alpha, which divides
                    // back to white below.
                    const float alpha = studio.rgba[at + 3] / 255.0f;
                    sum += glm::vec4(glm::vec3(studio.rgba[at], studio.rgba[at + 1], studio.rgba[at + 2]) / 255.0f * alpha, alpha);
                }
            }
            colour[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = sum / float(kSupersample * kSupersample);
        }
    }
    Developed developed;
    developed.picture = {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0)};
    // Left and top start at the far edges while right and bottom start at zero, so a picture with
    // nothing in it keeps an empty crop.
    developed.left = width;
    developed.top = height;
    constexpr int reach = kOutlinePixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The outline is the model's coverage grown by a few pixels, laid under the model.
            float outline = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // Keeps the reach a disc, so the outline is round at corners: offset (2, 2)
                    // gives 8 and counts, (3, 1) gives 10 against a limit of 9 and does not.
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height || dx * dx + dy * dy > reach * reach) continue;
                    outline = std::max(outline, colour[static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx)].a);
                }
            }
            // A thin part (a bow string) covers a pixel only partly; its outline is still drawn solid.
            outline = std::min(1.0f, outline * kThinPartBoost);
            const glm::vec4 model = colour[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            // The model is laid over the outline, which fills only what the model leaves open: a
            // half covered edge pixel with a solid outline becomes opaque, half model and half
            // outline colour.
            const float alpha = model.a + outline * (1.0f - model.a);
            if (alpha <= 0.0f) continue;
            const glm::vec3 premultiplied = glm::vec3(model) + kOutlineColor * outline * (1.0f - model.a);
            // Back to straight colour, as the mip chain expects; alpha is above zero here.
            const glm::vec3 straight = premultiplied / alpha;
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            for (int channel = 0; channel < 3; ++channel) {
                developed.picture.rgba[at + static_cast<size_t>(channel)] =
                    static_cast<uint8_t>(std::lround(std::clamp(straight[channel], 0.0f, 1.0f) * 255.0f));
            }
            developed.picture.rgba[at + 3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
            developed.left = std::min(developed.left, x);
            developed.top = std::min(developed.top, y);
            // Right and bottom lie one past the last shown pixel, so their difference from left
            // and top is the size.
            developed.right = std::max(developed.right, x + 1);
            developed.bottom = std::max(developed.bottom, y + 1);
        }
    }
    return developed;
}

}  // namespace engine::sdl
