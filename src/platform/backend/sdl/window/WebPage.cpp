/*
 * Asks the surrounding browser page about downloads, window size and pointer lock through inline
 * JavaScript under Emscripten, and gives fixed answers elsewhere, so callers need no platform
 * checks.
 */
#include "platform/backend/sdl/window/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine::sdl {

#ifdef __EMSCRIPTEN__

void OfferDownload(const std::string& path) {
    // A page that defines no Module.offerDownload gets no download and no error.
    EM_ASM({
        if (Module.offerDownload) Module.offerDownload(UTF8ToString($0));
    }, path.c_str());
}

bool PageSizesTheWindow() { return true; }

bool PagePointerLocked() {
    return EM_ASM_INT({ return document.pointerLockElement ? 1 : 0; }) != 0;
}

#else

void OfferDownload(const std::string& /*path*/) {}

bool PageSizesTheWindow() { return false; }

bool PagePointerLocked() { return true; }

#endif

}  // namespace engine::sdl
