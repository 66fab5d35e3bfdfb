/*
 * Decides which parts of the table one car can take and how they hang together. TraitsOf turns the
 * car into a set of words, and the constructor of PartTree keeps the rows whose "for" suits those
 * words, with their lists cut down to parts that are kept as well. At and GoesWithInjectors rely
 * on that cut, because they follow codes from the lists without checking that they exist.
 */
#include "bake/cars/tuning/part_tree.h"

#include "engine/core/text.h"

namespace marvek::cars {
namespace {

constexpr float kLightestLorry = 3500;   // kg
constexpr float kShortestBonnet = 0.8f;  // m

/// `wanted` is alternatives between "|", each of words that must all hold; "!" turns a word round.
bool Suits(std::string_view wanted, const Traits& traits) {
    // For "diesel lorry|petrol !sport" a diesel lorry passes by the first alternative and a petrol
    // car on road tyres by the second, while a petrol car on sport tyres fails both.
    return std::ranges::any_of(Split(wanted, '|'), [&](const std::string& alternative) {
        return std::ranges::all_of(Split(alternative, ' '), [&](std::string_view word) {
            return word.starts_with('!') ? !traits.contains(word.substr(1)) : traits.contains(word);
        });
    });
}

bool IsOffered(Row part, const Traits& traits) {
    return !part.Has("for") || Suits(part.Text("for"), traits);
}

PartTree::Codes OfferedAmong(Row part, std::string_view list, const Json& table, const Traits& traits) {
    PartTree::Codes codes;
    if (!part.Has(list)) return codes;
    for (const Json& code : part[list]->Items()) {
        const Json* other = table.Find(code.AsString());
        // A code that the table lacks is an error for every car that is offered the part, whereas
        // a known part that this car cannot take is just left out of the list.
        if (!other) code.Fail("there is no part " + code.Dump());
        if (IsOffered(*other, traits)) codes.push_back(code.AsString());
    }
    return codes;
}

}  // namespace

Traits TraitsOf(const CarTemplate& car, Row wheelSet) {
    const CarLayout& layout = car.layout;
    const Row row = layout.row, engine = row["engine"], bumper = row["bumpers"]["front"];
    const bool electric = engine.Flag("electric"), diesel = engine.Text("sound") == "diesel";
    // An electric car is never a lorry, however heavy, and a lorry is never offroad, so exactly
    // one of "lorry", "offroad" and "road" holds for a car.
    const bool petrol = !electric && !diesel, lorry = row("mass") > kLightestLorry && !electric;
    const bool offroad = !lorry && (wheelSet.Text("tyres") == "offroad" || row["chassis"].Has("frame"));
    const bool sport = wheelSet.Text("tyres") == "sport";
    // An extra that is present but null does not count as a wing.
    const auto isWing = [](const Json::Member& extra) {
        return extra.key.starts_with("wing") && !extra.value.IsNull();
    };

    const std::pair<const char*, bool> tests[] = {
        {"electric", electric},
        {"diesel", diesel},
        {"petrol", petrol},
        {"four", petrol && engine("cylinders") <= 4},
        {"small", engine("litres") > 1.15f && engine("litres") < 1.75f},
        // Separate bumpers date a car well enough.
        {"carb", petrol && !sport && bumper.Has("finish") && (engine("cylinders") <= 4 || lorry)},
        {"lorry", lorry},
        {"offroad", offroad},
        {"road", !lorry && !offroad},
        {"sport", sport},
        {"bumpers", bumper.Has("finish")},
        {"plasticBumpers", bumper.Has("finish") && bumper.Text("finish") == "plastic"},
        {"bonnet", layout.nose - layout.cabin.front.z > kShortestBonnet},
        {"wing", std::ranges::any_of(row["extras"]->Members(), isWing)},
        {"cargo", !car.model.cargo.Empty()},
    };
    // The car's own name and its drive are words too, so a row can be meant for a single model.
    Traits traits{car.name, row["gearbox"].Text("drive")};
    for (const auto& [trait, holds] : tests) {
        if (holds) traits.insert(trait);
    }
    return traits;
}

PartTree::PartTree(const Json& table, const Traits& traits) {
    for (const auto& [code, json] : table.Members()) {
        const Row row = json;
        if (!IsOffered(row, traits)) continue;
        const auto among = [&](std::string_view list) { return OfferedAmong(row, list, table, traits); };
        // The lists are filtered by the same traits as the rows, so each code in them has its own
        // entry in the finished tree, perhaps further down.
        parts_.push_back({code, row, among("requires"), among("requiresOne"), among("replaces")});
    }
}

const PartTree::Part& PartTree::At(std::string_view code) const {
    // The code must be one of this tree, as the result of the search is used unchecked.
    return *std::ranges::find(parts_, code, &Part::code);
}

PartTree::Codes PartTree::Dependants(const Part& part) const {
    Codes codes;
    for (const Part& other : parts_) {
        // Direct requirements only: where c needs b and b needs a, the dependants of a are just b.
        const auto names = [&](const Codes& list) { return std::ranges::count(list, part.code) > 0; };
        if (names(other.requiresAll) || names(other.requiresOne)) codes.push_back(other.code);
    }
    return codes;
}

bool PartTree::GoesWithInjectors(const Part& part, std::string_view injectors) const {
    // A set of injectors goes only with itself, so with an empty code every such part is ruled
    // out, and so is whatever requires one. Other parts follow their requirements down the tree:
    // all of the firm ones must go, and one of the alternatives if there are any. Requirements
    // must not form a circle, or this would never end.
    if (part.row.Flag("injectors")) return part.code == injectors;
    const auto goes = [&](const std::string& code) { return GoesWithInjectors(At(code), injectors); };
    return std::ranges::all_of(part.requiresAll, goes) &&
           (part.requiresOne.empty() || std::ranges::any_of(part.requiresOne, goes));
}

}  // namespace marvek::cars
