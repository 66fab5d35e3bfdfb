#pragma once

#include "bake/mesh/contour.h"
#include "engine/core/json.h"

namespace marvek::cars {

/// A row of a table, or a section of one. What is missing or of the wrong kind fails with its file and line.
class Row {
public:
    Row(const Json& json) : json_(&json) {}

    Row operator[](std::string_view key) const { return json_->At(key); }
    float operator()(std::string_view key) const { return json_->At(key).AsFloat(); }
    float operator()(std::string_view key, float otherwise) const { return Has(key) ? (*this)(key) : otherwise; }
    const Json* operator->() const { return json_; }
    const Json& operator*() const { return *json_; }

    /// Null counts as left out.
    bool Has(std::string_view key) const;
    bool Flag(std::string_view key) const { return Has(key) && json_->At(key).AsBool(); }
    const std::string& Text(std::string_view key) const { return json_->At(key).AsString(); }
    Vec2 Pair(std::string_view key) const { return json_->At(key).AsVec2(); }
    Vec2 Pair(std::string_view key, const Vec2& otherwise) const { return Has(key) ? Pair(key) : otherwise; }
    std::vector<float> Numbers(std::string_view key) const;
    Contour Points(std::string_view key) const;

    /// The members of a section that are not null, in their order.
    std::vector<Row> Entries(std::string_view key) const;

private:
    const Json* json_;
};

/// The row `name` of `rows`, laid over all that it is "like": other rows or `presets`, and first of all the preset
/// "default". That one lists every field there is, so any other field is a mistake, except in its empty sections.
Json ResolveRow(const Json& rows, const Json& presets, const std::string& name);

/// Whether a row of the table itself names `preset` among what it is like, before it is resolved.
bool IsLike(const Json& row, std::string_view preset);

/// The cars of the table that are tuned: lower and stiffer, and dressed in decals.
bool IsTuned(const Json& row);

}  // namespace marvek::cars
