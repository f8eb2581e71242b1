// Procedural meshes: every shape closed and facing out, bites that carve without cracks,
// descriptions shared, raw triangles, and the errors of broken descriptions.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTypes.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <tuple>

namespace {

using namespace engine;

// Builds meshes from JSON descriptions and checks them mostly by measuring: matched edges show
// that a surface is closed, and its signed volume shows that it faces outwards and has about the
// right size. Nearly every test gets its mesh from one helper that parses a text and passes on the
// reason for a refusal. Other tests follow the vertices through their life, from being built on
// demand to being let go and built again, and check what equal descriptions share. The last ones
// go through an engine and scene files in a temporary content folder.
std::shared_ptr<Mesh> Make(const std::string& json, std::string* error = nullptr) {
    std::string ignored;
    // Text that is not JSON throws in the parser, so the error string only speaks of well-formed
    // but unusable descriptions.
    return Mesh::FromDescription(Json::parse(json), error ? error : &ignored);
}

using Key = std::tuple<uint32_t, uint32_t, uint32_t>;
// Corners count as the same point only when their coordinates agree bit for bit. There is no
// tolerance, so faces that merely come close to each other still show as a crack.
Key KeyOf(Vector3 p) { return {FloatBits(p.x), FloatBits(p.y), FloatBits(p.z)}; }

/// Edges met by one face only (a crack) or twice the same way (a face turned inside out).
int OpenEdges(const Mesh& mesh) {
    // Keys are directed edges. A triangle a, b, c adds ab, bc and ca, and its neighbour across ab
    // must run the other way and add ba.
    std::map<std::pair<Key, Key>, int> edges;
    const auto& v = mesh.vertices();
    // The vertices form a plain list of triangles, three entries each with no index, so corners
    // shared by faces are repeated and have to be matched by position.
    for (size_t i = 0; i < v.size(); i += 3)
        for (size_t e = 0; e < 3; ++e) edges[{KeyOf(v[i + e].position), KeyOf(v[i + (e + 1) % 3].position)}]++;
    int open = 0;
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        // Sound edges occur once in each direction. A triangle on its own has three edges without
        // a reverse and gives 3.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) ++open;
    }
    return open;
}

/// Positive for a closed mesh whose faces point outwards.
float SignedVolume(const Mesh& mesh) {
    // Summed in double, since thousands of small terms of both signs would lose digits in a float.
    double volume = 0;
    const auto& v = mesh.vertices();
    // Each triangle forms a tetrahedron with the origin, of volume dot(a, cross(b, c)) / 6, signed
    // by the way it faces. For a closed mesh the parts outside cancel wherever the origin lies: a
    // 1 x 2 x 3 box gives 6, and the same box turned inside out gives -6.
    for (size_t i = 0; i < v.size(); i += 3)
        volume += glm::dot(v[i].position, glm::cross(v[i + 1].position, v[i + 2].position)) / 6.0;
    return float(volume);
}

