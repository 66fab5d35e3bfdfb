#pragma once

#include "bake/scenery/landscape.h"

namespace marvek {

/// Each has four weeds of its own.
enum class Habitat { Meadow, Wood, Steppe, Ditch };

struct SinglePlants {
    Habitat habitat = Habitat::Meadow;
    int trees = 40;     ///< tries; one that finds no room is left out
    float firs = 0.3f;  ///< their share
    int weeds = 120;    ///< clumps
    int seed = 1;
    std::function<bool(Vec2)> grows{};  ///< everywhere, unless it is given
};

/// Adds "ScenePlants": swaying trees and tall weeds along `road`, where they are seen from close by.
void AddSinglePlants(Landscape& land, const Route& road, const SinglePlants& plants);

}  // namespace marvek
