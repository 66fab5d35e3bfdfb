/*
 * Lets the player pick a control scheme by tapping its picture. The store holds the choice: a tap
 * writes the index, then has the pictures, found by name, recolour themselves from it. Writing has
 * to come first, or they would show the former choice.
 */
#include "shell/ui/scheme_picker.h"

#include "common/shell_roles.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/graphic.h"

namespace marvek {
namespace {

constexpr std::string_view kSchemeKey = "ActiveSchemeIndex";
constexpr Color kChosenColor{0, 1, 0, 1};

}  // namespace

int StoredControlScheme() {
    const int index = ProtectedStore().GetInt(kSchemeKey, kDefaultControlScheme);
    // Covers a stored number that has no scheme: 6 or -1 reads as 3.
    return index >= 0 && index < kControlSchemeCount ? index : kDefaultControlScheme;
}

void StoreControlScheme(int index) {
    ProtectedStore().SetInt(kSchemeKey, index);
}

void ImageActiveSchemeIndex::ShowIndex() {
    if (blocked) return;
    const Color color = StoredControlScheme() == image_scheme_index ? kChosenColor : kWhite;
    Get<Graphic>()->color = color;
    Owner().Child(0).Get<Graphic>()->color = color;
}

void ImageActiveSchemeIndex::OnPointerClick(const PointerEvent&) {
    if (blocked) return;
    StoreControlScheme(image_scheme_index);
    for (int i = 0; i < kControlSchemeCount; ++i) {
        // This also turns the previously chosen picture white; one that is missing from the scene
        // is skipped.
        if (const auto image = Find<ImageActiveSchemeIndex>(fmt::format("imControl{}", i))) image->ShowIndex();
    }
    PlainStore().SetInt("FirstControlSetup", 1);

    const Ref<CommandSink> garage = FindRole<CommandSink>("garage");
    if (ExitToGarageMenu && garage) garage->ButonClick("back");
}

COMPONENT(ImageActiveSchemeIndex) {
    FIELDS(image_scheme_index, blocked, ExitToGarageMenu);
    METHODS(ShowIndex);
}

}  // namespace marvek
