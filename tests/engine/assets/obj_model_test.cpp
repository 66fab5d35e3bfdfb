/*
 * Wavefront text is turned into meshes and materials, first by the bare readers and then by the
 * importer that builds objects from files. ReadObj and ReadMtl work on text alone and throw
 * DataError with a name and line. ObjImporter finds libraries and pictures beside the model, and
 * gives an empty result where the readers would throw. The expected numbers follow from mirroring
 * x, which changes positions, normals and the order of corners together.
 */
#include "engine/assets/obj_model.h"

#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/obj_import.h"
#include "support/game_test.h"

namespace marvek {
namespace {

/// A square in the plane z = 0 that faces the viewer at +z, as one polygon with indices counted back from the end,
/// and a triangle in a material of its own with one-based indices.
constexpr std::string_view kSquare = R"(# a test
mtllib square.mtl
o Square
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
g Face
usemtl Red
f -4/-4/1 -3/-3/1 -2/-2/1 -1/-1/1
usemtl Blue
s off
f 1 2 3
)";

TEST(ObjModelTest, APolygonBecomesAFanFacingAsItDidInOurSpace) {
    const ObjModel model = ReadObj(kSquare, "square.obj");
    const Mesh& mesh = model.mesh;
    EXPECT_EQ(model.libraries, std::vector<std::string>{"square.mtl"});
    EXPECT_EQ(model.groups, (std::vector<std::string>{"Square", "Face"}));
    ASSERT_EQ(mesh.parts.size(), 2u);
    EXPECT_EQ(mesh.parts[0].material, "Red");
    // The square has four corners, which fan out into two triangles, or six indices; the Blue
    // triangle makes the total three.
    EXPECT_EQ(mesh.parts[0].indices.size(), 6u);
    EXPECT_EQ(mesh.parts[1].material, "Blue");
    EXPECT_EQ(mesh.TriangleCount(), 3);

    // The corners with texture coordinates and normals, and those without, are different vertices.
    EXPECT_EQ(mesh.positions.size(), 7u);
    EXPECT_EQ(mesh.positions[1], Vec3(-1, 0, 0));  // x is mirrored
    // Counted back from four texture coordinates, -2 is the third one, (1, 1).
    EXPECT_EQ(mesh.uvs[2], Vec2(1, 1));
    EXPECT_EQ(mesh.uvs[4], Vec2(0, 0));  // none given
    for (const Mesh::Part& part : mesh.parts) {
        for (std::size_t i = 0; i < part.indices.size(); i += 3) {
            const Vec3 a = mesh.positions[part.indices[i]], b = mesh.positions[part.indices[i + 1]],
                       c = mesh.positions[part.indices[i + 2]];
            // Mirroring x alone would turn the triangles round: the first three corners become
            // (0,0,0), (-1,0,0) and (-1,1,0), whose cross product has z = -1. The order of the
            // corners must therefore be reversed too.
            EXPECT_GT(Dot(Cross(b - a, c - a), kForward), 0);
        }
    }
    // Not every corner has a normal, so all are worked out, and they face the same way.
    EXPECT_TRUE(Near(mesh.normals[0], kForward, 1e-5f));
}

TEST(ObjModelTest, TheFilesNormalsAreKeptWhenEveryCornerHasOne) {
    const ObjModel model = ReadObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0.6 0.8 0\nf 1//1 2//1 3//1\n", "tilted.obj");
    // The triangle lies in the plane z = 0, so a normal worked out from it would point along z.
    // Finding the tilted one, with its x mirrored, shows that the file's own was used.
    EXPECT_TRUE(Near(model.mesh.normals.at(2), {-0.6f, 0.8f, 0}));
    // When no corner has a texture coordinate the list stays empty and is not filled with zeros,
    // as it is in a mesh where only some corners have one.
    EXPECT_TRUE(model.mesh.uvs.empty());
    EXPECT_EQ(model.mesh.parts.at(0).material, "");
}

TEST(ObjModelTest, ALibraryGivesColoursAndPictureNames) {
    const std::vector<ObjMaterial> materials = ReadMtl(R"(newmtl Red
Ka 0 0 0
Kd 0.8 0.1 0.1
map_Kd -s 1 1 1 red tyre.png
newmtl Grey
Kd 0.5
)",
                                                       "square.mtl");
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].name, "Red");
    EXPECT_FLOAT_EQ(materials[0].diffuse.g, 0.1f);
    // The options and their numbers are skipped, and the last word alone is taken as the picture's
    // name.
    EXPECT_EQ(materials[0].diffuseMap, "tyre.png");
    // A single number stands for all three channels. One or three are accepted, while two are
    // refused, as the libraries in the next test show.
    EXPECT_FLOAT_EQ(materials[1].diffuse.b, 0.5f);
    EXPECT_EQ(materials[1].diffuseMap, "");
}