struct ShapeCase {
    const char* json;
    float volume;  // of the ideal shape, which the low-poly one approaches from below
    // A fraction of the volume, not an absolute amount: 0.04 on the unit sphere's 4.19 allows
    // about 0.17 either way.
    float tolerance;
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Edges are checked before volume because the sum of tetrahedra only means a volume when the
// surface is closed.
TEST_P(ShapeTest, IsClosedFacesOutAndHasAboutTheIdealVolume) {
    std::string error;
    auto mesh = Make(GetParam().json, &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(OpenEdges(*mesh), 0);
    EXPECT_NEAR(SignedVolume(*mesh), GetParam().volume, GetParam().volume * GetParam().tolerance);
    for (const MeshVertex& v : mesh->vertices()) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
}

constexpr float PI = 3.14159265f;

// A capsule's height includes its caps: height 2 and radius 0.5 leave a straight part of 1, and
// height 1 leaves none, so a sphere's volume is expected. A mirrored box still has volume +1,
// which holds only if its triangles are turned back to face out. The bitten shapes at the end are
// measured against the whole shape's volume, with tolerances wide enough for what the bites
// remove: the box with three bites may shrink to 0.65.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{R"({"shape": "box", "size": [1, 2, 3]})", 6, 1e-4f},
        ShapeCase{R"({"shape": "box", "size": [1, 1, 1], "rounding": 0.2, "roundingSegments": 3})",
                  1 - (12 * 0.04f * 0.6f + 8 * 0.008f) * (1 - PI / 4) - 8 * 0.008f * (1 - PI / 6), 0.03f},
        ShapeCase{R"({"shape": "sphere", "radius": 1, "segments": 24, "rings": 16})", 4 * PI / 3, 0.04f},
        ShapeCase{R"({"shape": "cylinder", "radius": 1, "height": 2, "segments": 32})", 2 * PI, 0.02f},
        ShapeCase{R"({"shape": "cylinder", "radius": 1, "height": 0.4, "rounding": 0.1, "roundingSegments": 4, "segments": 32})",
                  PI * 0.4f - 2 * PI * 0.01f * (1 - PI / 4) * 2, 0.03f},
        ShapeCase{R"({"shape": "capsule", "radius": 0.5, "height": 2, "segments": 24, "rings": 6})",
                  PI * 0.25f * 1 + 4 * PI / 3 * 0.125f, 0.04f},
        ShapeCase{R"({"shape": "capsule", "radius": 0.5, "height": 1})", 4 * PI / 3 * 0.125f, 0.15f},
        ShapeCase{R"({"shape": "torus", "radius": 1, "tubeRadius": 0.25, "segments": 32, "tubeSegments": 16})",
                  2 * PI * PI * 0.0625f, 0.04f},
        ShapeCase{R"({"parts": [{"shape": "box", "position": [-2, 0, 0]}, {"shape": "box", "scale": [2, 1, 1]}]})", 3,
                  1e-4f},
        ShapeCase{R"({"shape": "box", "scale": [-1, 1, 1]})", 1, 1e-4f},
        ShapeCase{R"({"shape": "cylinder", "height": 0.3, "bites": 1, "biteDirection": [1, 0, 0]})",
                  PI * 0.25f * 0.3f, 0.25f},
        ShapeCase{R"({"shape": "box", "rounding": 0.1, "bites": 3})", 1, 0.35f},
        ShapeCase{R"({"shape": "torus", "bites": 2, "biteDirection": [0, 0, 1]})", 2 * PI * PI * 0.5f * 0.04f, 0.3f}));

// A plane has open edges and no volume, so it is checked here by its size and normals and not
// among the closed shapes.
TEST(PlaneShapeTest, IsOneSidedFacingUpAtTheGivenSize) {
    auto mesh = Make(R"({"shape": "plane", "size": [4, 2]})");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->triangleCount(), 2);
    // The thickness must be exactly 0, which is why the sizes are compared without tolerance.
    EXPECT_EQ(mesh->bounds().size(), Vector3(4, 0, 2));
    for (const MeshVertex& v : mesh->vertices()) {
        EXPECT_EQ(v.normal, Vector3(0, 1, 0));
    }
}

// Runs upwards from the whole shape, because each volume is compared with the one before it.
TEST(BiteTest, EachBiteTakesMoreAwayFromTheBittenSideAndKeepsTheMeshClosed) {
    float previous = 0;
    for (int bites = 0; bites <= 3; ++bites) {
        SCOPED_TRACE(bites);
        auto mesh = Make(R"({"shape": "cylinder", "radius": 0.5, "height": 0.3, "segments": 24, "bites": )" +
                         std::to_string(bites) + R"(, "biteDirection": [0, 0, 1]})");
        ASSERT_TRUE(mesh);
        EXPECT_EQ(OpenEdges(*mesh), 0);
        const float volume = SignedVolume(*mesh);
        if (bites > 0) {
            // Every further bite has to take more than 3 percent of what was left: from a volume
            // of 0.23 the next must fall below 0.2231.
            EXPECT_LT(volume, previous * 0.97f);
        }
        previous = volume;
    }
}

TEST(BiteTest, TheNotchOpensOnTheSideTheBiteFaces) {
    auto whole = Make(R"({"shape": "box"})");
    auto bitten = Make(R"({"shape": "box", "bites": 1, "biteDirection": [0, 0, 1]})");
    ASSERT_TRUE(whole && bitten);
    // The middle of the +z face is pushed in; the -z face is untouched.
    float deepest = 0.5f;
    // Looks for the smallest z among the front vertices near the axis; z > 0 keeps the back face
    // out, which would otherwise count as the deepest point. The search starts at 0.5, the depth
    // of the flat face, so it also fails the test when no vertex lies near the middle.
    for (const MeshVertex& v : bitten->vertices())
        if (std::abs(v.position.x) < 0.05f && std::abs(v.position.y) < 0.05f && v.position.z > 0) deepest = std::min(deepest, v.position.z);
    EXPECT_LT(deepest, 0.4f);
    EXPECT_EQ(bitten->bounds().min.z, -0.5f);
}

