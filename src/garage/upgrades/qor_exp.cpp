/*
 * Works out the stage points from three stored records and keeps the result until the score
 * changes. `UpdateStage` just marks it stale, and the next `GetExp` calculates it anew.
 */
#include "garage/upgrades/qor_exp.h"

#include "engine/scene/describe.h"
#include "engine/store/store.h"

namespace marvek {
namespace {

constexpr std::string_view kScoreKey = "sa1";
constexpr std::string_view kSecondsDrivenKey = "stime";
constexpr int kCountedPoints = 36;
constexpr int kExpPerPoint = 500;
constexpr int kStagePerExp = 10;
constexpr float kStagePerSecond = 15;

}  // namespace

int QorExp::GetExp() {
    if (!std::exchange(calculated_exp, true)) CalculateExp();
    return stage;
}

void QorExp::UpdateStage(int delta) {
    // Paying lowers the score alone, not the limits set by time and places.
    ProtectedStore().SetFloat(kScoreKey, ProtectedStore().GetFloat(kScoreKey) + static_cast<float>(delta));
    calculated_exp = false;
}

void QorExp::CalculateExp() {
    exp = 0;
    // Counts "P0" to "P35", so `exp` reaches 36 * 500 = 18000 at most.
    for (int point = 0; point < kCountedPoints; ++point) exp += WasAt(fmt::format("P{}", point)) ? kExpPerPoint : 0;
    // The smallest wins: a score of 9000, 500 seconds (7500) and two places (10000) give 7500.
    stage = std::min({RoundToInt(ProtectedStore().GetFloat(kScoreKey)),
                      RoundToInt(ProtectedStore().GetFloat(kSecondsDrivenKey) * kStagePerSecond), exp * kStagePerExp});
}

bool QorExp::WasAt(std::string_view name) {
    return ProtectedStore().GetBool(name);
}

COMPONENT(QorExp) {
    FIELDS(exp, calculated_exp, stage);
    METHODS(GetExp, UpdateStage, CalculateExp);
}

}  // namespace marvek
