#pragma once

#include <set>

#include "bake/cars/car_template.h"

namespace marvek::cars {

/// The words by which the table "parts" says what cars a part is "for".
using Traits = std::set<std::string, std::less<>>;

Traits TraitsOf(const CarTemplate& car, Row wheelSet);

/// The parts that one car can take, in the order of the table.
class PartTree {
public:
    using Codes = std::vector<std::string>;

    /// Its lists name only parts of this tree.
    struct Part {
        std::string code;
        Row row;
        Codes requiresAll, requiresOne, replaces;
    };

    PartTree() = default;

    /// The table must outlive this.
    PartTree(const Json& table, const Traits& traits);

    const std::vector<Part>& Parts() const { return parts_; }
    const Part& At(std::string_view code) const;

    /// The parts that name it as a requirement.
    Codes Dependants(const Part& part) const;

    /// Whether it can be on the car along with these injectors; an empty code stands for the car's own.
    bool GoesWithInjectors(const Part& part, std::string_view injectors) const;

private:
    std::vector<Part> parts_;
};

/// Fails on part objects that break a rule on which the game relies, at their row of `table`.
void CheckParts(const Json& parts, const Json& table);

}  // namespace marvek::cars
