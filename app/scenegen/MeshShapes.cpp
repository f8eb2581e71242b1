/*
 * Turns shape parameters into JSON mesh descriptions; no vertices are computed here. Shape writes
 * the keys common to all shapes, each builder adds its own dimensions, and Join and Bitten work on
 * descriptions that are already finished.
 */
#include "app/scenegen/MeshShapes.h"

namespace scenegen::mesh {

namespace {

Json Shape(const char* name, const Rgba& colour, const Place& place) {
    Json j = {{"shape", name}, {"color", ToJson(colour)}};
    // Placement values equal to the defaults are left out, so a missing key stands for position 0,
    // rotation 0 or scale 1. The exact comparison works because the defaults are exact values.
    if (place.position != Vec3(0)) j["position"] = ToJson(place.position);
    if (place.rotation != Vec3(0)) j["rotation"] = ToJson(place.rotation);
    if (place.scale != Vec3(1)) j["scale"] = ToJson(place.scale);
    return j;
}

}  // namespace

Json Box(Vec3 size, const Rgba& colour, const Place& place, float rounding) {
    Json j = Shape("box", colour, place);
    j["size"] = ToJson(size);
    // Zero or less writes neither key, which leaves the edges sharp.
    if (rounding > 0) {
        j["rounding"] = Round(rounding);
        j["roundingSegments"] = 2;
    }
    return j;
}

Json Cylinder(float radius, float height, const Rgba& colour, const Place& place, int segments, float rounding) {
    Json j = Shape("cylinder", colour, place);
    j["radius"] = Round(radius);
    j["height"] = Round(height);
    j["segments"] = segments;
    if (rounding > 0) {
        j["rounding"] = Round(rounding);
        j["roundingSegments"] = 2;
    }
    return j;
}

Json Sphere(float radius, const Rgba& colour, const Place& place, int segments, int rings) {
    Json j = Shape("sphere", colour, place);
    j["radius"] = Round(radius);
    j["segments"] = segments;
    j["rings"] = rings;
    return j;
}

Json Capsule(float radius, float height, const Rgba& colour, const Place& place, int segments) {
    Json j = Shape("capsule", colour, place);
    // The height includes both round ends: radius 0.08 and height 1.0 leave a straight part of 1.0
    // - 0.16 = 0.84.
    j["radius"] = Round(radius);
    j["height"] = Round(height);
    j["segments"] = segments;
    j["rings"] = 3;
    return j;
}

Json Torus(float radius, float tubeRadius, const Rgba& colour, const Place& place, int segments, int tubeSegments) {
    Json j = Shape("torus", colour, place);
    j["radius"] = Round(radius);
    j["tubeRadius"] = Round(tubeRadius);
    j["segments"] = segments;
    j["tubeSegments"] = tubeSegments;
    return j;
}

Json Join(std::vector<Json> parts) {
    // A single part is returned unwrapped, with its keys at the top level; an empty list gives an
    // empty "parts" array.
    if (parts.size() == 1) return parts.front();
    return Json{{"parts", std::move(parts)}};
}

Json Bitten(Json description, int count, Vec3 direction, float radius) {
    // Without bites the description stays as it was, with no bite keys. Otherwise the keys go on
    // the top level, so on a joined mesh they sit beside "parts" and not inside one part.
    if (count <= 0) return description;
    description["bites"] = count;
    description["biteDirection"] = ToJson(direction);
    if (radius > 0) description["biteRadius"] = Round(radius);
    return description;
}

}  // namespace scenegen::mesh
