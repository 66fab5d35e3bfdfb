/*
 * Holds the tyre coefficients as compile-time tables and hands them out by reference. Each of the
 * `Tires` picks one row, which joins a lateral, a longitudinal and perhaps an aligning table, and
 * front and rear may share the same tables. The default set stands apart from the rows and is
 * reached only through its own getter.
 */
#include "vehicle/simulation/tire_parameters.h"

#include "engine/core/checked.h"

namespace marvek {
namespace {

// clang-format off
constexpr LateralCoefficients
    aDefault          {1.5,  -40, 1600, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.06,   -8.5, -0.29, 17.8, -2.4},
    aCompetitionFront {1.5,    0, 1600, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.15,   -8.5, -0.29, 17.8, -2.4},
    aCompetitionRear  {1.5,    0, 1800, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.06,   -8.5, -0.29, 17.8, -2.4},
    aSuperSportFront  {1.5,  -20, 1600, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.15,   -8.5, -0.29, 17.8, -2.4},
    aSuperSportRear   {1.5,  -27, 1800, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.06,   -8.5, -0.29, 17.8, -2.4},
    aSport            {1.4,    0, 1800, 2600, 8.726, 0,     -0.359, 1,  0,    -0.00611, -0.0322,  0,    0,     0,    0},
    aTouring          {1.55, -27, 1750, 1900, 7.2,   0.014, -0.24,  1, -0.03, -0.0013,  -0.15,   -8.5, -0.29, 17.8, -2.4},
    aOffRoad          {1.4,    0, 1800, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.06,   -8.5, -0.29, 17.8, -2.4},
    aTruck            {1.4,    0, 2000, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.06,   -8.5, -0.29, 17.8, -2.4};

// A row with too few numbers still compiles, because `std::array` fills the rest with zeros, so
// count all eleven when editing. A row with too many does not compile.
constexpr LongitudinalCoefficients
    bDefault          {1.5,  -80, 1950, 23.3, 390, 0.05,  0, 0.055, -0.024, 0.014, 0.26},
    bCompetitionFront {1.5,  -10, 1950, 23.3, 390, 0.05,  0, 0.055, -0.024, 0.014, 0.26},
    bCompetitionRear  {1.5,  -12, 1700, 23.3, 370, 0.1,   0, 0.055, -0.024, 0.014, 0.26},
    bSuperSportFront  {1.5,  -40, 1950, 23.3, 390, 0.05,  0, 0.055, -0.024, 0.014, 0.26},
    bSuperSportRear   {1.5,  -55, 1700, 23.3, 370, 0.1,   0, 0.055, -0.024, 0.014, 0.26},
    bSport            {1.65,   0, 1690,  0,   229, 0,     0, 0,     -1,     0,     0},
    bTouring          {1.65, -55, 1800, 23.3, 410, 0.075, 0, 0.055, -0.024, 0.014, 0.26},
    bOffRoad          {1.5,    0, 1700, 23.3, 370, 0.1,   0, 0.055, -0.024, 0.014, 0.26},
    bTruck            {1.5,    0, 2300, 23.3, 370, 0.1,   0, 0.055, -0.024, 0.014, 0.26};

// The other kinds have `{}` in this place, which makes an empty optional and not a table of zeros.
constexpr AligningCoefficients
    cCompetitionFront {2.2, -3.9, -3.9, -1.26, -8.2, 0.025, 0, 0.044, -0.58,
                       0.18, 0.043, 0.048, -0.0035, -0.18, 0.14, -1.029, 0.27, -1.1},
    cCompetitionRear  {2.2, -4.1, -3.9, -1.36, -8.1, 0.025, 0, 0.044, -0.58,
                       0.18, 0.043, 0.048, -0.0035, -0.18, 0.14, -1.029, 0.27, -1.1};

// This set must have aligning coefficients: `WheelSettings` dereferences the optional without a
// test when it initialises its own `c`.
constexpr TireParameters kDefault{aDefault, bDefault, cCompetitionFront};

/// In the order of `Tires`: front, then rear.
constexpr TireParameters kKinds[] = {
    {aCompetitionFront, bCompetitionFront, cCompetitionFront}, {aCompetitionRear, bCompetitionRear, cCompetitionRear},
    {aSuperSportFront, bSuperSportFront, {}},                  {aSuperSportRear, bSuperSportRear, {}},
    {aSport, bSport, {}},                                      {aSport, bSport, {}},
    {aTouring, bTouring, {}},                                  {aTouring, bTouring, {}},
    {aOffRoad, bOffRoad, {}},                                  {aOffRoad, bOffRoad, {}},
    {aTruck, bTruck, {}},                                      {aTruck, bTruck, {}},
};
// clang-format on

}  // namespace

// The enum's value is the row's index, so a new kind needs its row at the same place in `kKinds`.
// For example, `touring_rear` is 7 and gets the eighth entry, `{aTouring, bTouring, {}}`.
const TireParameters& TireParameters::Of(Tires kind) {
    return At(kKinds, static_cast<int>(kind));
}

// The tables are constants that last as long as the program, so the reference stays valid and the
// caller owns nothing.
const TireParameters& TireParameters::Default() {
    return kDefault;
}

}  // namespace marvek
