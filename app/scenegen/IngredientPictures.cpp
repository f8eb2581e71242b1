// The thirteen order pictures. All share one three-quarter view: an upright piece seen from the
// front, a little from the right and above, so a slice shows its face as an upright ellipse with
// its thickness behind it to the upper right, and a cube shows its top and two sides. Each has a
// dark outline of its body colour and a soft shadow, so it reads on any panel.
#include "app/scenegen/Pictures.h"
#include "app/scenegen/Raster.h"

#include <cmath>
#include <numbers>

namespace scenegen {

namespace {

using namespace raster;

constexpr int SIZE = 256;
constexpr float OUTLINE = 7;
constexpr float PI = std::numbers::pi_v<float>;
/// The view's depth direction: a piece's thickness shows towards the upper right.
const Vec2 DEPTH_DIRECTION{0.93f, -0.37f};
/// Faces turned to the viewer look narrower than they are tall.
constexpr float FACE_SQUASH = 0.8f;

Rgba H(const char* hex) { return Rgba::Hex(hex); }
const Rgba WHITE{1, 1, 1, 1};

void Shadow(Canvas& c, float width = 84) {
    c.Fill(Ellipse({128, 226}, {width, 15}), Rgba{0, 0, 0, 0.2f}, 12);
}

/// A flat shape pushed back along the view's depth: the solid a slice or slab makes.
Shape Swept(const std::function<Shape(Vec2)>& at, Vec2 front, float depth, int steps = 10) {
    Shape solid = at(front);
    for (int i = 1; i <= steps; ++i) solid = solid.Union(at(front + DEPTH_DIRECTION * (depth * float(i) / float(steps))));
    return solid;
}

/// Draws a solid with its outline, then its front face on top.
void Solid(Canvas& c, const Shape& solid, const Rgba& side, const Rgba& outline) {
    c.Fill(solid.Grown(OUTLINE), outline);
    c.Fill(solid, side);
}

/// A point of a round face given in the face's own unit circle.
struct Face {
    Vec2 centre;
    Vec2 radii;
    Vec2 At(float u, float v) const { return centre + Vec2(u * radii.x, v * radii.y); }
    Shape Disc(float scale) const { return Ellipse(centre, radii * scale); }
};

Face RoundFace(Vec2 centre, float radius) { return {centre, {radius * FACE_SQUASH, radius}}; }

void Highlight(Canvas& c, Vec2 at, Vec2 radii, float degrees = -30) {
    c.Fill(Ellipse(at, radii, degrees), WHITE.WithAlpha(0.45f), 2);
}

/// A round slice: its rim, then rings of face colours from the outside in.
Face Slice(Canvas& c, Vec2 centre, float radius, float thickness, const Rgba& rim, const Rgba& outline) {
    const Face face = RoundFace(centre, radius);
    Solid(c, Swept([&](Vec2 p) { return Ellipse(p, face.radii); }, centre, thickness), rim.Scaled(0.8f), outline);
    c.Fill(face.Disc(1.0f), rim);
    return face;
}

void SeedRing(Canvas& c, const Face& face, float ring, int count, Vec2 seedRadii, const Rgba& seed, float turn = 0) {
    for (int i = 0; i < count; ++i) {
        const float a = 2 * PI * (float(i) + turn) / float(count);
        const Vec2 p = face.At(ring * std::cos(a), ring * std::sin(a));
        c.Fill(Ellipse(p, seedRadii, a * 180 / PI), seed);
    }
}

// ---- one drawing per kind ---------------------------------------------------------------------

void Tomato(Canvas& c, const IngredientInfo& s) {
    const Face face = Slice(c, {112, 124}, 92, 30, s.body, H("#7d0f0a"));
    c.Fill(face.Disc(0.88f), H("#ff5a47"));
    // Seed chambers of jelly between the flesh walls, seeds inside.
    for (int i = 0; i < 3; ++i) {
        const float a = 2 * PI * float(i) / 3 - PI / 2;
        const Vec2 p = face.At(0.46f * std::cos(a), 0.46f * std::sin(a));
        c.Fill(Ellipse(p, face.radii * Vec2(0.3f, 0.3f), a * 180 / PI), H("#ffb08f"));
        for (const float off : {-0.11f, 0.11f})
            c.Fill(Ellipse(p + Vec2(-std::sin(a), std::cos(a)) * (off * face.radii.y), {5, 8}, a * 180 / PI), H("#ffe07a"));
    }
    c.Fill(face.Disc(0.2f), s.light);
    Highlight(c, face.At(-0.45f, -0.6f), {14, 8});
}

void Cucumber(Canvas& c, const IngredientInfo& s) {
    const Face face = Slice(c, {114, 124}, 86, 24, s.dark, H("#123d14"));
    c.Fill(face.Disc(0.9f), s.body);
    c.Fill(face.Disc(0.82f), s.light);
    c.Fill(face.Disc(0.42f), H("#e9f7c8"));
    SeedRing(c, face, 0.28f, 8, {4, 7}, WHITE);
    Highlight(c, face.At(-0.5f, -0.58f), {12, 7});
}

void CircleSausage(Canvas& c, const IngredientInfo& s) {
    const Face face = Slice(c, {114, 126}, 80, 32, s.dark, H("#3a1a0e"));
    c.Fill(face.Disc(0.86f), s.body);
    const Vec2 specks[] = {{-0.4f, -0.3f}, {0.2f, -0.45f}, {0.45f, 0.1f}, {-0.1f, 0.3f}, {-0.45f, 0.35f}, {0.15f, 0.55f}, {0.05f, -0.05f}};
    for (const Vec2& p : specks) c.Fill(Circle(face.At(p.x, p.y), 6), s.bursts[3]);
    Highlight(c, face.At(-0.45f, -0.55f), {12, 7});
}

void Onion(Canvas& c, const IngredientInfo& s) {
    // The outer ring shows its thickness; the inner rings sit inside it, flush with its face.
    const Face face = RoundFace({114, 124}, 96);
    const Shape outer = Swept([&](Vec2 p) { return Ellipse(p, face.radii).Outline(20); }, face.centre, 20);
    Solid(c, outer, s.dark, H("#5e2a7a"));
    c.Fill(Ellipse(face.centre, face.radii).Outline(20), H("#c38be0"));
    for (const float r : {0.66f, 0.34f}) {
        const Shape ring = Ellipse(face.centre, face.radii * r).Outline(18);
        c.Fill(ring.Grown(4), H("#5e2a7a"));
        c.Fill(ring, WHITE);
        c.Fill(Ellipse(face.centre, face.radii * r + Vec2(6)).Outline(3), s.dark.WithAlpha(0.8f));
    }
}

/// A cube seen from above and the front right: top, left and right faces.
struct Cube {
    Vec2 top, right, front, left;  // the top face's corners
    float height;
    std::vector<Vec2> TopFace() const { return {top, right, front, left}; }
    std::vector<Vec2> LeftFace() const { return {left, front, Down(front), Down(left)}; }
    std::vector<Vec2> RightFace() const { return {front, right, Down(right), Down(front)}; }
    Vec2 Down(Vec2 p) const { return p + Vec2(0, height); }
    Shape Silhouette() const { return Polygon({top, right, Down(right), Down(front), Down(left), left}); }
};

void DrawCube(Canvas& c, const Cube& cube, const Rgba& top, const Rgba& left, const Rgba& right, const Rgba& outline) {
    c.Fill(cube.Silhouette().Grown(OUTLINE), outline);
    c.Fill(Polygon(cube.LeftFace()), left);
    c.Fill(Polygon(cube.RightFace()), right);
    c.Fill(Polygon(cube.TopFace()), top);
}

void Cheese(Canvas& c, const IngredientInfo& s) {
    const Cube cube{{122, 34}, {214, 78}, {118, 120}, {30, 80}, 96};
    DrawCube(c, cube, s.light, s.body, s.dark, H("#8a5a00"));
    // Holes on every face, some cut by an edge.
    c.Fill(Ellipse({110, 70}, {20, 10}, 8), s.bursts[0].Scaled(0.85f));
    c.Fill(Ellipse({160, 88}, {13, 7}, 8), s.bursts[0].Scaled(0.85f));
    c.Fill(Ellipse({70, 140}, {14, 18}, 20), s.dark);
    c.Fill(Ellipse({96, 188}, {10, 12}, 20), s.dark);
    c.Fill(Ellipse({160, 150}, {13, 17}, -25), H("#b87d06"));
    c.Fill(Ellipse({190, 124}, {9, 12}, -25), H("#b87d06"));
}

void Paneer(Canvas& c, const IngredientInfo& s) {
    const Cube cube{{124, 44}, {206, 84}, {120, 122}, {40, 86}, 86};
    DrawCube(c, cube, WHITE, s.body, s.dark, H("#a8925e"));
    for (const float t : {0.35f, 0.65f}) {
        const Vec2 a = cube.left + (cube.top - cube.left) * t, b = cube.front + (cube.right - cube.front) * t;
        c.Fill(Capsule(a + (b - a) * 0.12f, a + (b - a) * 0.88f, 4), H("#e2c07a"));
    }
}

void Meat(Canvas& c, const IngredientInfo& s) {
    const std::vector<Vec2> chunk{{52, 92}, {92, 48}, {158, 40}, {210, 78}, {218, 142}, {186, 196}, {112, 206}, {50, 170}, {36, 128}};
    c.Fill(Polygon(chunk).Grown(OUTLINE), s.dark);
    c.Fill(Polygon(chunk), s.body);
    c.Fill(Polygon({{60, 96}, {96, 58}, {156, 52}, {198, 82}, {150, 100}, {96, 104}}), s.light);
    c.Fill(Capsule({70, 150}, {120, 132}, 5), s.bursts[3].WithAlpha(0.8f));
    c.Fill(Capsule({130, 170}, {180, 150}, 4), s.bursts[3].WithAlpha(0.8f));
    c.Fill(Polygon({{112, 206}, {186, 196}, {218, 142}, {200, 150}, {170, 184}, {110, 192}}), s.dark.WithAlpha(0.6f));
}

void Pork(Canvas& c, const IngredientInfo& s) {
    const Shape body = Ellipse({128, 136}, {96, 76}).Union(Ellipse({100, 108}, {60, 50}));
    c.Fill(body.Grown(OUTLINE), s.dark);
    c.Fill(body, s.body);
    c.Fill(Ellipse({118, 96}, {78, 34}, -8), s.light);
    c.Fill(Ellipse({112, 90}, {60, 18}, -8), s.bursts[3]);
    c.Fill(Ellipse({168, 170}, {40, 22}, -20), s.dark.WithAlpha(0.35f));
    Highlight(c, {82, 86}, {14, 8});
}

void Potato(Canvas& c, const IngredientInfo& s) {
    const Shape body = Circle({118, 132}, 78).Union(Circle({160, 116}, 56)).Union(Circle({92, 150}, 54));
    c.Fill(body.Grown(OUTLINE), s.dark);
    c.Fill(body, s.body);
    c.Fill(Ellipse({124, 98}, {62, 30}, -12), s.light);
    for (const Vec2 p : {Vec2{86, 150}, Vec2{150, 168}, Vec2{178, 120}, Vec2{120, 190}})
        c.Fill(Ellipse(p, {7, 5}, 20), s.dark);
    Highlight(c, {96, 92}, {16, 8});
}

void Cutlet(Canvas& c, const IngredientInfo& s) {
    const Vec2 radii{104, 62};
    const Shape solid = Swept([&](Vec2 p) { return Ellipse(p, radii, -12); }, {118, 130}, 20);
    Solid(c, solid, s.dark, H("#5e3108"));
    c.Fill(Ellipse({118, 130}, radii, -12), s.body);
    c.Fill(Ellipse({110, 118}, radii * 0.7f, -12), s.light.WithAlpha(0.6f));
    const Vec2 crumbs[] = {{60, 130}, {84, 104}, {120, 96}, {160, 110}, {178, 138}, {140, 160}, {96, 156}, {124, 130}, {70, 152}, {170, 122}};
    for (size_t i = 0; i < std::size(crumbs); ++i) c.Fill(Circle(crumbs[i], i % 2 ? 4.5f : 6.0f), i % 3 ? s.dark : s.bursts[3]);
}

/// A wavy band across the picture, `half` thick on each side of its middle line.
Shape Wave(float middle, float half, float amplitude, float shift = 0) {
    std::vector<Vec2> top, bottom;
    for (int i = 0; i <= 24; ++i) {
        const float x = 30 + 196 * float(i) / 24;
        const float y = middle + amplitude * std::sin(float(i) / 24 * 2.2f * PI + shift);
        top.push_back({x, y - half});
        bottom.push_back({x, y + half});
    }
    top.insert(top.end(), bottom.rbegin(), bottom.rend());
    return Polygon(top);
}

void Bacon(Canvas& c, const IngredientInfo& s) {
    const Shape strip = Swept([](Vec2 p) { return Wave(p.y, 44, 24).Moved({p.x - 118, 0}); }, {118, 128}, 14, 6);
    Solid(c, strip, s.dark, H("#7a2a30"));
    c.Fill(Wave(128, 44, 24), s.body);
    c.Fill(Wave(112, 7, 24), s.light);
    c.Fill(Wave(146, 6, 24), s.light);
    c.Fill(Wave(98, 4, 24), s.dark.WithAlpha(0.4f));
}

void Capsicum(Canvas& c, const IngredientInfo& s) {
    // A square piece cut from the pod: a frame with a square hole.
    const Vec2 outer{80, 80};
    auto frame = [&](Vec2 p) { return RoundRect(p, outer, 26).Subtract(RoundRect(p, outer - Vec2(22), 12)); };
    Solid(c, Swept(frame, {116, 130}, 26), s.dark, H("#0c4a1a"));
    c.Fill(frame({116, 130}), s.body);
    c.Fill(RoundRect({116, 130}, outer - Vec2(5), 22).Subtract(RoundRect({116, 130}, outer - Vec2(17), 14)), s.light.WithAlpha(0.5f));
    c.Fill(Capsule({60, 60}, {120, 56}, 5), WHITE.WithAlpha(0.75f));
}

void ShapeSausage(Canvas& c, const IngredientInfo& s) {
    auto point = [](Vec2 centre, float radius, float degrees) {
        return centre + radius * Vec2(std::cos(degrees * PI / 180), std::sin(degrees * PI / 180));
    };
    auto arc = [&](float radius, float thickness, float from, float to, Vec2 centre) {
        Shape band = Capsule(point(centre, radius, from), point(centre, radius, from), thickness);
        for (int i = 1; i <= 16; ++i)
            band = band.Union(Capsule(point(centre, radius, from + (to - from) * float(i - 1) / 16),
                                      point(centre, radius, from + (to - from) * float(i) / 16), thickness));
        return band;
    };
    const Vec2 centre{128, 52};
    const Shape body = arc(100, 32, 28, 152, centre);
    c.Fill(body.Grown(OUTLINE), s.dark);
    c.Fill(body, s.body);
    c.Fill(arc(90, 8, 50, 130, centre), s.light);
    for (const float a : {28.0f, 152.0f}) c.Fill(Circle(point(centre, 100, a), 9), s.dark);
}

void Draw(Canvas& c, const IngredientInfo& s) {
    switch (s.kind) {
        case Kind::Cheese: return Cheese(c, s);
        case Kind::Tomato: return Tomato(c, s);
        case Kind::CircleSausage: return CircleSausage(c, s);
        case Kind::Cucumber: return Cucumber(c, s);
        case Kind::Onion: return Onion(c, s);
        case Kind::Meat: return Meat(c, s);
        case Kind::Cutlet: return Cutlet(c, s);
        case Kind::Bacon: return Bacon(c, s);
        case Kind::Capsicum: return Capsicum(c, s);
        case Kind::Paneer: return Paneer(c, s);
        case Kind::Pork: return Pork(c, s);
        case Kind::Potato: return Potato(c, s);
        case Kind::ShapeSausage: return ShapeSausage(c, s);
    }
}

}  // namespace

std::string IngredientPicturePath(Kind kind) { return "sprites/ingredients/" + Ingredient(kind).file + ".png"; }

std::vector<Picture> IngredientPictures() {
    std::vector<Picture> out;
    for (const IngredientInfo& s : IngredientCatalog()) {
        Canvas canvas(SIZE, SIZE);
        Shadow(canvas);
        Draw(canvas, s);
        out.push_back({IngredientPicturePath(s.kind), SIZE, SIZE, canvas.ToRgba8()});
    }
    return out;
}

}  // namespace scenegen
