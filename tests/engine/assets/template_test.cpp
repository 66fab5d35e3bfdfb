#include "engine/assets/template.h"

#include "engine/scene/describe.h"
#include "engine/scene/event.h"
#include "support/game_test.h"

namespace marvek {
namespace {

enum class Tint { Warm, Cold };

struct Bulb {
    float watts = 40;
    Ref<Object> socket;

    static void Describe(Description<Bulb>& type);
};

RECORD(Bulb) {
    FIELDS(watts, socket);
}

class TestLamp : public Component {
public:
    std::string label;
    Tint tint = Tint::Warm;
    std::vector<Bulb> bulbs;
    Ref<TestLamp> twin;
    Event<float> onDim;

    void Rename(std::string_view text) { label = text; }
    void Dim(float share) { bulbs.at(0).watts *= share; }
};

COMPONENT(TestLamp) {
    FIELDS(label, tint, bulbs, twin, onDim);
    METHODS(Rename, Dim);
}

class TemplateTest : public GameTest {
protected:
    TemplateTest() {
        AddFile("Styles/TestLamp.json", R"({"cold": {"tint": "Cold", "label": "styled"}})");
        AddFile("Lamp.template.json", R"({
            "parameters": {"label": "plain"},
            "components": {"TestLamp": {"$style": "cold", "label": "$label", "bulbs": [{"socket": "~/Socket"}]}},
            "children": [{"name": "Socket"}, {"name": "Shade"}]})");
        AddFile("Pair.template.json", R"({"layer": "Player", "children": [
            {"name": "Left", "template": "Lamp", "with": {"label": "left"},
             "components": {"TestLamp": {"twin": "~/Right", "onDim": [
                 {"target": "../Right", "method": "Dim"},
                 {"target": "../Right:TestLamp", "method": "Rename", "argument": "dimmed"},
                 {"target": "Shade", "method": "SetActive", "argument": false}]}}},
            {"name": "Right", "template": "Lamp", "overrides": {"Socket": {"position": [0, 2, 0]}, "Shade": null}}]})");
    }
};

TEST_F(TemplateTest, NestedTemplatesTakeParametersStylesAndOverrides) {
    const Ref<Object> pair = Instantiate("Pair", {10, 0, 0}, {});
    const Ref<TestLamp> left = Find<TestLamp>("Pair/Left");

    EXPECT_EQ(left->label, "left");
    EXPECT_EQ(left->twin->label, "plain");
    EXPECT_EQ(left->tint, Tint::Cold);
    EXPECT_TRUE(Near(left->twin->bulbs.at(0).socket->Position(), {10, 2, 0}));
    EXPECT_EQ(pair->FindChild("Left/Shade")->Layer(), Layer::kPlayer);
    EXPECT_FALSE(pair->FindChild("Right/Shade"));
}

TEST_F(TemplateTest, ReferencesAndEventsOfACopyPointIntoTheCopy) {
    const Ref<Object> first = Instantiate("Pair");
    const Ref<Object> second = Instantiate(*first);

    second->GetInChildren<TestLamp>()->onDim.Invoke(0.5f);

    const Ref<TestLamp> dimmed = second->FindChild("Right")->Get<TestLamp>();
    EXPECT_EQ(dimmed->bulbs.at(0).watts, 20);
    EXPECT_EQ(dimmed->label, "dimmed");
    EXPECT_EQ(dimmed->bulbs.at(0).socket, second->FindChild("Right/Socket"));
    EXPECT_FALSE(second->FindChild("Left/Shade")->Active());
    EXPECT_EQ(first->FindChild("Right")->Get<TestLamp>()->bulbs.at(0).watts, 40);
    EXPECT_TRUE(first->FindChild("Left/Shade")->Active());
}

}  // namespace
}  // namespace marvek
