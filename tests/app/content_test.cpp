/*
 * Builds all that the content folders hold: each listed scene, and each template that declares no
 * parameters. Then writes each concrete component type out with its defaults, copies it and
 * compares the two texts.
 */
#include "engine/assets/template.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using ContentTest = GameTest;

TEST_F(ContentTest, EverySceneAndEveryTemplateWithoutParametersBuilds) {
    Resources& resources = Resources::Get();
    const std::vector<std::string> scenes = resources.List("Scenes", ".scene.json");
    ASSERT_FALSE(scenes.empty());
    // Cuts the path after its first slash, so the leading folder goes; a path without a slash
    // stays whole, as npos + 1 wraps to 0.
    for (const std::string& path : scenes) EXPECT_NO_THROW(resources.BuildScene(path.substr(path.find('/') + 1)));
    for (const Asset<Template>& one : LoadAll<Template>("")) {
        if (one->Source().Find("parameters")) continue;
        EXPECT_NO_THROW(one->Root()) << one->Path();
    }
}

TEST_F(ContentTest, EveryComponentCanBePrintedAndCopied) {
    for (const ComponentType* type : ComponentType::All()) {
        if (type->Abstract()) continue;
        Object dormant;
        dormant.SetActive(false);
        const Json defaults = type->Described().Write(&dormant.Add(*type));
        const Ref<Object> copy = Instantiate(dormant);
        // Compared as dumped text, so a failure prints both sides in full.
        EXPECT_EQ(type->Described().Write(&copy->ComponentAt(0)).Dump(), defaults.Dump()) << type->Name();
    }
}

}  // namespace
}  // namespace marvek
