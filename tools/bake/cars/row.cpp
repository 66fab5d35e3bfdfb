/*
 * Resolves a row of the catalogue into a full set of fields and reads typed values from it.
 * ResolveRow starts from the default preset and lays the row over it, which first lays over
 * whatever the row is like. The result is checked only once merged, so fields that come from a
 * preset are checked too.
 */
#include "bake/cars/row.h"

#include <algorithm>

namespace marvek::cars {
namespace {

void LayOver(Json& result, Json row, const Json& rows, const Json& presets, int depth) {
    constexpr int kLongestChain = 8;
    if (const std::optional<Json> like = row.Take("like")) {
        if (depth == kLongestChain) like->Fail("this is like itself");
        // Later names override earlier ones, and the row's own fields, merged last, override them
        // all. A preset wins over a row of the same name.
        for (const Json& name : like->Items()) {
            const Json* model = presets.Find(name.AsString());
            if (!model) model = rows.Find(name.AsString());
            if (!model) name.Fail("there is no preset or row " + name.Dump());
            LayOver(result, *model, rows, presets, depth + 1);
        }
    }
    result.Merge(std::move(row));
}

void CheckFields(const Json& section, const Json& defaults) {
    // An empty object among the defaults accepts whatever fields a row puts there.
    if (!section.IsObject() || !defaults.IsObject() || defaults.Members().empty()) return;
    for (const auto& [key, value] : section.Members()) {
        const Json* known = defaults.Find(key);
        if (!known) value.Fail("unknown field \"" + key + "\"");
        CheckFields(value, *known);
    }
}

}  // namespace

bool IsLike(const Json& row, std::string_view preset) {
    // Needs the row as written, since LayOver takes "like" out, and sees only the names given
    // directly.
    const Json* like = row.Find("like");
    return like && std::ranges::any_of(like->Items(), [&](const Json& name) { return name.AsString() == preset; });
}

bool IsTuned(const Json& row) {
    return IsLike(row, "tuned");
}

bool Row::Has(std::string_view key) const {
    const Json* value = json_->Find(key);
    // Null counts as absent, as it does in Entries.
    return value && !value->IsNull();
}

std::vector<float> Row::Numbers(std::string_view key) const {
    std::vector<float> numbers;
    for (const Json& item : json_->At(key).Items()) numbers.push_back(item.AsFloat());
    return numbers;
}

Contour Row::Points(std::string_view key) const {
    Contour points;
    for (const Json& item : json_->At(key).Items()) points.push_back(item.AsVec2());
    return points;
}

std::vector<Row> Row::Entries(std::string_view key) const {
    std::vector<Row> entries;
    for (const Json::Member& member : json_->At(key).Members()) {
        if (!member.value.IsNull()) entries.emplace_back(member.value);
    }
    return entries;
}

Json ResolveRow(const Json& rows, const Json& presets, const std::string& name) {
    Json result = presets.At("default");
    LayOver(result, rows.At(name), rows, presets, 0);
    CheckFields(result, presets.At("default"));
    return result;
}

}  // namespace marvek::cars
