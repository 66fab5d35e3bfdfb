#pragma once

#include "engine/assets/bitmap.h"

namespace marvek {

inline constexpr int kWeedKinds = 16, kWeedColumns = 4;

/// The weeds of the roadside in square cells, in rows from the top.
Bitmap WeedSheet();

/// Of a weed's cell, in life, m.
float WeedHeight(int kind);

}  // namespace marvek