TEST(ObjModelTest, WhatCannotBeReadIsAnErrorThatSaysWhere) {
    const ObjLimits small{.bytes = 4000, .vertices = 4, .corners = 9, .polygonCorners = 5, .nameLength = 8};
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    const struct {
        std::string text;
        std::string_view problem;
    } cases[] = {
        {triangle + "f 1 2 0\n", "obj:4: \"0\" is no index"},
        {triangle + "f 1 2 4\n", "obj:4: the index 4 is out of range"},
        {triangle + "f 1 2 -4\n", "obj:4: the index -4 is out of range"},
        {triangle + "f 1 2 3/9\n", "obj:4: the index 9 is out of range"},
        {triangle + "f 1 2\n", "obj:4: a face needs three corners"},
        {triangle + "f 1 2 3/1/1/1\n", "obj:4: \"3/1/1/1\" is no corner"},
        {triangle + "f 1 2 x\n", "obj:4: \"x\" is no index"},
        {"v 0 nan 0\n", "obj:1: \"nan\" is no number"},
        {"v 0 1e40 0\n", "obj:1: \"1e40\" is no number"},
        {"v 0 0\n", "obj:1: \"v\" needs 3 numbers"},
        {triangle + "v 1 1 1\nv 2 2 2\n", "obj:5: more than 4 vertices"},
        {triangle + "f 1 2 3 1 2 3\n", "obj:4: a face has more than 5 corners"},
        {triangle + "f 1 2 3\nf 1 2 3\nf 1 2 3\nf 3 2 1\n", "obj:7: more than 9 corners"},
        {triangle + "usemtl ninecharss\n", "obj:4: a name is longer than 8"},
        {triangle + "usemtl\n", "obj:4: \"usemtl\" needs a name"},
        {triangle, "obj:3: it has no faces"},
        {std::string(4001, ' '), "obj:0: it is longer than 4000 bytes"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        try {
            ReadObj(text, "obj", small);
            ADD_FAILURE() << "read";
        } catch (const DataError& error) {
            EXPECT_EQ(error.what(), problem);
        }
    }
    // These are a colour before any material has been named, a colour with two numbers and a
    // picture without a name.
    for (const std::string_view library : {"Kd 1 1 1\n", "newmtl A\nKd 1 1\n", "newmtl A\nmap_Kd\n"}) {
        EXPECT_THROW(ReadMtl(library, "mtl"), DataError) << library;
    }
}

TEST(ObjModelTest, ADamagedFileIsAnErrorOrAModelAndNeverACrash) {
    // The added line makes a fifth texture coordinate with a single number, and the new face uses
    // it, so that form is exposed to damage as well.
    const std::string whole = std::string(kSquare) + "vt 0.5\nf 1/5 2/5 3/5 4/5\n";
    Random random(3);
    int refused = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string damaged = whole;
        for (int k = random.Int(1, 4); k > 0; --k) {
            // The 17 replacements are all characters that the format itself uses, so the damage
            // tends to give plausible but wrong indices and lines rather than plain junk.
            random.Pick(damaged) = "0123456789-/ \n#fv"[random.Int(0, 17)];
        }
        if (i % 7 == 0) damaged = damaged.substr(0, random.Int(0, Count(damaged)));
        try {
            const ObjModel model = ReadObj(damaged, "damaged.obj");
            for (const Mesh::Part& part : model.mesh.parts) {
                // A renderer would read past the vertices if an index were too large, so whatever
                // is accepted must have its indices in range and one normal for each position.
                for (const std::uint32_t index : part.indices) ASSERT_LT(index, model.mesh.positions.size());
            }
            ASSERT_EQ(model.mesh.normals.size(), model.mesh.positions.size());
        } catch (const DataError&) {
            ++refused;
        }
    }
    // This guards the test itself: if hardly any text were refused, the damage would be too mild
    // to prove anything.
    EXPECT_GT(refused, 200);
}

