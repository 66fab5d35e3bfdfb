/*
 * Answers whether a tuning part may go on now, and finds parts by code among the children of their
 * holder. The answer rests on the installed flags of the sibling parts, not on the store, so those
 * flags have to be current when it is asked for.
 */
#include "garage/upgrades/upgrade.h"

#include "engine/scene/describe.h"
#include "garage/catalogue/parts.h"

namespace marvek {

bool Upgrade::CanBeInstalledNow() const {
    const auto present = [this](const std::string& code) {
        LogInfo("Check require:{}, from:{}", code, Code());
        return SiblingInstalled(code);
    };
    // With {a, b} listed and only b installed, require_one makes this true, and without it false.
    // An empty list passes all_of but fails any_of, so require_one needs at least one code.
    const bool listMet =
        require_one ? std::ranges::any_of(requireList, present) : std::ranges::all_of(requireList, present);
    return listMet && std::ranges::all_of(requireAll, present);
}

bool Upgrade::SiblingInstalled(std::string_view code) const {
    const Ref<Upgrade> sibling = FindPart(*Owner().Parent(), code);
    return sibling && sibling->installed;
}

std::vector<Ref<Upgrade>> PartsUnder(const Object& holder) {
    std::vector<Ref<Upgrade>> parts;
    for (int i = 0; i < holder.ChildCount(); ++i) {
        if (const Ref<Upgrade> part = holder.Child(i).Get<Upgrade>()) parts.push_back(part);
    }
    return parts;
}

Ref<Upgrade> FindPart(const Object& holder, std::string_view code) {
    for (int i = 0; i < holder.ChildCount(); ++i) {
        // The first child of that name decides, even if it is no part.
        if (holder.Child(i).Name() == code) return holder.Child(i).Get<Upgrade>();
    }
    return {};
}

int Upgrade::PriceInStars() const {
    return U5::UpgradePriceStars(Owner().Name());
}

COMPONENT(Upgrade) {
    FIELDS(kind, cap_rus, cap_eng, installed, requireList, require_one, deleteList, requireAll, linkedParts, desc_rus,
           desc_eng, custom_caption, custom_description, custom_price, custom_image, set_from_stock);
    type.Property("CanBeInstalledNow", &Upgrade::CanBeInstalledNow);
}

}  // namespace marvek
