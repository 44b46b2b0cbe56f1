// glReadPixels into a top-down RGBA image and stb_image_write for the PNG file.
#include "platform/backend/sdl/window/FrameCapture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::sdl {

CapturedImage FrameCapture::Read(const Viewport& source) {
    CapturedImage image;
    if (source.width <= 0 || source.height <= 0) {
        return image;
    }
    image.width = source.width;
    image.height = source.height;
    image.rgba.resize(static_cast<size_t>(source.width) * source.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, source.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, source.width, source.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's first row is the bottom of the picture; image files start at the top.
    const size_t rowBytes = static_cast<size_t>(source.width) * 4;
    for (int top = 0, bottom = source.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    }
    // The window's alpha channel is whatever blending left there; a screenshot should be opaque.
    if (source.framebuffer == 0) {
        for (size_t i = 3; i < image.rgba.size(); i += 4) {
            image.rgba[i] = 255;
        }
    }
    return image;
}

bool FrameCapture::WritePng(const CapturedImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        return false;
    }
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

bool FrameCapture::Capture(const Viewport& source, const std::string& path) {
    return WritePng(Read(source), path);
}

}  // namespace engine::sdl
