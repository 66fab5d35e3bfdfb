#pragma once

#include "appearance/plate/plate_setup.h"
#include "common/car_roles.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text/text_mesh.h"

namespace marvek {

/// The pieces of a car's plates. Each list holds the front plate's and the rear one's.
struct PlatePieces {
    using Objects = std::vector<Ref<Object>>;
    using Texts = std::vector<Ref<TextMesh>>;
    using Renderers = std::vector<Ref<MeshRenderer>>;

    Objects shape0, shape1, shape2;
    Texts s0_letter1, s0_digits, s0_letters23, s0_digits_reg;
    Objects s0_divider, s0_regionTr;
    Texts s1_letter1, s1_digits, s1_letters23, s1_digits_reg;
    Objects s1_divider, s1_regionTr;
    Renderers s0_plateBack, s0_plateFrame, s1_plateBack, s1_plateFrame, s2_plateBack, s2_plateFrame;

    std::vector<Asset<Material>> backMaterials;   ///< fourteen, among which the styles choose
    std::vector<Asset<Material>> frontMaterials;  ///< for frames and letters: dark, then light
};

/// A car's registration, or a picture in its place, kept in the protected store. On the car's child "LicencePlate".
class LicencePlate : public Component, public NumberPlate, public PlatePieces {
public:
    bool acceptSameDigits = false;  ///< these two are bought in the plate editor, and last as long as the car
    bool acceptSpecSeries = false;
    std::string letter1, letters23;  ///< as last applied; a load leaves them empty
    Asset<Texture> loadedTextureFromDevice;
    Asset<Texture> loadedTextureFromNetStore;

    void Init(bool online, bool netShadow) override;

    /// Shows the stored plate. A car that has none gets a new one.
    void LoadFromDevice();

    /// Stores the shape and the texts as they show.
    void SaveToDevice() const;

    void UpdateNetPlayerLPValue() const;

    /// Shows another player's plate.
    void ApplySetup(const LobbyUtils::LicencePlateSetup& setup);

    // For the plate editor

    int getShape() const;
    void SetPlateShape(int shape, bool save);
    void ApplyStyle(LicencePlateStyle style, bool save);
    void ApplyLetter1(std::string_view text);
    void ApplyLetters23(std::string_view text);

    /// Returns what it shows: equal digits have one changed, unless they are accepted.
    std::string ApplyDigits(std::string_view text);
    void ApplyRegion(std::string_view text);

    /// Replaces a special series, unless it is accepted.
    void CheckLetters();
    void setImage(Asset<Texture> picture, bool save);
    Asset<Texture> GetImage() const;
    void ShowFront(bool show) const;

    static std::string CorrectLetters(std::string_view text);
    static std::string madeNoSpecSeries(std::string_view text) { return std::string(text); }

private:
    /// The four texts of the long or the square plate.
    struct Lettering {
        const Texts &letter, &digits, &letters, &region;
    };

    Lettering LetteringOf(int shape) const;
    std::string CarName() const;
    std::string Key(std::string_view suffix) const;

    void LoadRegistration();
    void LoadLetters();
    Asset<Texture> LoadTextureFast() const;
    void DownloadPicture(int playerId);
    void ShowPicture(const Asset<Texture>& picture) const;
    void ShowRegionTexts(bool show) const;
    void ApplySymbolsAndFrameMaterial(int index) const;
    void SetDividerPosition(std::string_view region) const;
};

}  // namespace marvek
