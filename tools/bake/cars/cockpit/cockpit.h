#pragma once

#include "bake/cars/car_template.h"

/// What moves and glows on a car, as the section "cockpit" of its row asks.
namespace marvek::cars {

void AddCockpit(CarTemplate& car);

// The steps, each in the file of its name.
void AddInfoScreen(CarTemplate& car);
void AddNavigator(CarTemplate& car);
void AddLampGlow(CarTemplate& car);
void AddPopUpLamps(CarTemplate& car);
void AddMovingAxles(CarTemplate& car);

/// An object for a template.
Json Part(std::string_view name, const Pose& pose = {});

/// The same, showing a mesh that casts no shadow. `renderer` is from `CarTemplate::WriteMesh`.
Json ShownPart(std::string_view name, Json renderer, const Pose& pose = {});

/// The same, with luminous text; `height` is that of an em, m.
Json TextPart(std::string_view name, const Vec3& place, float height, const Color& color, std::string_view anchor);

/// What makes lenses shine while the lamps are lit. They face along `facing`, which is +z or -z.
struct Glow {
    const char* material;
    Color color;  ///< its alpha is how much it outshines the lens
    float halo;   ///< how far the light spreads around each lamp, m
};

inline constexpr Glow kBeamGlow{"Materials/Cars/GlowBright", {1, 0.95f, 0.82f}, 0.24f};

Shape Glowing(const Shape& lenses, const Vec3& facing, const Glow& glow);

}  // namespace marvek::cars