/// Every byte of every vertex, so that a rebuilt mesh is seen to be the same to the last bit.
std::vector<uint32_t> VertexBits(const Mesh& mesh) {
    // Nine words for each vertex: eight floats and one packed colour. The rebuild test divides by
    // this 9, so a field added here changes that number too.
    std::vector<uint32_t> bits;
    for (const MeshVertex& v : mesh.vertices()) {
        for (const float f : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x, v.uv.y})
            bits.push_back(FloatBits(f));
        // Red goes into the lowest byte and alpha into the highest, so opaque red is 0xff0000ff.
        // Each channel is widened before the shift to keep the arithmetic unsigned.
        bits.push_back(uint32_t(v.color.r) | uint32_t(v.color.g) << 8 | uint32_t(v.color.b) << 16 | uint32_t(v.color.a) << 24);
    }
    return bits;
}

TEST(MeshDescriptionTest, ALetGoMeshIsBuiltAgainTheSameAndOneMadeOfVerticesKeepsThem) {
    auto bitten = Make(R"({"shape": "cylinder", "radius": 0.5, "height": 0.2, "bites": 3})");
    ASSERT_TRUE(bitten);
    // A copy taken before the release, since the mesh's own vertices are about to go.
    const std::vector<uint32_t> before = VertexBits(*bitten);
    const Bounds bounds = bitten->bounds();
    bitten->ReleaseVertices();
    // Has to come before VertexBits below, which asks for the vertices and so has them built
    // again.
    EXPECT_FALSE(bitten->holdsVertices());
    EXPECT_EQ(bitten->vertexCount(), int(before.size() / 9));
    EXPECT_EQ(VertexBits(*bitten), before);
    EXPECT_EQ(bitten->bounds().max, bounds.max);

    Mesh made({{{0, 0, 0}}, {{0, 1, 0}}, {{1, 0, 0}}});
    // A mesh made straight from vertices has no description, so letting go must leave them in
    // place or the shape would be lost.
    made.ReleaseVertices();
    EXPECT_TRUE(made.holdsVertices()) << "nothing to build them again from";
    EXPECT_EQ(made.vertexCount(), 3);
}

TEST(MeshDescriptionTest, ABittenShapeIsMadeWhenItsSizeOrVerticesAreFirstWanted) {
    auto whole = Make(R"({"shape": "sphere", "radius": 0.4})");
    auto bitten = Make(R"({"shape": "sphere", "radius": 0.4, "bites": 2})");
    ASSERT_TRUE(whole && bitten);
    // Must precede the call to bounds(): for a bitten shape, asking for its size is enough to have
    // the vertices made, as the check after it shows.
    EXPECT_FALSE(bitten->holdsVertices()) << "the bites are taken only when the shape is wanted";
    EXPECT_LT(bitten->bounds().max.y, whole->bounds().max.y) << "the top is bitten into";
    EXPECT_TRUE(bitten->holdsVertices());
    EXPECT_GT(bitten->vertexCount(), whole->vertexCount()) << "the surface is refined around the bites";
    EXPECT_EQ(bitten->vertexCount(), int(bitten->vertices().size()));
}

TEST(MeshDescriptionTest, ADescribedShapeKeepsNoVerticesAndIsMeasuredAsItsVerticesAreBuilt) {
    for (const char* description : {R"({"shape": "sphere", "radius": 0.4, "position": [1, 2, 3]})",
                                     R"({"parts": [{"shape": "box"}, {"shape": "torus", "rotation": [90, 0, 0]}]})"}) {
        SCOPED_TRACE(description);
        auto mesh = Make(description);
        ASSERT_TRUE(mesh);
        EXPECT_FALSE(mesh->holdsVertices()) << "built only when wanted: a headless run never wants them";
        // Count and bounds are taken before vertices() is called, then compared with the built
        // vertices. The bounds must match exactly, so measuring and building have to arrive at the
        // same floats.
        const int count = mesh->vertexCount();
        const Bounds bounds = mesh->bounds();
        ASSERT_EQ(int(mesh->vertices().size()), count);
        // Starts from a real vertex and not from zero. The sphere at [1, 2, 3] with radius 0.4
        // begins at x 0.6, and a box started at the origin would wrongly reach down to 0.
        Bounds built{mesh->vertices()[0].position, mesh->vertices()[0].position};
        for (const MeshVertex& v : mesh->vertices()) {
            built.min = glm::min(built.min, v.position);
            built.max = glm::max(built.max, v.position);
        }
        EXPECT_EQ(built.min, bounds.min);
        EXPECT_EQ(built.max, bounds.max);
    }
}

