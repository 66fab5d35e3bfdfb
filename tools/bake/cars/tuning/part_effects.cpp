/*
 * Builds the object of one tuning part for one car. BuildPart writes the part's ties to other
 * parts, then walks kEffects and runs the handler of each field that the row has; a handler fills
 * components of the PartWork and may add objects to the car as well. InjectorSize looks at the
 * whole tree instead and multiplies the best gain of each kind of part. It reaches those gains
 * through PowerGain, which shares TorqueFactors, SwapGain and TurboYield with the handlers, so
 * that the injectors keep in step with what the parts really do.
 */
#include <map>

#include "bake/cars/running_gear.h"
#include "bake/cars/tuning/part_work.h"

/// Turns the shares and factors of a part's row into the figures of one car.
namespace marvek::cars {
namespace {

constexpr float kHorsepowerPerNozzleUnit = 0.195f;
// Injectors are sized for 15 percent more than the strongest build needs.
constexpr float kNozzleReserve = 1.15f;

/// Where a row's three torque factors hold, in percent of the top rpm. A point of the curve that lay exactly on the
/// middle one would be scaled twice, hence the odd figure.
constexpr float kBands[] = {0, 55.37f, 101};

Row Engine(CarTemplate& car) {
    return car.layout.row["engine"];
}

/// The game divides by these to take a part off.
float Factor(Row value) {
    if (value->AsFloat() <= 0) value->Fail("a factor must be above 0");
    return value->AsFloat();
}

Json List(const PartTree::Codes& codes) {
    return Json::Array({codes.begin(), codes.end()});
}

// The peak of power, not of torque: each point of the curve is compared by its horsepower. The
// curve needs at least one point, as the maximum of an empty range is undefined.
float StockPower(CarTemplate& car) {
    return Horsepower(std::ranges::max(Row(car.Component("Drivetrain")).Points("perfomance"), {}, Horsepower));
}

/// The share of a part's gain that this car gets. One that is strong already gets less, or its tyres could not cope.
float Headroom(CarTemplate& car) {
    // A car of 1000 kg with 80 hp gets 0.08 * 1000 / 80 = 1, the full gain, and one with 160 hp
    // gets half. At 400 hp the result would be 0.2, which the clamp raises to 0.25, so that a part
    // still does something on the strongest car.
    constexpr float kPlainCar = 0.08f;  // hp/kg
    return Clamp(kPlainCar * car.layout.row("mass") / StockPower(car), 0.25f, 1);
}

/// The share of the boost that becomes torque.
float TurboYield(CarTemplate& car) {
    return 0.85f * Headroom(car);
}

// The row's factors are drawn towards 1 by Headroom: 1.2 becomes 1.1 on a car with a headroom of
// 0.5. A row without "torque" leaves the curve as it is.
Vec3 TorqueFactors(CarTemplate& car, Row part) {
    if (!part.Has("torque")) return Vec3(1);
    const Json::ItemList& factors = part["torque"]->Items(3);
    return Lerp(Vec3(1), Vec3(Factor(factors[0]), Factor(factors[1]), Factor(factors[2])), Headroom(car));
}

// Torque grows with the litres, but a smaller engine is not punished for its size. For 2.4 litres
// in place of 1.6 and a "torque" of 1.1 the gain is 1.5 * 1.1 = 1.65; for 1.2 litres it is just
// 1.1.
float SwapGain(CarTemplate& car, Row swap) {
    return std::max(swap("litres") / Engine(car)("litres"), 1.0f) * swap("torque");
}

/// One factor for the revs of the whole curve, so that the game can take it back exactly.
void AddCurveFactors(PartWork& work, Row) {
    // The factors come from the part's whole row and not from the field that was passed, so
    // "torque", "revs" and "swap" all lead to the same result.
    const Row part = work.part.row;
    const float revs = part.Has("revs") ? Factor(part["revs"]) : 1;
    // Starting from a new array matters: a part with both "torque" and "revs" comes through here
    // twice, and appending would leave six entries.
    Json& factors = work.Component("UpgradeEngine")["perfomance_k"] = Json::Array();
    for (int i = 0; i < 3; ++i) factors.Push(Vec3(revs, TorqueFactors(work.car, part)[i], kBands[i]));
}

// Scales the height of each point by SwapGain and leaves its revs alone. The curve factors are
// written too, even where the row has neither "torque" nor "revs"; they are then all 1.
void AddSwap(PartWork& work, Row swap) {
    for (const Vec2& point : Row(work.car.Component("Drivetrain")).Points("perfomance")) {
        work.Component("NewPerfomance")["perfomance"].Push(point * Vec2(1, SwapGain(work.car, swap)));
    }
    AddCurveFactors(work, swap);
    work.Component("UpgradeEngine")["new_volume"] = true;
    work.Component("UpgradeEngine")["engine_v"] = swap("litres");
}

void AddTurbo(PartWork& work, Row turbo) {
    constexpr float kUsualTopRevs = 6000;
    const float top = Engine(work.car).Pair("rpm").y, bar = turbo("bar"), spool = turbo("spool");
    // With full headroom the loss is 1 - 0.85 = 0.15; at the lowest headroom of 0.25 it is about
    // 0.79.
    Json& effect = work.Component("UpgradeTurbo") =
        Json::Object({{"maxPressure", bar},
                      {"engine_capacity_for_3000rpm_start", spool * Engine(work.car)("litres")},
                      {"turbo_loss", 1 - TurboYield(work.car)},
                      {"turbo_sound_k", 0.7f + 0.5f * bar}});
    // The game's own curve is made for revs that a diesel never reaches.
    if (!turbo.Flag("graph") && top > 0.7f * kUsualTopRevs) return;
    // A larger "spool" moves the rise to higher revs and slows it. For a top of 4000 rpm, a spool
    // of 1 and 0.8 bar the points are (0, 0), (1200, 0.08), (2320, 0.8) and (5600, 0.72); the last
    // lies beyond the top, so the curve covers raised revs too.
    effect["custom_graph"] = true;
    effect["spool_speed"] = 2.4f / spool;
    for (const Vec2& share : {Vec2(0, 0), Vec2(0.3f * spool, 0.1f), Vec2(0.58f * spool, 1), Vec2(1.4f, 0.9f)}) {
        effect["RPM_Pressure"].Push(share * Vec2(top, bar));
    }
}

void AddEcu(PartWork& work, Row boost) {
    // Only the first required part is asked for its turbo's "graph", so the turbo has to lead the
    // "requires" of such a control unit. The answer also picks the field that takes the factor:
    // "boost_k" with a graph, "boost_factor" without.
    const PartTree::Codes& needs = work.part.requiresAll;
    const bool graph = !needs.empty() && work.tree.At(needs[0]).row["turbo"].Flag("graph");
    work.Component("UpgradeECU") =
        Json::Object({{"turbo_graph_update", graph}, {graph ? "boost_k" : "boost_factor", Factor(boost)}});
}

void AddInjectors(PartWork& work, Row) {
    // Rounded up, so that whole units never fall short of the computed size.
    work.Component("UpgradeNozzles") =
        Json::Object({{"nozzle_count", RoundToInt(Engine(work.car)("cylinders"))},
                      {"nozzle_perfomance", CeilToInt(InjectorSize(work.car, work.tree, work.part.code))}});
}

void AddMuffler(PartWork& work, Row volume) {
    Json sound = Json::Object({{"name", "Sound"}, {"position", work.car.model.exhaust}});
    sound["components"]["AudioSource"] =
        Json::Object({{"$style", "muffler"}, {"clip", "Cars/Sounds/" + Engine(work.car).Text("sound") + "/muffler"}});
    // The component finds this child by its name, so the two "Sound" strings must stay the same.
    work.object["children"].Push(sound);
    work.Component("UpgradeMuffler") = Json::Object({{"sound", "Sound"}, {"sound_volume", *volume}});
}

/// "spread" draws the forward ratios towards the top one.
void AddGears(PartWork& work, Row gears) {
    const Row stock = work.car.Component("Drivetrain");
    const std::vector<float> ratios = stock.Numbers("gearRatios");
    Json& effect = work.Component("UpgradeGearbox") =
        Json::Object({{"new_final_drive", stock("finalDriveRatio") * Factor(gears["final"])},
                      {"new_shift_time", Factor(gears["shift"])}});
    // The last ratio serves as the top gear and must be above 0. With a top of 0.9 and a spread of
    // 0.5, a first gear of 3.6 becomes 0.9 * sqrt(4) = 1.8, while the top gear stays at 0.9.
    // Ratios of 0 or less, such as a negative reverse, pass unchanged.
    for (const float ratio : ratios) {
        effect["new_gears"].Push(ratio > 0 ? ratios.back() * std::pow(ratio / ratios.back(), gears("spread")) : ratio);
    }
}

/// Moves the anchors so that the standing car is "drop" lower, and its tail "rake" higher than that.
void AddSprings(PartWork& work, Row kit) {
    constexpr float kFastDamping = 0.3f;
    const CarLayout& layout = work.car.layout;
    const Row axle = Row(work.car.Component("Axles"))["frontAxle"];
    const float stiffer = Factor(kit["rate"]), stock = axle("suspensionTravel"), travel = stock * kit("travel", 1);
    // How much higher the car would stand on the new springs if the anchors stayed put. With 0.2 m
    // of travel, 0.12 m of it left at rest and springs 1.6 times as stiff, the sag shrinks from
    // 0.08 to 0.05 m and the car rises by 0.03 m. The anchor deltas below subtract this, or "drop"
    // would not be the true change in height.
    const auto longerSpring = [&](std::size_t index) {
        const float left = BumpTravel(layout, index);
        return travel - (stock - left) / stiffer - left;
    };
    // Damping grows with the square root of the spring rate, which keeps the damping ratio for the
    // same mass: springs 4 times as stiff get twice the damping.
    work.Component("UpgradeSuspension") = Json::Object({
        {"suspension_travel", travel},
        {"suspension_rate", axle("suspensionRate") * stiffer},
        {"bump_rate", axle("bumpRate") * std::sqrt(stiffer)},
        {"rebound_rate", axle("reboundRate") * std::sqrt(stiffer)},
        {"fast_bump_factor", kFastDamping},
        {"fast_rebound_factor", kFastDamping},
        {"delta_wheel_position", kit("drop")},
        {"drumvik_front_delta", -longerSpring(0)},
        {"drumvik_back_delta", kit("rake", 0) - longerSpring(1)},
        {"delta_forward_wheel_position_dx", -kit("out", 0)},
        {"delta_rear_wheel_position_dx", -kit("out", 0)},
        {"razval", kit("camber", 0)},
    });
}

void AddModel(PartWork& work, Row name) {
    const std::string& model = name->AsString();
    // Cabin models are tried only when the name is not an outside one.
    if (!AddOutsideModel(work, model) && !AddCabinModel(work, model)) name->Fail("there is no such model");
}

// clang-format off
constexpr std::pair<std::string_view, void (*)(PartWork&, Row)> kEffects[] = {
    {"torque", AddCurveFactors}, {"revs", AddCurveFactors}, {"swap", AddSwap}, {"turbo", AddTurbo}, {"ecu", AddEcu},
    {"injectors", AddInjectors}, {"muffler", AddMuffler}, {"gears", AddGears}, {"springs", AddSprings},
    {"model", AddModel},
    {"inertia", [](PartWork& work, Row k) { work.Component("UpgradeLPack")["k_engine_enercia"] = Factor(k); }},
    {"drag", [](PartWork& work, Row k) { work.Component("UpgradeAero")["cx_k"] = Factor(k); }},
    {"saves", [](PartWork& work, Row share) {
        // A share of 0.05 takes 60 kg off a car of 1200 kg.
        work.Component("UpgradeWeight")["weight_minus"] = Round(Factor(share) * work.car.layout.row("mass"));
    }},
    {"shows", [](PartWork& work, Row paths) { for (const Json& path : paths->Items()) work.Show(path.AsString()); }},
    {"hides", [](PartWork& work, Row paths) { for (const Json& path : paths->Items()) work.Hide(path.AsString()); }},
    {"components", [](PartWork& work, Row components) { work.object["components"].Merge(*components); }},
};
// clang-format on

/// The most by which a part multiplies the engine's power.
float PowerGain(CarTemplate& car, Row part) {
    const Vec3 torque = TorqueFactors(car, part);
    // The best of the three torque bands stands for the whole curve, so the estimate leans to the
    // high side.
    float gain = std::max({torque.x, torque.y, torque.z}) * part("revs", 1) * part("ecu", 1);
    if (part.Has("swap")) gain *= SwapGain(car, part["swap"]);
    if (part.Has("turbo")) gain *= 1 + part["turbo"]("bar") * TurboYield(car);
    return gain;
}

}  // namespace

float InjectorSize(CarTemplate& car, const PartTree& tree, std::string_view injectors) {
    std::map<std::string, float> bestOfKind;
    for (const PartTree::Part& part : tree.Parts()) {
        // Each kind starts at 1, so a kind whose parts do not go with these injectors, or only
        // cost power, changes nothing. Within a kind only the best part counts; different kinds
        // multiply.
        float& best = bestOfKind.try_emplace(part.row.Text("kind"), 1).first->second;
        if (tree.GoesWithInjectors(part, injectors)) best = std::max(best, PowerGain(car, part.row));
    }
    float power = StockPower(car);
    for (const auto& kind : bestOfKind) power *= kind.second;
    // With 80 hp, four cylinders and best gains of 1.2 and 1.5, the power is 144 hp and the size
    // 1.15 * 144 / 4 / 0.195, about 212.3.
    return kNozzleReserve * power / Engine(car)("cylinders") / kHorsepowerPerNozzleUnit;
}

Json BuildPart(CarTemplate& car, const Bodywork& body, const PartTree& tree, const PartTree::Part& part) {
    // A new field has to be named here as well as in kEffects.
    part.row->AllowOnly({"for",    "kind",    "picture", "accent", "requires",  "requiresOne", "replaces",
                         "torque", "revs",    "swap",    "turbo",  "ecu",       "injectors",   "muffler",
                         "gears",  "springs", "model",   "size",   "fittings",  "instruments", "inertia",
                         "drag",   "saves",   "shows",   "hides",  "components"});
    PartWork work{car, body, tree, part};
    work.object["name"] = part.code;

    // Alternatives take over "requireList" and push the firm requirements into "requireAll". One
    // of a or b, along with c, gives the lists [a, b] and [c]; c alone gives [c] and an empty
    // list. A single alternative needs no "require_one".
    const bool choice = !part.requiresOne.empty();
    work.Component("Upgrade") = Json::Object({{"kind", *part.row["kind"]},
                                              {"requireList", List(choice ? part.requiresOne : part.requiresAll)},
                                              {"require_one", part.requiresOne.size() > 1},
                                              {"requireAll", List(choice ? part.requiresAll : PartTree::Codes())},
                                              {"deleteList", List(part.replaces)},
                                              {"linkedParts", List(tree.Dependants(part))}});
    // The order is that of kEffects, not of the row. "components" comes last there, since several
    // handlers assign a whole component and would wipe out anything merged before them.
    for (const auto& [field, add] : kEffects) {
        if (part.row.Has(field)) add(work, part.row[field]);
    }
    return work.object;
}

}  // namespace marvek::cars
