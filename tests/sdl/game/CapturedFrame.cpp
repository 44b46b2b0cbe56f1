/*
 * Turns an engine capture into packed RGB bytes, and compiles stb_image's function bodies for the
 * program.
 */
#define STB_IMAGE_IMPLEMENTATION
#include "CapturedFrame.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Engine.h"

Picture CaptureFrame(engine::Engine& engine, const std::string& path) {
    // A file left by an earlier run would otherwise load and hide a failed capture.
    std::filesystem::remove(path);
    engine.RequestCapture(path);
    engine.Frame();
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!pixels) {
        ADD_FAILURE() << "no capture at " << path;
        return picture;
    }
    // Three channels were requested, so 4x2 pixels give 24 bytes.
    picture.rgb.assign(pixels, pixels + static_cast<size_t>(picture.width * picture.height * 3));
    stbi_image_free(pixels);
    return picture;
}
