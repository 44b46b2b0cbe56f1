// Pictures the back end paints for the game's screens by name, shown by a RawImage of that name.
#pragma once

namespace engine {

// The compound seen from its gate at midday, for the loading window on the way there.
inline constexpr const char* kCompoundPostcard = "postcard_compound";

}  // namespace engine
