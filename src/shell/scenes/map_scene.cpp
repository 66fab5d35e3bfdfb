#include "shell/scenes/map_scene.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "shell/scenes/pages.h"

namespace marvek {
namespace {

constexpr float kTransitionRate = 5;  // 1/s

}  // namespace

void MapScene::OnStart() {
    switching_mode = true;
    modeout = 0;
    modeoutdelta = 1;
}

void MapScene::OnFrame() {
    if (!switching_mode) return;
    modeout += modeoutdelta * Time::Delta() * kTransitionRate;
    if (modeoutdelta >= 0 && modeout > 1) {
        modeoutdelta = -1;
        const Ref<UIPageHidden> canvas = Find<UIPageHidden>("Canvas");
        canvas->Show(canvas->pages.at(0), true);
    } else if (modeoutdelta < 0 && modeout < 0) {
        switching_mode = false;
        modeout = 0;
        modeoutdelta = 0;
    }
}

COMPONENT(MapScene) {
    FIELDS(modeout, modeoutdelta, switching_mode);
}

}  // namespace marvek
