#include "bake/cars/tuning/part_tree.h"

/// The rules that a row of the table could break. Mirrored requirements, the length of gearboxes, the span of curve
/// factors and the room in the injectors need no check: they are worked out.
namespace marvek::cars {
namespace {

const Json* ComponentOf(const Json& part, std::string_view type) {
    return part.At("components").Find(type);
}

bool Carries(const Json& part, std::string_view type) {
    return ComponentOf(part, type) != nullptr;
}

bool IsStock(const Json& part) {
    return Row(*ComponentOf(part, "Upgrade")).Flag("set_from_stock");
}

bool ScalesCurve(const Json& part) {
    return Carries(part, "UpgradeEngine") && !Carries(part, "NewPerfomance");
}

struct OrderRule {
    bool (*first)(const Json& part);
    bool (*then)(const Json& part);
    const char* complaint;
};

// clang-format off
constexpr OrderRule kOrderRules[] = {
    {IsStock, [](const Json& part) { return !IsStock(part); }, "stock parts come first"},
    {[](const Json& part) { return Carries(part, "NewPerfomance"); }, ScalesCurve,
     "a new power curve comes before the parts that scale it"},
    {[](const Json& part) { return Carries(part, "UpgradeGearbox"); },
     [](const Json& part) { return part.At("name") == "shifter"; }, "a gearbox comes before the shifter"},
    {[](const Json& part) { return Carries(part, "UpgradeTurbo"); },
     [](const Json& part) { return Carries(part, "UpgradeECU"); }, "a turbo comes before the control units"},
    {[](const Json& part) { return part.At("name") == "neon"; },
     [](const Json& part) { return part.At("name") == "neon2"; }, "the neon comes before its controller"},
    {[](const Json& part) { return Carries(part, "UpgradeVisibleParts") || Carries(part, "UpgradePartColor"); },
     [](const Json& part) { return Carries(part, "UpgradeDecal"); }, "body parts come before the vinyl"},
};
// clang-format on

}  // namespace

void CheckParts(const Json& parts, const Json& table) {
    for (const OrderRule& rule : kOrderRules) {
        const auto late = std::ranges::find_if(parts.Items(), rule.then);
        const auto misplaced = std::find_if(late, parts.Items().end(), rule.first);
        if (misplaced != parts.Items().end()) table.At(misplaced->At("name").AsString()).Fail(rule.complaint);
    }
}

}  // namespace marvek::cars
