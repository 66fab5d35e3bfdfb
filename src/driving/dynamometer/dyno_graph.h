#pragma once

#include <span>

#include "engine/assets/bitmap.h"

/// The curves on the dynamometer's screen. The empty screen's picture must have its axes at these pixels.
namespace marvek::DynoGraph {

inline constexpr int kLeft = 39;
inline constexpr int kBottom = 66;
inline constexpr int kWidth = 424;
inline constexpr int kHeight = 328;

/// A curve has a sample for each thousandth of the engine-speed axis.
inline constexpr int kSamplesAcross = 1000;

/// The curves stay below the top of the graph by this share of their peaks.
inline constexpr double kHeadroom = 1.25;
int WithHeadroom(int peak);
int WithoutHeadroom(int top);

/// The top of an axis that reaches `top`: the next step of 70.
int ScaleTop(int top);

/// Leaves out the end point, which a curve sets as its own.
void DrawLine(Bitmap& picture, int x0, int y0, int x1, int y1, Color32 color);

/// `share` runs from 0 to 1 along the engine-speed axis.
void DrawGridLine(Bitmap& picture, float share);

/// Power in red and torque in green, wherever there is a torque sample above 0.
void DrawCurves(Bitmap& picture, std::span<const int> power, int powerTop, std::span<const int> torque, int torqueTop);

}  // namespace marvek::DynoGraph
