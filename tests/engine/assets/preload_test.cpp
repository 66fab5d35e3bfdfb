// Models and clips load side by side before a tree reads them; what fails is still reported where it is used.

#include <atomic>
#include <stdexcept>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/parallel.h"
#include "engine/scene/describe.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// A kind that reads its own file alone, and counts what it reads.
class TestModel final : public Resource {
public:
    // The suffix is what the path leaves out: "Models/a" stands for the file Models/a.model.txt.
    static constexpr std::string_view kSuffix = ".model.txt";
    static constexpr bool kPreloaded = true;

    // Several of these may run at once, so it touches only its own file and an atomic counter. The
    // count goes up before the check, so a broken file counts as read.
    static Asset<TestModel> FromFile(const ResourceFile& file) {
        ++reads;
        if (file.bytes == "broken") file.Fail("the model is broken");
        auto model = std::make_shared<TestModel>();
        model->text = file.bytes;
        return model;
    }

    static inline std::atomic<int> reads = 0;
    std::string text;
};

/// Notes how many models had been read when its first model was set.
class TestStatue : public Component {
public:
    Asset<TestModel> Model() const { return model_; }
    // Keeps the smallest count seen by any call. Since the count only grows during a test, that is
    // the count at the first call.
    void SetModel(Asset<TestModel> model) {
        readsBeforeFirstSet = std::min(readsBeforeFirstSet, TestModel::reads.load());
        model_ = std::move(model);
    }

    std::vector<Asset<TestModel>> spares;
    // The start value lies far above any real count, so the first call replaces it.
    static inline int readsBeforeFirstSet = 1 << 30;

private:
    Asset<TestModel> model_;
};

COMPONENT(TestStatue) {
    // The model is set through its setter, which is what takes the note of the count; spares is
    // described as a plain field.
    type.Property("model", &TestStatue::Model, &TestStatue::SetModel);
    FIELDS(spares);
}

class PreloadTest : public GameTest {
protected:
    PreloadTest() {
        // Static members outlive a test, so both counters must start afresh for each one.
        TestModel::reads = 0;
        TestStatue::readsBeforeFirstSet = 1 << 30;
        // Each file contains its own name, so a test can tell from the text which file a model
        // came from.
        for (const char* name : {"a", "b", "c", "d"}) AddFile(std::string("Models/") + name + ".model.txt", name);
        AddFile("Models/broken.model.txt", "broken");
    }
};

TEST_F(PreloadTest, ATreeReadsEveryModelItNamesBeforeItReadsAnyComponent) {
    AddFile("Gallery.template.json", R"({"children": [
        {"name": "First", "components": {"TestStatue": {"model": "Models/a", "spares": ["Models/b", "Models/c"]}}},
        {"name": "Second", "components": {"TestStatue": {"model": "Models/d", "spares": ["Models/a"]}}}]})");

    const Ref<Object> gallery = Instantiate("Gallery");

    // The tree names five models, of which "Models/a" comes twice, so four distinct files are
    // read. All four must be in before the first component is set, including those that only the
    // second child needs.
    EXPECT_EQ(TestStatue::readsBeforeFirstSet, 4);
    EXPECT_EQ(TestModel::reads, 4);
    const Asset<TestModel> a = gallery->FindChild("First")->Get<TestStatue>()->Model();
    EXPECT_EQ(a, gallery->FindChild("Second")->Get<TestStatue>()->spares.at(0));
    EXPECT_EQ(a->Path(), "Models/a");
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(a->text, "a");
    EXPECT_EQ(Load<TestModel>("Models/d"), gallery->FindChild("Second")->Get<TestStatue>()->Model());
    // The Load just above was served from what the tree had already read, so the count stands
    // still.
    EXPECT_EQ(TestModel::reads, 4);
}

TEST_F(PreloadTest, WhatIsMissingOrBrokenIsLeftToTheLoadThatReportsItInItsPlace) {
    const std::vector<std::string> paths = {"Models/a", "Models/broken", "Models/none", "Models/a"};
    // Nothing is thrown here, although one file is broken and one is missing. The count is 2: "a"
    // once despite being named twice, and "broken"; the missing one never reaches FromFile.
    Preload<TestModel>(paths);
    EXPECT_EQ(TestModel::reads, 2);
    EXPECT_EQ(Load<TestModel>("Models/a")->text, "a");
    EXPECT_EQ(TestModel::reads, 2);
    EXPECT_FALSE(TryLoad<TestModel>("Models/none"));
    EXPECT_THAT([] { Load<TestModel>("Models/broken"); },
                ThrowsMessage<DataError>(HasSubstr("Models/broken.model.txt: the model is broken")));

    AddFile("Broken.template.json", R"({"components": {"TestStatue": {"spares": ["Models/c", "Models/broken"]}}})");
    // In a tree, too, the failure comes from reading the component and not from loading ahead.
    EXPECT_THAT([] { Instantiate("Broken"); }, ThrowsMessage<DataError>(HasSubstr("the model is broken")));
}

TEST(ParallelFor, RunsEveryIndexOnceAndPassesOnTheLowestFailureAfterAllHaveRun) {
    constexpr std::size_t kCount = 2000;
    // The counters are atomic because the work may run on several threads.
    std::vector<std::atomic<int>> runs(kCount);
    const auto work = [&](std::size_t i) {
        ++runs[i];
        if (i == 1500 || i == 7) throw std::runtime_error(std::to_string(i));
    };
    // Index 7 wins over 1500 whichever fails first in time, so the error does not depend on
    // scheduling. The indices after a failure must still run.
    EXPECT_THAT([&] { ParallelFor(kCount, work); }, ThrowsMessage<std::runtime_error>("7"));
    EXPECT_TRUE(std::ranges::all_of(runs, [](const std::atomic<int>& count) { return count == 1; }));

    // With a count of zero the work is not called, so its exception cannot escape.
    ParallelFor(0, [](std::size_t) { throw std::logic_error("nothing to run"); });
}

}  // namespace
}  // namespace marvek
