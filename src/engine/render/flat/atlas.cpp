/*
 * Places pictures left to right on shelves, rows of fixed height stacked from y 0 upwards on a
 * square page texture. `Add` asks `ShelfFor` for room and, when there is none, has `TurnPage`
 * replace the page and forget every shelf and entry. An entry therefore only makes sense together
 * with the page that was current when it was returned, and a caller reads `Page` after `Add`, not
 * before.
 */
#include "engine/render/flat/atlas.h"

#include "engine/assets/bitmap.h"

namespace marvek {
namespace {

constexpr int kFirstPageSide = 1024;
constexpr int kLargestPageSide = 2048;  // what every GLES 3 device takes

/// A picture's edge is repeated once around it, so that filtering never reads its neighbour.
constexpr int kGutter = 1;

/// Shelves come in a few heights, so that pictures of about the same height share them.
int ShelfHeight(int height) {
    // A height of 21 takes a shelf of 24, and one of 70 takes a shelf of 96.
    const int step = height <= 64 ? 8 : 32;
    return (height + step - 1) / step * step;
}

}  // namespace

std::optional<Atlas::Entry> Atlas::Find(const Key& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? std::nullopt : std::optional(found->second);
}

Atlas::Entry Atlas::Add(const Key& key, const Bitmap& picture, const Vec2& offset) {
    if (std::max(picture.Width(), picture.Height()) > kLargestSide) throw std::length_error("too large for an atlas");
    const int width = picture.Width() + 2 * kGutter, height = picture.Height() + 2 * kGutter;
    Shelf* shelf = page_ ? ShelfFor(width, height) : nullptr;
    if (!shelf) {
        // A fresh page always has room: the largest picture is 514 high with its gutter and needs
        // a shelf of 544, while a page starts at 1024.
        TurnPage();
        shelf = ShelfFor(width, height);
    }

    Bitmap& page = page_->EditPixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) page.Set(shelf->used + x, shelf->y + y, picture.Get(x - kGutter, y - kGutter));
    }
    page_->ApplyRows({shelf->y, shelf->y + height});

    // The entry leaves out the gutter, so its coordinates cover the picture alone.
    const Vec2 corner(shelf->used + kGutter, shelf->y + kGutter), size(picture.Width(), picture.Height());
    const auto side = static_cast<float>(page.Width());
    shelf->used += width;
    return entries_[key] = {{corner / side, size / side}, {offset, size}};
}

Atlas::Shelf* Atlas::ShelfFor(int width, int height) {
    height = ShelfHeight(height);
    for (Shelf& shelf : shelves_) {
        if (shelf.height == height && shelf.used + width <= page_->Width()) return &shelf;
    }
    // Only the top of the stack can grow; a shelf keeps its height until the page turns.
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    return top + height <= page_->Height() ? &shelves_.emplace_back(Shelf{top, height}) : nullptr;
}

void Atlas::TurnPage() {
    const int side = page_ ? std::min(2 * page_->Width(), kLargestPageSide) : kFirstPageSide;
    page_ = std::make_shared<Texture>(side, side, Color32{255, 255, 255, 0}, settings_);
    shelves_.clear();
    entries_.clear();
}

}  // namespace marvek
