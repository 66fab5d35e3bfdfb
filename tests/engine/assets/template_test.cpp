/*
 * Templates and scenes written as JSON are built into live objects here, then checked for
 * parameters, styles, overrides, references and events. The fixture writes a Lamp template and a
 * Pair that nests it twice, and most tests instantiate or copy the Pair. The described types at
 * the top tell the reader which fields and methods the JSON may name. Bad data throws from
 * Instantiate but becomes a recorded fault when a scene is loaded. Plain records go through ToJson
 * and FromJson, with looser rules about unknown members.
 */
#include "engine/assets/template.h"

#include "engine/assets/record_json.h"
#include "engine/scene/event.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Tint { Warm, Cold };

// A record without identity of its own, held by value in a lamp's list. The reference inside it
// shows that paths are resolved in nested records too.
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
    // Expects at least one bulb; `at` throws if the list is empty.
    void Dim(float share) { bulbs.at(0).watts *= share; }
    // It takes two arguments, so an event entry must give them as a list under "arguments".
    void Relabel(std::string_view text, float share) {
        Rename(text);
        Dim(share);
    }
};

COMPONENT(TestLamp) {
    FIELDS(label, tint, bulbs, twin, onDim);
    // Events in JSON can call a component's method by name only if it is listed here.
    METHODS(Rename, Dim, Relabel);
}

class TemplateTest : public GameTest {
protected:
    TemplateTest() {
        // The style also sets a label, which the label written beside "$style" in the Lamp must
        // beat.
        AddFile("Styles/TestLamp.json", R"({"cold": {"tint": "Cold", "label": "styled"}})");
        AddFile("Lamp.template.json", R"({
            "parameters": {"label": "plain"},
            "components": {"TestLamp": {"$style": "cold", "label": "$label", "bulbs": [{"socket": "~/Socket"}]}},
            "children": [{"name": "Socket"}, {"name": "Shade"}]})");
        // "~" is the root of the template in which the path is written, so "~/Socket" means a
        // lamp's own socket even inside the Pair. ".." is the parent and "." the object itself,
        // and ":TestLamp" picks a component. Right passes no label and so gets the default, moves
        // its Socket and removes its Shade with null.
        AddFile("Pair.template.json", R"({"layer": "Player", "children": [
            {"name": "Left", "template": "Lamp", "with": {"label": "left"},
             "components": {"TestLamp": {"twin": "~/Right", "onDim": [
                 {"target": "../Right", "method": "Dim"},
                 {"target": "../Right:TestLamp", "method": "Rename", "argument": "dimmed"},
                 {"target": "Shade", "method": "SetActive", "argument": false},
                 {"target": ".", "method": "Relabel", "arguments": ["halved", 0.5]}]}}},
            {"name": "Right", "template": "Lamp", "overrides": {"Socket": {"position": [0, 2, 0]}, "Shade": null}}]})");
    }
};

TEST_F(TemplateTest, NestedTemplatesTakeParametersStylesAndOverrides) {
    const Ref<Object> pair = Instantiate("Pair", {10, 0, 0}, {});
    const Ref<TestLamp> left = Find<TestLamp>("Pair/Left");

    EXPECT_EQ(left->label, "left");
    EXPECT_EQ(left->twin->label, "plain");
    EXPECT_EQ(left->tint, Tint::Cold);
    // The pair is placed at x = 10 and the override lifts the socket by 2, which gives (10, 2, 0).
    EXPECT_TRUE(Near(left->twin->bulbs.at(0).socket->Position(), {10, 2, 0}));
    // The layer is given only on the root of the pair and reaches down into the nested template.
    EXPECT_EQ(pair->FindChild("Left/Shade")->Layer(), Layer::kPlayer);
    EXPECT_FALSE(pair->FindChild("Right/Shade"));
}

TEST_F(TemplateTest, ReferencesAndEventsOfACopyPointIntoTheCopy) {
    const Ref<Object> first = Instantiate("Pair");
    // This copies the living object, not the template, so references within it must be redirected
    // to the new objects.
    const Ref<Object> second = Instantiate(*first);

    second->GetInChildren<TestLamp>()->onDim.Invoke(0.5f);

    const Ref<TestLamp> dimmed = second->FindChild("Right")->Get<TestLamp>();
    // The entry for Dim has no argument of its own, so it receives the event's 0.5: 40 watts
    // become 20. Entries with a fixed argument ignore that value.
    EXPECT_EQ(dimmed->bulbs.at(0).watts, 20);
    EXPECT_EQ(dimmed->label, "dimmed");
    EXPECT_EQ(dimmed->bulbs.at(0).socket, second->FindChild("Right/Socket"));
    EXPECT_FALSE(second->FindChild("Left/Shade")->Active());
    const Ref<TestLamp> caller = second->FindChild("Left")->Get<TestLamp>();
    EXPECT_EQ(caller->label, "halved");
    EXPECT_EQ(caller->bulbs.at(0).watts, 20);
    // The original keeps its 40 watts and its active Shade, so no call strayed out of the copy.
    EXPECT_EQ(first->FindChild("Right")->Get<TestLamp>()->bulbs.at(0).watts, 40);
    EXPECT_TRUE(first->FindChild("Left/Shade")->Active());
}

