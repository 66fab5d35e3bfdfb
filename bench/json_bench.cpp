// Reading a JSON object must take time in proportion to its text, however many keys it has: a config or a stored
// text may be written by anyone.

#include <iterator>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "appearance/outfit/outfit_setup.h"
#include "engine/core/json.h"

namespace marvek {
namespace {

/// `{"k0":0,"k1":1,...}`, and then the garment that an outfit reads.
std::string ObjectOfKeys(std::int64_t count) {
    std::string text = "{";
    for (std::int64_t i = 0; i < count; ++i) fmt::format_to(std::back_inserter(text), "\"k{}\":{},", i, i);
    return text.append("\"top_num\":1}");
}

void ReadObject(benchmark::State& state) {
    const std::string text = ObjectOfKeys(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Json::Parse(text, "bench"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// The longest stored outfit that is read at all, and one far too long.
void ReadStoredOutfit(benchmark::State& state) {
    const std::string text = ObjectOfKeys(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(OutfitSetup::FromJson(text));
    state.SetLabel(fmt::format("{} bytes", text.size()));
}

BENCHMARK(ReadObject)->Arg(1000)->Arg(100000)->Arg(3000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadStoredOutfit)->Arg(5100)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marvek
