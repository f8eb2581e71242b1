// The interface pictures: rounded buttons with a darker lip under them, rounded panels with a
// header band in the accent colour, and the small signs (check mark, tap hand, joystick, coin,
// sound and vibration icons). White glyphs on strong colours keep them readable at a glance.
#include "app/scenegen/Pictures.h"
#include "app/scenegen/Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scenegen {

namespace {

using namespace raster;

// Angles here grow clockwise on the canvas, because y runs downward: -PI / 2 points up.
constexpr float PI = std::numbers::pi_v<float>;
Rgba H(const char* hex) { return Rgba::Hex(hex); }
const Rgba WHITE{1, 1, 1, 1};
const Rgba INK = Rgba::Hex("#4a2c1a");

// Takes the size from the canvas itself, so the stated width and height agree with the pixel
// bytes.
Picture Finish(const char* path, const Canvas& c) { return {path, c.width(), c.height(), c.ToRgba8()}; }

/// A pill or rounded button filling the canvas: a lip below, the face above, a gloss on top.
Canvas Button(int w, int h, const Rgba& colour) {
    Canvas c(w, h);
    // The lip takes 8% of the height and the face the rest. At h = 200 the lip is 16: the lower
    // shape spans y 20 to 196 and the face 4 to 180, so 16 units of the darker colour show below
    // and a 4-unit margin stays free around the pair.
    const float fw = float(w), fh = float(h), lip = fh * 0.08f, radius = (fh - lip) / 2;
    const Vec2 half{fw / 2 - 4, (fh - lip) / 2 - 4};
    c.Fill(RoundRect({fw / 2, fh / 2 + lip / 2}, half, radius), colour.Scaled(0.7f));
    c.Fill(RoundRect({fw / 2, fh / 2 - lip / 2}, half, radius),
           Paint::Gradient(colour.Mix(WHITE, 0.25f), {0, 0}, colour, {0, fh}));
    // The gloss goes on last as a translucent white pill in the upper part of the face. At 760 x
    // 200 its centre is at y 60 and it reaches about 25 up and down, so it stays inside the face.
    c.Fill(RoundRect({fw / 2, fh * 0.3f}, {half.x - radius * 0.6f, half.y * 0.28f}, half.y * 0.28f), WHITE.WithAlpha(0.28f));
    return c;
}

/// A round button with a glyph drawn by `glyph` in a square of `size`.
Canvas RoundButton(int size, const Rgba& colour) {
    // Draws just the two discs; the caller paints the glyph on the returned canvas afterwards, so
    // the glyph lies on top. At size 180 the face is centred at y 88 with radius 84, and the
    // darker disc sits 8 lower, its foot touching the canvas edge.
    Canvas c(size, size);
    const float s = float(size), r = s / 2 - 6;
    c.Fill(Circle({s / 2, s / 2 + 6}, r), colour.Scaled(0.7f));
    c.Fill(Circle({s / 2, s / 2 - 2}, r), Paint::Gradient(colour.Mix(WHITE, 0.25f), {0, 0}, colour, {0, s}));
    return c;
}

// The glyph helpers share one convention: `o` is the glyph's origin on the canvas and `k` scales
// the offsets from it. The cone's mouth is at x = 8, the point SoundWaves uses as its centre, so
// both need the same `o` and `k` to line up.
void Speaker(Canvas& c, Vec2 o, float k) {
    c.Fill(Polygon({o + k * Vec2(-34, -14), o + k * Vec2(-14, -14), o + k * Vec2(8, -34), o + k * Vec2(8, 34),
                    o + k * Vec2(-14, 14), o + k * Vec2(-34, 14)}),
           WHITE);
}

void SoundWaves(Canvas& c, Vec2 o, float k) {
    for (const float r : {22.0f, 40.0f}) {
        // Full rings are cut down to arcs: the polygon keeps what lies right of x = 14, clear of
        // the speaker's mouth at x = 8. Its far side at 80 is beyond the outer ring's reach of 8 +
        // 44 = 52, so it trims nothing there.
        const Shape ring = Ring(o + k * Vec2(8, 0), k * (r - 4), k * (r + 4));
        const Shape rightSide = Polygon({o + k * Vec2(14, -60), o + k * Vec2(80, -60), o + k * Vec2(80, 60), o + k * Vec2(14, 60)});
        c.Fill(ring.Intersect(rightSide), WHITE);
    }
}

void Phone(Canvas& c, Vec2 o, float k) {
    // The body goes first, then the screen and the button are painted over it in a light orange,
    // which stays the same on the accent and the grey button.
    c.Fill(RoundRect(o, k * Vec2(20, 34), k * 7), WHITE);
    c.Fill(RoundRect(o + k * Vec2(0, -3), k * Vec2(13, 24), k * 3), H("#ffb366"));
    c.Fill(Circle(o + k * Vec2(0, 27), k * 3.5f), H("#ffb366"));
}

void Shakes(Canvas& c, Vec2 o, float k) {
    for (const float side : {-1.0f, 1.0f}) {
        // The inner bar is longer than the outer one, so the shaking seems to die away outwards.
        // With the phone 20 wide to each side, the inner bar begins at 32 - 4 = 28 and leaves a
        // gap of 8.
        c.Fill(Capsule(o + k * Vec2(side * 32, -18), o + k * Vec2(side * 32, 18), k * 4), WHITE);
        c.Fill(Capsule(o + k * Vec2(side * 44, -10), o + k * Vec2(side * 44, 10), k * 4), WHITE);
    }
}

void Slash(Canvas& c, Vec2 o, float k) {
    // The wide red stroke must come before the narrow white one, which leaves red showing along
    // both sides. Callers draw the slash after the glyph it crosses out.
    c.Fill(Capsule(o + k * Vec2(-40, -40), o + k * Vec2(40, 40), k * 9), H("#e8322a"));
    c.Fill(Capsule(o + k * Vec2(-40, -40), o + k * Vec2(40, 40), k * 4), WHITE);
}

/// A rounded panel with a soft shadow and, when `header` > 0, a header band of that height.
Canvas Panel(int w, int h, float header) {
    Canvas c(w, h);
    const float fw = float(w), fh = float(h), radius = 56;
    c.Fill(RoundRect({fw / 2, fh / 2 + 10}, {fw / 2 - 16, fh / 2 - 18}, radius), Rgba{0.3f, 0.15f, 0.05f, 0.3f}, 14);
    // The body keeps 16 units free at the sides and 18 above and below, room for the shadow, which
    // is the same shape set 10 lower.
    const Shape body = RoundRect({fw / 2, fh / 2}, {fw / 2 - 16, fh / 2 - 18}, radius);
    c.Fill(body, H("#fff8ee"));
    if (header > 0) {
        // Intersecting with the body gives the band the panel's rounded top corners. The band is
        // measured from the canvas top but the body starts at y 18, so a header of 104 shows as 86
        // units.
        const Shape band = body.Intersect(RoundRect({fw / 2, header / 2}, {fw / 2, header / 2}, 0));
        c.Fill(band, Paint::Gradient(AccentColour().Mix(WHITE, 0.2f), {0, 0}, AccentColour(), {0, header}));
    }
    // Drawn after the band, so the border runs unbroken over the band's edge as well.
    c.Fill(body.Outline(6), AccentColour().Scaled(0.85f));
    return c;
}

Picture Check() {
    Canvas c(140, 140);
    c.Fill(Circle({70, 74}, 62), H("#23913a"));
    c.Fill(Circle({70, 68}, 62), H("#3cc45a"));
    // The two strokes share the point (60, 92), which makes the corner of the tick.
    const Shape tick = Capsule({38, 70}, {60, 92}, 10).Union(Capsule({60, 92}, {104, 44}, 10));
    c.Fill(tick, WHITE);
    return Finish(ui_picture::CHECK, c);
}

Picture TapHand() {
    Canvas c(240, 280);
    // A hand with the index finger up, as if tapping the screen.
    const Shape finger = Capsule({104, 40}, {104, 150}, 24);
    const Shape palm = RoundRect({122, 190}, {62, 58}, 36);
    const Shape knuckles = Capsule({138, 132}, {138, 160}, 20).Union(Capsule({170, 140}, {170, 168}, 18));
    const Shape thumb = Capsule({70, 190}, {54, 150}, 20);
    // The parts are joined before growing, so the shadow and the dark outline follow the whole
    // hand instead of ringing every finger. The order shadow, outline, white matters, as each fill
    // covers the middle of the one before.
    const Shape hand = finger.Union(palm).Union(knuckles).Union(thumb);
    c.Fill(hand.Grown(8).Moved({4, 8}), Rgba{0, 0, 0, 0.25f}, 6);
    c.Fill(hand.Grown(7), INK);
    c.Fill(hand, WHITE);
    c.Fill(Capsule({96, 52}, {96, 80}, 5), H("#ffd7b8"));
    c.Fill(Ring({104, 28}, 30, 38).Intersect(Polygon({{40, -20}, {170, -20}, {170, 24}, {40, 24}})), AccentColour());
    return Finish(ui_picture::TAP_HAND, c);
}

Picture JoystickBase() {
    Canvas c(360, 360);
    c.Fill(Circle({180, 180}, 172), Rgba{1, 1, 1, 0.28f});
    c.Fill(Ring({180, 180}, 160, 174), Rgba{1, 1, 1, 0.75f});
    for (const float side : {-1.0f, 1.0f}) {
        // Arrowheads point left and right, with tips at x 32 and 328. That is 148 from the centre,
        // inside the ring that starts at 160.
        const Vec2 tip{180 + side * 148, 180}, back{180 + side * 112, 180};
        c.Fill(Polygon({tip, back + Vec2(0, -26), back + Vec2(0, 26)}), Rgba{1, 1, 1, 0.85f});
    }
    return Finish(ui_picture::JOYSTICK_BASE, c);
}

Picture JoystickKnob() {
    Canvas c(170, 170);
    // The darker disc lies 6 below the face and shows as a rim, the same raised look as the
    // buttons.
    c.Fill(Circle({85, 90}, 78), AccentColour().Scaled(0.7f));
    c.Fill(Circle({85, 84}, 78), Paint::Gradient(AccentColour().Mix(WHITE, 0.3f), {0, 0}, AccentColour(), {0, 170}));
    c.Fill(Ring({85, 84}, 56, 64), Rgba{1, 1, 1, 0.8f});
    return Finish(ui_picture::JOYSTICK_KNOB, c);
}

Picture Coin() {
    Canvas c(128, 128);
    // Painted from back to front: dark rim, face, inner ring, the upright bar, then a tilted
    // highlight at the upper left.
    c.Fill(Circle({64, 68}, 58), H("#c98a06"));
    c.Fill(Circle({64, 62}, 58), H("#ffcc2a"));
    c.Fill(Ring({64, 62}, 40, 47), H("#f0a800"));
    c.Fill(RoundRect({64, 62}, {9, 24}, 8), H("#f0a800"));
    c.Fill(Ellipse({44, 40}, {14, 7}, -35), WHITE.WithAlpha(0.6f));
    return Finish(ui_picture::COIN, c);
}

Shape StarShape(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, alternate between the outer and inner radius. Starting at
        // -PI / 2 puts the first tip straight up: for the star at (80, 84) with outer radius 74 it
        // lands on (80, 10).
        const float a = -PI / 2 + PI * float(i) / 5;
        points.push_back(centre + (i % 2 ? inner : outer) * Vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(points);
}

Picture Star() {
    Canvas c(160, 160);
    const Shape star = StarShape({80, 84}, 74, 34);
    // The grown copy underneath becomes a 5-unit dark border around the gradient star.
    c.Fill(star.Grown(5), H("#d98a00"));
    c.Fill(star, Paint::Gradient(H("#fff27a"), {0, 10}, H("#ffc21a"), {0, 150}));
    return Finish(ui_picture::STAR, c);
}

Picture Rays() {
    Canvas c(1000, 1000);
    for (int i = 0; i < 16; ++i) {
        // A ray is PI / 16 wide while the rays start PI / 8 apart, so rays and gaps are equally
        // wide. The length of 700 reaches past the point where the fade below has come to zero.
        const float a0 = 2 * PI * float(i) / 16, a1 = a0 + PI / 16;
        const Vec2 o{500, 500};
        c.Fill(Polygon({o, o + 700.0f * Vec2(std::cos(a0), std::sin(a0)), o + 700.0f * Vec2(std::cos(a1), std::sin(a1))}),
               Rgba{1, 0.93f, 0.6f, 0.35f});
    }
    // The rays fade out towards the edge.
    Picture out = Finish(ui_picture::RAYS, c);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x) {
            // Distance is measured in half-widths: alpha stays whole up to 100 pixels from the
            // centre, is scaled by 0.6 at 300, by 0.2 at 500, and is zero from 600 on, in the
            // corners. The colour bytes stay as they are.
            const float d = std::hypot(float(x) - 500, float(y) - 500) / 500;
            uint8_t& alpha = out.rgba[(size_t(y) * 1000 + size_t(x)) * 4 + 3];
            alpha = static_cast<uint8_t>(float(alpha) * std::clamp(1.2f - d, 0.0f, 1.0f));
        }
    return out;
}

Picture Badge() {
    Canvas c(360, 120);
    c.Fill(RoundRect({180, 64}, {172, 52}, 52), AccentColour().Scaled(0.7f));
    c.Fill(RoundRect({180, 58}, {172, 52}, 52), Paint::Gradient(AccentColour().Mix(WHITE, 0.2f), {0, 0}, AccentColour(), {0, 120}));
    return Finish(ui_picture::BADGE, c);
}

Picture Slot() {
    Canvas c(260, 300);
    // The shadow is the slot's own shape set 6 lower; its foot at y 296 still fits the 300-high
    // canvas.
    c.Fill(RoundRect({130, 154}, {124, 142}, 40), Rgba{0.3f, 0.15f, 0.05f, 0.2f}, 8);
    c.Fill(RoundRect({130, 148}, {124, 142}, 40), H("#fffdf8"));
    c.Fill(RoundRect({130, 148}, {124, 142}, 40).Outline(6), AccentColour().Mix(WHITE, 0.35f));
    return Finish(ui_picture::SLOT, c);
}

}  // namespace

