#pragma once

#include "bake/scenery/ground_plan.h"

/// The lie of the land of the garage's outdoor backgrounds, for what else is laid on them.
namespace marvek {

GroundPlan GreatSquareGround();  ///< "rs"
GroundPlan BoulevardGround();    ///< "smotra"
GroundPlan CircuitGround();      ///< "sochi"
GroundPlan SpitGround();         ///< "kosa"

}  // namespace marvek
