#pragma once

#include <array>
#include <map>

#include "engine/render/texture.h"

namespace marvek {

/// Packs small pictures into one texture. When that is full it starts on a new and, up to a limit, larger one; the old
/// one stays as it is for those who still hold it.
class Atlas {
public:
    /// Of a picture that may be added.
    static constexpr int kLargestSide = 512;

    /// Says what a picture shows; its meaning is the caller's.
    using Key = std::array<std::uint64_t, 3>;

    struct Entry {
        Rect uv;
        Rect pixels;  ///< the picture's size, at the offset that it was added with
    };

    explicit Atlas(const TextureSettings& settings) : settings_(settings) {}

    /// What these two give lies on the present `Page`.
    std::optional<Entry> Find(const Key& key) const;
    Entry Add(const Key& key, const Bitmap& picture, const Vec2& offset = {});

    const Asset<Texture>& Page() const { return page_; }

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };

    Shelf* ShelfFor(int width, int height);
    void TurnPage();

    TextureSettings settings_;
    Asset<Texture> page_;
    std::vector<Shelf> shelves_;
    std::map<Key, Entry> entries_;
};

}  // namespace marvek
