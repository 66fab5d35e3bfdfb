#pragma once

#include "engine/ui/graphics/graphic.h"

namespace marvek {

class Canvas;

/// The running graphics of all canvases from back to front, for drawing and for finding what a finger is on.
/// The trees are walked again only after an element was switched or changed its place in them.
class GraphicStack {
public:
    /// A graphic that is on the screen.
    struct Shown {
        const Graphic* graphic;
        Rect box;  ///< its rectangle in pixels, as far as screen and clipping leave it
        bool touchable;
    };

    void AddCanvas(Canvas& canvas) { canvases_.push_back(&canvas); }
    void RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    void Invalidate() { stale_ = true; }

    void Draw(DrawList& list);

    /// Null when nothing takes a touch there.
    const Graphic* GraphicAt(const Vec2& pixel);

    std::vector<Shown> AllShown();

private:
    /// What an element does to all under it, together with the scopes around it. The first is the screen.
    struct Scope {
        enum class Kind { Tint, Group, Clip, Canvas };

        Kind kind = Kind::Tint;
        const UiElement* element = nullptr;
        int outer = 0;

        Color tint = kWhite;
        Rect clip;
        bool touchable = true;
    };

    struct Entry {
        const Graphic* graphic;
        const Canvas* canvas;
        int scope;
    };

    static std::optional<Scope::Kind> ScopeKindOf(const UiElement& element);

    void Refresh();
    void Rebuild();
    void Collect(const Object& object, const Canvas* canvas, int scope);
    void Evaluate(Scope& scope) const;

    std::vector<Canvas*> canvases_;
    std::vector<Scope> scopes_;
    std::vector<Entry> entries_;
    bool stale_ = true;
};

}  // namespace marvek
