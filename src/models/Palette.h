// The named materials the game's models are made of, so every gun's steel and every uniform match.
#pragma once

#include "platform/engine/render/Material.h"

namespace palette {

using engine::Material;
using engine::SurfacePattern;

// Entries give a colour and leave the other members at their defaults unless stated. As inline
// constants they are one object shared by the whole program, so a change here shows in every model
// using the name: this one colours the rotor hubs and skids as well as the knife's guard.
inline const Material kGunmetal{{0.15f, 0.15f, 0.17f, 1}};
inline const Material kBlued{{0.24f, 0.25f, 0.29f, 1}};
inline const Material kPolymer{{0.08f, 0.08f, 0.09f, 1}};
inline const Material kOlivePolymer{{0.33f, 0.35f, 0.24f, 1}};
inline const Material kTan{{0.62f, 0.52f, 0.36f, 1}};
inline const Material kWood{{0.5f, 0.29f, 0.13f, 1}};
inline const Material kDarkWood{{0.32f, 0.18f, 0.09f, 1}};
inline const Material kBakelite{{0.48f, 0.2f, 0.1f, 1}};
inline const Material kBrass{{0.85f, 0.66f, 0.28f, 1}};
// Also the flashlight's switch, so it is not confined to ammunition.
inline const Material kShellRed{{0.7f, 0.12f, 0.1f, 1}};
inline const Material kBlade{{0.82f, 0.84f, 0.88f, 1}};
// Brighter than kBlade, because the edge strips stand out from their blades mainly by this
// contrast.
inline const Material kEdge{{0.95f, 0.96f, 0.98f, 1}};
inline const Material kLeather{{0.34f, 0.21f, 0.11f, 1}};
inline const Material kWrap{{0.14f, 0.12f, 0.2f, 1}};
inline const Material kGold{{0.75f, 0.6f, 0.25f, 1}};
// The fourth colour component stays 1 even for glass, so the look of a window comes from its dark
// blue.
inline const Material kGlass{{0.12f, 0.26f, 0.36f, 1}, SurfacePattern::None, 0.35f};
inline const Material kLens{{1.0f, 0.96f, 0.78f, 1}, SurfacePattern::None, 1.0f};
inline const Material kSightDot{{1.0f, 0.35f, 0.1f, 1}, SurfacePattern::None, 1.0f};
inline const Material kOlive{{0.3f, 0.36f, 0.2f, 1}};
// Roughly three quarters of kOlive. Paired shades like this keep the hue, so adjust both together.
inline const Material kDarkOlive{{0.22f, 0.26f, 0.16f, 1}};
inline const Material kGreyBand{{0.62f, 0.63f, 0.66f, 1}};
inline const Material kYellowBand{{0.95f, 0.78f, 0.15f, 1}};
inline const Material kSpoon{{0.55f, 0.57f, 0.5f, 1}};
inline const Material kString{{0.55f, 0.52f, 0.44f, 1}};
inline const Material kFeather{{0.85f, 0.2f, 0.15f, 1}};
inline const Material kShieldFace{{0.26f, 0.29f, 0.34f, 1}};
inline const Material kShieldRim{{0.3f, 0.32f, 0.35f, 1}};
inline const Material kWhiteMark{{0.92f, 0.92f, 0.9f, 1}};
// The lighter of the two skins; SoldierFigure.cpp keeps the darker one itself.
inline const Material kSkin{{0.84f, 0.64f, 0.5f, 1}};
inline const Material kGlove{{0.17f, 0.16f, 0.14f, 1}};
inline const Material kSleeve{{0.34f, 0.38f, 0.26f, 1}};
// Parts of a soldier that take his uniform's colour.
inline const Material kUniform{{1, 1, 1, 1}, SurfacePattern::None, 0, true};
// Grey instead of white, so the same uniform colour comes out darker here than on kUniform and
// sets folds and trim apart.
inline const Material kUniformShade{{0.78f, 0.78f, 0.78f, 1}, SurfacePattern::None, 0, true};
inline const Material kVest{{0.25f, 0.27f, 0.2f, 1}};
inline const Material kBoots{{0.13f, 0.11f, 0.09f, 1}};
inline const Material kBelt{{0.2f, 0.17f, 0.12f, 1}};
inline const Material kHair{{0.16f, 0.12f, 0.09f, 1}};
inline const Material kEyes{{0.08f, 0.07f, 0.07f, 1}};
inline const Material kHelmet{{0.28f, 0.32f, 0.22f, 1}};
// Takes the uniform's colour too, but from a dark base, so caps of different teams stay dark and
// differ only slightly.
inline const Material kCap{{0.2f, 0.2f, 0.2f, 1}, SurfacePattern::None, 0, true};
inline const Material kHull{{0.3f, 0.36f, 0.26f, 1}};
// About two thirds of kHull, which sets the engine deck and doors off from the fuselage.
inline const Material kHullDark{{0.2f, 0.24f, 0.18f, 1}};
inline const Material kRotor{{0.1f, 0.1f, 0.11f, 1}};
inline const Material kCanopy{{0.2f, 0.32f, 0.4f, 1}, SurfacePattern::None, 0.25f};
inline const Material kMarking{{0.85f, 0.85f, 0.8f, 1}};
// Supplies in the store.
inline const Material kCarrierTan{{0.68f, 0.58f, 0.41f, 1}};
// About four fifths of kCarrierTan in each channel.
inline const Material kCarrierShade{{0.54f, 0.46f, 0.33f, 1}};
inline const Material kWebbing{{0.3f, 0.27f, 0.2f, 1}};
inline const Material kBuckle{{0.1f, 0.1f, 0.1f, 1}};
inline const Material kKitRed{{0.78f, 0.1f, 0.09f, 1}};
// About two thirds of kKitRed, keeping the same hue.
inline const Material kKitDarkRed{{0.52f, 0.07f, 0.06f, 1}};
inline const Material kKitCross{{0.96f, 0.96f, 0.94f, 1}};
inline const Material kCanOlive{{0.29f, 0.34f, 0.2f, 1}};
// About two thirds of kCanOlive.
inline const Material kCanDark{{0.19f, 0.22f, 0.14f, 1}};
// For the lamp at the stabiliser's -x tip; kNavGreen goes on the +x tip. Both set the value after
// the pattern to 1.0, as the lens and the sight dot do.
inline const Material kNavRed{{1.0f, 0.15f, 0.1f, 1}, SurfacePattern::None, 1.0f};
inline const Material kNavGreen{{0.2f, 1.0f, 0.3f, 1}, SurfacePattern::None, 1.0f};

}  // namespace palette
