// The 2D pass's pictures of models (weapons on the HUD and the store's cards, the supplies): each model is
// photographed once, the first time its sprite is shown, by one studio camera under one light, given a dark
// outline so it reads on any panel at small sizes, and kept for the rest of the run in atlas pages, each
// made when the one before is full (the level shows a few pictures, the store many).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/ui/UiTypes.h"
#include "platform/engine/render/ModelPictures.h"

namespace engine::sdl {

class RenderTarget;
class SceneRenderer;

// Where a picture lies in its texture, and its proportions (width over height) for fitting it into a rect.
struct SpritePicture {
    unsigned texture = 0;
    UvRect uv;
    float aspect = 1.0f;
};

class ModelPictureAtlas {
public:
    // Every picture's cell: wide enough for a rifle, high enough for a vest. Pages grow as they are needed:
    // the first holds one cell (a level shows one or two pictures), each next one twice as many as the one
    // before, up to 4 x 2 cells (a store tab's cards).
    static constexpr int kCellWidth = 256;
    static constexpr int kCellHeight = 128;
    static constexpr int kLargestPageColumns = 4;
    static constexpr int kLargestPageCells = 8;
    static constexpr int kCells = 32;
    // A cell's levels down to two texels by one, the last that stay inside it: nothing smaller is drawn.
    static constexpr int kLevels = 8;
    // The studio draws at twice the cell's size and the picture is averaged down: smooth edges.
    static constexpr int kSupersample = 2;
    // Clear space round the picture inside its cell, for the outline and the smaller mip levels.
    static constexpr int kCellMargin = 8;
    static constexpr int kOutlinePixels = 3;

    // The renderer must outlive the atlas. Nothing touches GL before the first picture.
    explicit ModelPictureAtlas(SceneRenderer& scene);
    ~ModelPictureAtlas();
    ModelPictureAtlas(const ModelPictureAtlas&) = delete;
    ModelPictureAtlas& operator=(const ModelPictureAtlas&) = delete;

    // Whether the sprite is a model's picture (without photographing it).
    static bool Stands(const std::string& sprite) { return ModelPictures::Has(sprite); }
    // The sprite's picture, photographed now if it is new; nullopt when the sprite is no model's picture,
    // its model is empty, or the atlas is full.
    std::optional<SpritePicture> PictureOf(const std::string& sprite);
    // Pictures photographed so far.
    int Count() const { return static_cast<int>(pictures_.size()); }

    // One cell's picture as the studio left it: straight-alpha RGBA, top row first, kSupersample times the
    // cell. Averaged down, outlined and cropped to what it shows (public for the tests of the outline).
    struct Photo {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };
    struct Developed {
        Photo picture;
        // The part of the picture that shows the model and its outline, in its pixels.
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    static Developed Develop(const Photo& studio);

private:
    std::optional<SpritePicture> Photograph(const ModelPictures::Entry& entry);
    bool PrepareStudio();
    // A page's texture and how its cells lie in it, in rows from the top left.
    struct Page {
        unsigned texture = 0;
        int columns = 0;
        int rows = 0;
        int used = 0;
        int Cells() const { return columns * rows; }
    };
    // The page the next cell goes on, made when the one before is full.
    Page& PageForNextCell();

    SceneRenderer& scene_;
    std::vector<Page> pages_;
    std::unique_ptr<RenderTarget> studio_;
    bool studioFailed_ = false;
    // A missing picture is remembered too, so a sprite that cannot be had is not tried every frame.
    std::unordered_map<std::string, std::optional<SpritePicture>> pictures_;
    int nextCell_ = 0;
};

}  // namespace engine::sdl