// The shared accent: a change here recolours the start button, the active round buttons, the panel
// bands and borders, the badge and the knob together.
Rgba AccentColour() { return Rgba::Hex("#ff8a1f"); }

std::vector<Picture> InterfacePictures() {
    std::vector<Picture> out;
    out.push_back(Finish(ui_picture::BUTTON_START, Button(760, 200, AccentColour())));
    out.push_back(Finish(ui_picture::BUTTON_GREEN, Button(600, 190, H("#3cc45a"))));
    out.push_back(Finish(ui_picture::BUTTON_RED, Button(600, 190, H("#f0453a"))));

    // The glyph centre sits 2 above the centre of the button's face (y 88).
    const Vec2 mid{90, 86};
    Canvas soundOn = RoundButton(180, AccentColour());
    // The speaker moves 8 to the left because the waves add width on the right: together they span
    // x 48 to 134, about the middle of the button. The off picture uses the same shift, so the
    // speaker stays put when the switch changes.
    Speaker(soundOn, mid + Vec2(-8, 0), 1.0f);
    SoundWaves(soundOn, mid + Vec2(-8, 0), 1.0f);
    out.push_back(Finish(ui_picture::SOUND_ON, soundOn));
    Canvas soundOff = RoundButton(180, H("#9aa0a8"));
    Speaker(soundOff, mid + Vec2(-8, 0), 1.0f);
    Slash(soundOff, mid, 0.85f);
    out.push_back(Finish(ui_picture::SOUND_OFF, soundOff));
    Canvas vibrationOn = RoundButton(180, AccentColour());
    Phone(vibrationOn, mid, 1.0f);
    Shakes(vibrationOn, mid, 1.0f);
    out.push_back(Finish(ui_picture::VIBRATION_ON, vibrationOn));
    Canvas vibrationOff = RoundButton(180, H("#9aa0a8"));
    Phone(vibrationOff, mid, 1.0f);
    Slash(vibrationOff, mid, 0.85f);
    out.push_back(Finish(ui_picture::VIBRATION_OFF, vibrationOff));
    Canvas pause = RoundButton(180, AccentColour());
    for (const float side : {-1.0f, 1.0f}) pause.Fill(RoundRect(mid + Vec2(side * 20, 0), {11, 34}, 6), WHITE);
    out.push_back(Finish(ui_picture::PAUSE, pause));

    // The last argument is the header band's height, given in canvas units.
    out.push_back(Finish(ui_picture::PANEL_ORDER, Panel(960, 420, 104)));
    out.push_back(Finish(ui_picture::PANEL_RESULT, Panel(900, 820, 190)));
    out.push_back(Finish(ui_picture::PANEL_UNLOCK, Panel(900, 1100, 190)));
    out.push_back(Slot());
    out.push_back(Badge());
    out.push_back(Check());
    out.push_back(TapHand());
    out.push_back(JoystickBase());
    out.push_back(JoystickKnob());
    out.push_back(Coin());
    out.push_back(Star());
    out.push_back(Rays());
    return out;
}

}  // namespace scenegen
