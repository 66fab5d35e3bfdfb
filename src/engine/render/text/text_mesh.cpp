/*
 * Turns a text into a mesh of textured quads and queues it for drawing. Each late frame compares
 * the text and its settings with those last built, and rebuilds on a difference. Outline and
 * lighting are not among these settings: they go to the material at submission, so changing them
 * costs no rebuild. The letters are distance fields in a shared atlas, and the mesh has to be
 * drawn with the page that its texture coordinates were made for.
 */
#include "engine/render/text/text_mesh.h"

#include "engine/render/draw_queue.h"
#include "engine/render/effects/quads.h"
#include "engine/render/flat/atlases.h"
#include "engine/scene/describe.h"

namespace marvek {

// Wrapping is off because the layout gets a box without size; `maxWidth` scales the text down
// instead.
TextMesh::Setting TextMesh::CurrentSetting() const {
    return {
        {font, fontSize, fontStyle, anchor, lineSpacing, richText, false}, characterSize, maxWidth, onBaseline, color};
}

void TextMesh::Rebuild() {
    builtText_ = text_;
    builtSetting_ = CurrentSetting();
    const TextLayout layout = LayOutText(text_, builtSetting_->style, {});
    if (!mesh_) mesh_ = std::make_shared<Mesh>();

    // When the atlas turns its page on the way, the first letters lie on the old one.
    const Asset<Texture> page = Atlases::Get().FieldPage();
    AddLetters(layout);
    // The second pass replaces the quads of the first, since `AddLetters` begins by clearing the
    // mesh.
    if (Atlases::Get().FieldPage() != page) AddLetters(layout);
    letters_ = Atlases::Get().FieldPage();
    onRebuilt.Invoke();
}

void TextMesh::AddLetters(const TextLayout& layout) {
    ClearQuads(*mesh_);
    if (!(fontSize > 0)) return;
    float metres = characterSize / fontSize;
    // With `characterSize` 1 and `fontSize` 14 a layout unit is 1/14 m, so 140 units make 10 m; a
    // `maxWidth` of 5 lowers the scale to 5/140, half as large.
    if (maxWidth > 0) metres = std::min(metres, maxWidth / layout.bounds.size.x);
    const Vec2 origin(0, onBaseline ? layout.lines.front().baseline : 0);

    for (const TextLayout::Letter& letter : layout.letters) {
        if (!letter.glyph.typeface) continue;
        const Atlas::Entry field = Atlases::Get().LetterField(letter.glyph);
        // Layout units per pixel of the field, so a letter enlarged by a size tag stretches the
        // same field.
        const float texel = letter.size / Atlases::kFieldSize;
        const Vec2 corner = (letter.pen - origin + field.pixels.position * texel) * metres;
        const Vec2 size = field.pixels.size * texel * metres;
        AddQuad(*mesh_, Vec3(corner, 0), kRight * size.x, kUp * size.y, letter.ColorIn(color), field.uv);
    }
    mesh_->normals.assign(mesh_->positions.size(), -kForward);
}

Bounds TextMesh::WorldBounds() const {
    return mesh_ && !mesh_->positions.empty() ? mesh_->GetBounds().Transformed(Owner().LocalToWorld()) : Bounds();
}

void TextMesh::Submit(const View&, DrawQueue& queue) {
    constexpr float kWidestOutline = 6;  // the field reaches little further
    // The copy keeps this text's texture and outline out of the shared material.
    if (!look_) look_ = SharedMaterial() ? SharedMaterial()->Copy() : Material::Create("WorldText");
    look_->SetMainTexture(letters_);
    look_->SetFloat("_OutlineWidth", Clamp(outlineWidth, 0, kWidestOutline));
    look_->SetColor("_OutlineColor", outlineColor);
    look_->SetFloat("_Lit", lit);
    queue.Add(*this, mesh_, {&look_, 1}, Owner().LocalToWorld(), WorldBounds());
}

void TextMesh::OnEnable() {
    Renderer::OnEnable();
    OnLateFrame();
}

void TextMesh::OnLateFrame() {
    // Before the first build `builtSetting_` is empty and so unequal, which makes even an empty
    // text build its mesh.
    if (builtText_ != text_ || builtSetting_ != CurrentSetting()) Rebuild();
}

ENGINE_COMPONENT(TextMesh) {
    type.Extends<Renderer>();
    type.Property("text", &TextMesh::Text, &TextMesh::SetText);
    FIELDS(font, characterSize, fontSize, fontStyle, anchor, onBaseline, lineSpacing, maxWidth, richText);
    FIELDS(color, outlineWidth, outlineColor, lit, onRebuilt);
    METHODS(SetText, Rebuild);
}

}  // namespace marvek
