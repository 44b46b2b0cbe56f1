// The shapes of the country beyond the compound's wall: trees and hills seen from afar, built as few
// triangles as still read round at their size on the screen, one model each so all of them draw together.
#pragma once

#include <memory>

#include "platform/engine/render/Model.h"

namespace props {

// A leafy tree one unit tall, standing on its origin: a trunk, a crown and a smaller crown at its side.
std::shared_ptr<const engine::Model> TreeModel();
// A grassy dome on its origin, one unit high: the top of a sphere one unit across, cut where it meets the
// ground, with a band below that reaches under the plain.
std::shared_ptr<const engine::Model> HillModel();

}  // namespace props