/// The importer, on files in the player's folder.
class ObjImportTest : public GameTest {
protected:
    void Write(const std::string& name, std::string_view text) { WriteFile(game.PlayerFolder() / name, text); }

    // The two pictures differ in colour so that a test can tell which one was read: red lies
    // beside the model, and blue lies one folder above it.
    void WriteSquare(std::string_view library) {
        Write("models/square.obj", kSquare);
        Write("models/square.mtl", library);
        Write("models/red.png", Bitmap(2, 2, {200, 0, 0, 255}).EncodePng());
        Write("secret.png", Bitmap(2, 2, {0, 0, 200, 255}).EncodePng());
    }

    // The object must carry a MeshRenderer, since the result is dereferenced unchecked. The
    // reference is good only while the object lives.
    static const Renderer& RendererOf(const Ref<Object>& object) { return *object->Get<MeshRenderer>(); }
};

TEST_F(ObjImportTest, AModelWearsItsLibrarysMaterialsAndPicturesFromItsOwnFolder) {
    WriteSquare("newmtl Red\nKd 1 0.5 0.5\nmap_Kd red.png\nnewmtl Blue\nKd 0 0 1\n");
    const ObjImporter importer;
    const Ref<Object> model = importer.LoadModel(game.PlayerFolder() / "models/square.obj");
    ASSERT_TRUE(model);
    // The object is named after the file, without folder or suffix.
    EXPECT_EQ(model->Name(), "square");
    const auto& materials = RendererOf(model).SharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_FLOAT_EQ(materials[0]->MainColor().g, 0.5f);
    ASSERT_TRUE(materials[0]->GetTexture("_MainTex"));
    // The library names the picture by file name alone, so finding red here means that it was
    // looked up beside the model.
    EXPECT_EQ(materials[0]->GetTexture("_MainTex")->Pixels().Get(0, 0).r, 200);
    EXPECT_FLOAT_EQ(materials[1]->MainColor().b, 1);
    EXPECT_EQ(importer.LoadMaterials(game.PlayerFolder() / "models/square.mtl").size(), 2u);
}

TEST_F(ObjImportTest, NothingOutsideTheModelsFolderIsRead) {
    WriteSquare("newmtl Red\nmap_Kd ../secret.png\nnewmtl Blue\nmap_Kd /etc/passwd\n");
    const ObjImporter importer;
    const Ref<Object> model = importer.LoadModel(game.PlayerFolder() / "models/square.obj");
    ASSERT_TRUE(model);
    for (const Asset<Material>& material : RendererOf(model).SharedMaterials()) {
        const Asset<Texture> picture = material->GetTexture("_MainTex");
        // The model must still load. A refused picture may leave the texture empty or some other
        // in its place, as long as it is not the blue one.
        EXPECT_TRUE(!picture || picture->Pixels().Get(0, 0).b != 200) << material->name;
    }

    Write("models/outside.obj", "mtllib ../square.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl Red\nf 1 2 3\n");
    // The library really exists where the model points, so only the rule about folders keeps it
    // from being read. Its green has a red channel of 0, which tells it apart from the white
    // fallback.
    Write("square.mtl", "newmtl Red\nKd 0 1 0\n");
    const Ref<Object> outside = importer.LoadModel(game.PlayerFolder() / "models/outside.obj");
    ASSERT_TRUE(outside);
    EXPECT_FLOAT_EQ(RendererOf(outside).SharedMaterials().at(0)->MainColor().r, 1);  // plain white
}

TEST_F(ObjImportTest, AMissingOrBrokenFileGivesNothing) {
    const ObjImporter importer;
    // The face refers to vertices that the file does not have, an error that ReadObj would throw
    // and the importer turns into an empty result.
    Write("broken.obj", "f 1 2 3\n");
    Write("broken.mtl", "Kd 1 1 1\n");
    EXPECT_FALSE(importer.LoadModel(game.PlayerFolder() / "missing.obj"));
    EXPECT_FALSE(importer.LoadModel(game.PlayerFolder() / "broken.obj"));
    // A folder in place of a file is treated like a missing one.
    EXPECT_FALSE(importer.LoadModel(game.PlayerFolder()));
    EXPECT_TRUE(importer.LoadMaterials(game.PlayerFolder() / "broken.mtl").empty());
}

}  // namespace
}  // namespace marvek
