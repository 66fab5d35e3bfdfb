#pragma once

#include "appearance/roles.h"
#include "engine/scene/component.h"

namespace marvek {

/// A tuning part: a child of a car's "Upgradable", named by its code in the catalogue. What it does to the car is said
/// by the effect components beside this one. The lists hold the codes of sibling parts.
class Upgrade : public Component, public PricedPart {
public:
    using Codes = std::vector<std::string>;

    std::string kind;  ///< parts of one kind replace each other
    bool installed = false;
    bool set_from_stock = false;  ///< every load installs it

    Codes requireList;
    bool require_one = false;  ///< any one of `requireList` is enough
    Codes requireAll;
    Codes deleteList;   ///< come off when this goes on
    Codes linkedParts;  ///< come off with this

    bool custom_caption = false;  ///< these replace what the catalogue says
    std::string cap_rus, cap_eng;
    bool custom_description = false;
    std::string desc_rus, desc_eng;
    int custom_price = 0;
    std::string custom_image;

    const std::string& Code() const { return Owner().Name(); }
    bool CanBeInstalledNow() const;

    /// False also when the car has no such part.
    bool SiblingInstalled(std::string_view code) const;

    int PriceInStars() const override;
};

/// The parts among the direct children of `holder`, in their order.
std::vector<Ref<Upgrade>> PartsUnder(const Object& holder);

/// Empty when `holder` has no such child. `code` is a name and never a path.
Ref<Upgrade> FindPart(const Object& holder, std::string_view code);

}  // namespace marvek