TEST_F(TemplateTest, BadDataIsAFaultThatNamesFileAndLineAndLeavesTheOldScene) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"name": "a",,})", "syntax error"},
        {R"({"name": "a", "name": "b"})", "given twice"},
        {R"(17)", "expected an object"},
        {R"({"colour": 1})", R"(unknown member "colour")"},
        {R"({"position": [1, 2]})", "expected a list of 3"},
        {R"({"layer": 32})", "unknown layer"},
        {R"({"children": {}})", "expected a list"},
        {R"({"components": {"Lantern": {}}})", R"(unknown component "Lantern")"},
        {R"({"components": {"TestLamp": {"volts": 1}}})", R"(TestLamp has no field "volts")"},
        {R"({"components": {"TestLamp": {"label": 1}}})", "expected a text"},
        {R"({"components": {"TestLamp": {"tint": "Pink"}}})", "unknown choice"},
        {R"({"components": {"TestLamp": {"$style": "hot"}}})", "has no style"},
        {R"({"components": {"TestLamp": {"twin": "../Nobody"}}})", "there is no object"},
        {R"({"components": {"TestLamp": {"twin": "b"}}, "children": [{"name": "b"}]})", "has no component"},
        {R"({"components": {"TestLamp": {"onDim": [{"target": ".", "method": "Melt"}]}}})", "has no method"},
        {R"({"components": {"TestLamp": {"onDim": [{"target": ".", "method": "Dim", "argument": "x"}]}}})", "number"},
        {R"({"components": {"TestLamp": {"onDim": [{"target": ".", "method": "Relabel", "argument": "x"}]}}})",
         "takes 2 arguments"},
        {R"({"components": {"TestLamp": {"onDim": [{"target": ".", "method": "Relabel", "arguments": [1, 2]}]}}})",
         "expected a text"},
        {R"({"components": {"TestLamp": {"onDim": [{"target": ".", "method": "Dim", "argument": 1,
             "arguments": [1]}]}}})",
         "together"},
        {R"({"template": "../../etc/passwd"})", "there is no resource"},
        {R"({"template": null})", "expected a text"},
        {R"({"template": "Lamp", "with": {"size": 1}})", "has no parameter"},
        {R"({"template": "Lamp", "overrides": {"Socket/Pin": {}}})", "no child"},
    };
    const Ref<Object> survivor = CreateObject("survivor");
    for (const auto& [object, problem] : cases) {
        AddFile("Scenes/bad.scene.json", "{\"objects\": [\n{},\n" + object + "\n]}");
        LoadScene("bad");
        game.GetEngine().RunFrame(0.01);
        // Loading a scene does not throw to the caller; the problem is found in the recorded
        // faults after a frame has run.
        EXPECT_THAT(TakeFaults().first, AllOf(HasSubstr("Scenes/bad.scene.json:3: "), HasSubstr(problem)));
    }
    // An object from before the failed loads is still alive, so the old scene is given up only
    // once the new one can be built.
    EXPECT_TRUE(survivor);

    AddFile("Loop.template.json", "{\"children\": [\n{\"template\": \"Loop\"}]}");
    // A template that contains itself must be refused with the line of the reference instead of
    // nesting without end.
    EXPECT_THAT([] { Instantiate("Loop"); }, ThrowsMessage<DataError>(HasSubstr("Loop.template.json:2: ")));
}

struct Look {
    std::int64_t color = 0;
    std::string finish = "gloss";

    static void Describe(Description<Look>& type);
};

RECORD(Look) {
    FIELDS(color, finish);
}

TEST(RecordJson, KeepsMemberOrderAndAllBitsAndRefusesMalformedText) {
    EXPECT_EQ(ToJson(Look{INT64_MAX, "matte"}), R"({"color":9223372036854775807,"finish":"matte"})");
    // The number is one beyond 2^53 in size, which a double cannot hold: read through one, it
    // would end in 992. The unknown member is skipped and the missing one keeps its default,
    // whereas components refuse unknown fields.
    const Look read = FromJson<Look>(R"({"newer": 1, "color": -9007199254740993})").value();
    EXPECT_EQ(read.color, -9007199254740993);
    EXPECT_EQ(read.finish, "gloss");
    // The last two are a number too large for 64 bits and a byte that is not valid UTF-8. Failure
    // gives an empty result and does not throw.
    for (const char* text : {"", "[]", "{", R"({"color": "red"})", R"({"color": 1e30})", "{\"finish\": \"\xFF\"}"}) {
        EXPECT_FALSE(FromJson<Look>(text)) << text;
    }
}

}  // namespace
}  // namespace marvek
