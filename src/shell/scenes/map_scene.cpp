/*
 * Steps the fade each frame and shows the canvas's first page in the single frame when the pages
 * change over.
 */
#include "shell/scenes/map_scene.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "shell/scenes/pages.h"

namespace marvek {

void MapScene::OnFrame() {
    if (!StepFade()) return;
    const Ref<UIPageHidden> canvas = Find<UIPageHidden>("Canvas");
    canvas->Show(canvas->pages.at(0), true);
}

COMPONENT(MapScene) {
    FIELDS(modeout, modeoutdelta, switching_mode);
}

}  // namespace marvek