// Compares pointers: two descriptions that differ only in the order of their keys give the same
// mesh object, while another radius gives a different one.
TEST(MeshDescriptionTest, EqualDescriptionsShareOneMesh) {
    auto a = Make(R"({"shape": "sphere", "radius": 0.3})");
    auto b = Make(R"({"radius": 0.3, "shape": "sphere"})");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Make(R"({"shape": "sphere", "radius": 0.4})"));
}

TEST(MeshDescriptionTest, PartsKeepTheirOwnColours) {
    auto mesh = Make(R"({"parts": [{"shape": "box", "color": "#ff0000"}, {"shape": "box", "position": [3, 0, 0], "color": [0, 0, 1]}]})");
    ASSERT_TRUE(mesh);
    for (const MeshVertex& v : mesh->vertices()) {
        // The first box ends at x 0.5 and the second starts at 2.5, so x > 1 tells which part a
        // vertex belongs to.
        EXPECT_EQ(v.color, v.position.x > 1 ? glm::u8vec4(0, 0, 255, 255) : glm::u8vec4(255, 0, 0, 255));
    }
}

TEST(MeshDescriptionTest, RawTrianglesTakeFaceNormals) {
    auto mesh = Make(R"({"positions": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1, 2], "colors": ["#00ff00", "#00ff00", "#00ff00"]})");
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->triangleCount(), 1);
    // The normal follows the winding: the edges (0, 1, 0) and (1, 0, 0) have the cross product (0,
    // 0, -1). Listing the corners the other way round would turn it to +z.
    EXPECT_EQ(mesh->vertices()[0].normal, Vector3(0, 0, -1));
    EXPECT_EQ(mesh->vertices()[2].color, glm::u8vec4(0, 255, 0, 255));
}

struct BrokenCase {
    const char* json;
    // Only a fragment of the expected text, so the wording around it may change without breaking
    // the case.
    const char* message;
};

class BrokenDescriptionTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDescriptionTest, GivesNoMeshAndSaysWhy) {
    std::string error;
    EXPECT_EQ(Make(GetParam().json, &error), nullptr);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Some cases guard the number conversions. 4294967299 is 2^32 + 3 and would pass as 3 segments if
// cut to 32 bits before the range check, and 1e300 is beyond a float. A cone with bites must be
// refused at once although bites are otherwise taken late. Parts are counted from 0, so "part 1"
// is the second.
INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenDescriptionTest,
    ::testing::Values(BrokenCase{R"({"shape": "cone"})", "unknown shape \"cone\""},
                      BrokenCase{R"({"shape": "sphere", "radius": -1})", "\"radius\" should be a positive number"},
                      BrokenCase{R"({"shape": "box", "size": [1, 0, 1]})", "\"size\" should be positive"},
                      BrokenCase{R"({"shape": "box", "bites": 4})", "\"bites\" should be from 0 to 3"},
                      BrokenCase{R"({"shape": "cone", "bites": 2})", "unknown shape \"cone\""},
                      BrokenCase{R"({"shape": "torus", "segments": 2})", "\"segments\" should be from 3"},
                      BrokenCase{R"({"shape": "box", "color": "red"})", "\"color\""},
                      BrokenCase{R"({"shape": "box", "biteDirection": [0, 0, 0], "bites": 1})", "\"biteDirection\""},
                      BrokenCase{R"({"parts": [{"shape": "box"}, {"shape": "blob"}]})", "part 1: unknown shape"},
                      BrokenCase{R"({"positions": [[0, 0, 0]], "triangles": [0, 0, 1]})", "not a position's"},
                      BrokenCase{R"([1, 2])", "should be an object"},
                      BrokenCase{R"({"shape": 3})", "\"shape\" should be a name, not number"},
                      BrokenCase{R"({"parts": [{"shape": null}]})", "part 0: \"shape\" should be a name, not null"},
                      BrokenCase{R"({"shape": "sphere", "radius": 1e300})", "\"radius\" should be a positive number"},
                      BrokenCase{R"({"shape": "sphere", "segments": 4294967299})", "\"segments\" should be from 3"},
                      BrokenCase{R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2],
                                     "uvs": [[0, 0], ["left", 0], [0, 1]]})",
                                 "vertex 1: \"uv\" should be [u, v]"},
                      BrokenCase{R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2], "uvs": 5})",
                                 "\"uvs\" and \"colors\" should be lists"}));

// A plain test beside the parameterised ones, which GoogleTest lists under the Errors/ prefix,
// because it builds its description in a loop.
TEST(BrokenDescriptionTest, AMeshOfTooManyPartsIsRefusedBeforeItFillsMemory) {
    Json parts = Json::array();
    // At two triangles per cell a 256 x 256 sphere needs about 393000 vertices, so some six of
    // them pass the limit of 2097152, and all thousand would come to nearly 400 million.
    for (int i = 0; i < 1000; ++i) parts.push_back({{"shape", "sphere"}, {"segments", 256}, {"rings", 256}});
    std::string error;
    EXPECT_EQ(Mesh::FromDescription({{"parts", parts}}, &error), nullptr);
    EXPECT_NE(error.find("more than 2097152 vertices"), std::string::npos) << error;
}

TEST(MeshFieldTest, SceneFilesNameMeshesByDescriptionOrByFile) {
    auto content = testing_support::MakeTempDir("brochette-meshes");
    std::ofstream(content / "slice.json") << R"({"shape": "cylinder", "height": 0.2})";
    EngineConfig config;
    config.contentDir = content;
    testing_support::TestContext ctx(config);
    // The scene names its components by type, so the types have to be registered before it is
    // loaded.
    RegisterRenderTypes();
    // The load succeeds even though the third object's mesh is broken; that object only ends up
    // without a mesh, and the log says why.
    ASSERT_TRUE(ctx.engine().LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "A", "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": [2, 1, 1]}}}]},
        {"id": 2, "name": "B", "components": [{"type": "MeshFilter", "fields": {"mesh": "slice.json"}}]},
        {"id": 3, "name": "C", "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "wobble"}}}]}]})"));
    auto mesh = [](const char* name) { return GameObject::Find(name)->GetComponent<MeshFilter>()->mesh(); };
    ASSERT_TRUE(mesh("A"));
    EXPECT_EQ(mesh("A")->bounds().size(), Vector3(2, 1, 1));
    ASSERT_TRUE(mesh("B"));
    EXPECT_NEAR(mesh("B")->bounds().size().y, 0.2f, 1e-6f);
    EXPECT_EQ(mesh("C"), nullptr);
    EXPECT_TRUE(ctx.log().Contains("unknown shape \"wobble\"", LogLevel::Error));
    std::filesystem::remove_all(content);
}

TEST(MeshFieldTest, AnInlineMeshOutlivesTheSceneThatNamedItUntilTheFileIsLoadedAgain) {
    auto content = testing_support::MakeTempDir("brochette-meshes");
    std::ofstream(content / "main.json") << R"({"objects": [
        {"id": 1, "name": "A", "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "torus", "segments": 7}}}]}]})";
    EngineConfig config;
    config.contentDir = content;
    testing_support::TestContext ctx(config);
    RegisterRenderTypes();
    ASSERT_TRUE(ctx.engine().LoadSceneFile("main.json"));
    // A weak pointer does not keep the mesh alive, so it shows whether anything else still holds
    // it once the scene is replaced.
    const std::weak_ptr<Mesh> first = GameObject::Find("A")->GetComponent<MeshFilter>()->mesh();
    ASSERT_FALSE(first.expired());
    ASSERT_TRUE(ctx.engine().LoadSceneFile("main.json"));
    // Fails both when the mesh was dropped, as lock() then gives null, and when the second load
    // built a separate one.
    EXPECT_EQ(first.lock(), GameObject::Find("A")->GetComponent<MeshFilter>()->mesh())
        << "a level change builds no mesh again";
    std::filesystem::remove_all(content);
}

}  // namespace
