/*
 * Moves the fog values between component fields, a material and property blocks. ReadFrom fills
 * the fields from a material; ShownValues flattens them into an array, which WriteTo copies into a
 * block and CurrentEdition compares with its previous snapshot. The array and the PROPERTIES table
 * are paired by index alone, so both must keep the same order. Edition numbers come from one
 * counter shared by all fog components, which lets callers skip writing values a renderer already
 * has.
 */
#include "game/services/FogParameters.h"

#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <string>

using namespace engine;

namespace {

// The shader's property names, in the order of the fields.
constexpr const char* MAIN_COLOR = "_Color";
constexpr const char* FOG_SPACE = "_FogRelativeWorldOrLocal";
constexpr const char* FOG_COLOR = "_FogColor";
constexpr const char* FOG_MIN = "_FogMin";
constexpr const char* FOG_MAX = "_FogMax";
constexpr const char* FOG_FALLOFF = "_FogFalloff";
constexpr const char* FOG_EMISSION_COLOR = "_FogEmissionColor";
constexpr const char* FOG_EMISSION_POWER = "_FogEmissionPower";
constexpr const char* FOG_EMISSION_FALLOFF = "_FogEmissionFalloff";
constexpr const char* EMISSION_COLOR = "_EmissionColor";
constexpr const char* EMISSION_POWER = "_EmissionPower";
// This and the next two are switches that travel as float properties, 1 or 0, not as shader
// keywords.
constexpr const char* STANDARD_FOG = "_STANDARD_FOG";
constexpr const char* OVERRIDE_FOG_COLOR = "_OVERRIDE_FOG_COLOR";
constexpr const char* ANIMATION = "_ANIMATION";
constexpr const char* WAVE_SPEED_X = "_FogWaveSpeedX";
constexpr const char* WAVE_SPEED_Z = "_FogWaveSpeedZ";
constexpr const char* WAVE_AMPLITUDE_X = "_FogWaveAmplitudeX";
constexpr const char* WAVE_AMPLITUDE_Z = "_FogWaveAmplitudeZ";
constexpr const char* WAVE_FREQ_X = "_FogWaveFreqX";
constexpr const char* WAVE_FREQ_Z = "_FogWaveFreqZ";

// One row of the table that drives WriteTo; isColor chooses between SetColor and SetFloat.
struct Property {
    const char* name;
    bool isColor;
};
// Taken from the array type so that the table, the ids and the values have one length. A surplus
// row in the table fails to compile, but a forgotten one leaves a null name at the end.
constexpr size_t PROPERTY_COUNT = std::tuple_size_v<FogParameters::Shown>;
// Row i describes element i of ShownValues: row 3, for example, is _FogMin and element 3 is
// fogMinimalHeight. Moving a row here without moving the value there sends a number to the wrong
// property, with no error.
constexpr Property PROPERTIES[PROPERTY_COUNT] = {
    {MAIN_COLOR, true},         {FOG_SPACE, false},           {FOG_COLOR, true},
    {FOG_MIN, false},           {FOG_MAX, false},             {FOG_FALLOFF, false},
    {FOG_EMISSION_COLOR, true}, {FOG_EMISSION_POWER, false},  {FOG_EMISSION_FALLOFF, false},
    {EMISSION_COLOR, true},     {EMISSION_POWER, false},      {STANDARD_FOG, false},
    {OVERRIDE_FOG_COLOR, false}, {ANIMATION, false},          {WAVE_SPEED_X, false},
    {WAVE_SPEED_Z, false},      {WAVE_AMPLITUDE_X, false},    {WAVE_AMPLITUDE_Z, false},
    {WAVE_FREQ_X, false},       {WAVE_FREQ_Z, false}};

// Looked up by name once: every frame of every fogged object would otherwise search the
// shader's name table twenty times.
const std::array<int, PROPERTY_COUNT>& PropertyIds() {
    // A function-local static is filled at the first call, so the shader lookup does not run
    // during program start-up, before the engine is ready.
    static const std::array<int, PROPERTY_COUNT> ids = [] {
        std::array<int, PROPERTY_COUNT> resolved{};
        for (size_t i = 0; i < PROPERTY_COUNT; ++i) resolved[i] = Shader::PropertyToID(PROPERTIES[i].name);
        return resolved;
    }();
    return ids;
}

// The last number handed out, across all fog components. It is raised before use, so the first
// edition is 1 and 0 stays free to mean "none yet".
uint64_t lastEdition = 0;

float SwitchValue(bool on) { return on ? 1.0f : 0.0f; }
// Exactly 0.5 reads as off; 0.7 reads as on and is later written back as a full 1.
bool SwitchFrom(float value) { return value > 0.5f; }

}  // namespace

// These strings name the fields for the engine and are separate from the shader's names:
// fogMinimalHeight here is _FogMin there.
void FogParameters::Reflect(TypeBuilder& t) {
    t.Field("mainColor", &FogParameters::mainColor);
    t.Field("fogSimulationSpace", &FogParameters::fogSimulationSpace);
    t.Field("fogColor", &FogParameters::fogColor);
    t.Field("fogMinimalHeight", &FogParameters::fogMinimalHeight);
    t.Field("fogMaximalHeight", &FogParameters::fogMaximalHeight);
    t.Field("fogFalloff", &FogParameters::fogFalloff);
    t.Field("fogEmissionColor", &FogParameters::fogEmissionColor);
    t.Field("fogEmissionPower", &FogParameters::fogEmissionPower);
    t.Field("fogEmissionFalloff", &FogParameters::fogEmissionFalloff);
    t.Field("emissionColor", &FogParameters::emissionColor);
    t.Field("emissionPower", &FogParameters::emissionPower);
    t.Field("combineWithStandardFog", &FogParameters::combineWithStandardFog);
    t.Field("overrideStandardFogColor", &FogParameters::overrideStandardFogColor);
    t.Field("useFogAnimation", &FogParameters::useFogAnimation);
    t.Field("fogWaveSpeedX", &FogParameters::fogWaveSpeedX);
    t.Field("fogWaveSpeedZ", &FogParameters::fogWaveSpeedZ);
    t.Field("fogWaveAmplitudeX", &FogParameters::fogWaveAmplitudeX);
    t.Field("fogWaveAmplitudeZ", &FogParameters::fogWaveAmplitudeZ);
    t.Field("fogWaveFreqX", &FogParameters::fogWaveFreqX);
    t.Field("fogWaveFreqZ", &FogParameters::fogWaveFreqZ);
}

// Lists the values in the order of PROPERTIES. A new parameter needs a field, an entry here, a row
// in the table, a line in ReadFrom and a larger Shown.
FogParameters::Shown FogParameters::ShownValues() const {
    // The unused components are a fixed 0, so comparing two arrays reacts to the value in x and
    // nothing else.
    const auto number = [](float value) { return Vector4(value, 0, 0, 0); };
    return {mainColor.ToVector(),
            number(static_cast<float>(static_cast<int32_t>(fogSimulationSpace))),
            fogColor.ToVector(),
            number(fogMinimalHeight),
            number(fogMaximalHeight),
            number(fogFalloff),
            fogEmissionColor.ToVector(),
            number(fogEmissionPower),
            number(fogEmissionFalloff),
            emissionColor.ToVector(),
            number(emissionPower),
            number(SwitchValue(combineWithStandardFog)),
            number(SwitchValue(overrideStandardFogColor)),
            number(SwitchValue(useFogAnimation)),
            number(fogWaveSpeedX),
            number(fogWaveSpeedZ),
            number(fogWaveAmplitudeX),
            number(fogWaveAmplitudeZ),
            number(fogWaveFreqX),
            number(fogWaveFreqZ)};
}

// Sets just the properties in the table and does not clear the block first, so a caller can load a
// renderer's block and keep its other entries.
void FogParameters::WriteTo(MaterialPropertyBlock& block) const {
    const Shown values = ShownValues();
    const std::array<int, PROPERTY_COUNT>& ids = PropertyIds();
    for (size_t i = 0; i < PROPERTY_COUNT; ++i) {
        // The Vector4 is turned back into the colour it came from; a plain number sits in x.
        if (PROPERTIES[i].isColor) block.SetColor(ids[i], Color(values[i]));
        else block.SetFloat(ids[i], values[i].x);
    }
}

uint64_t FogParameters::CurrentEdition() {
    const Shown values = ShownValues();
    // The test for 0 gives a component its first number even when its values equal the zeroed
    // snapshot. Suppose the first call returns 1: a second call with nothing changed returns 1
    // again, and after an edit to fogFalloff the next returns 2, or more if other components drew
    // numbers in between. Restoring the old falloff yields yet another number, since only the
    // latest snapshot is kept.
    if (edition_ == 0 || values != editionValues_) {
        editionValues_ = values;
        edition_ = ++lastEdition;
    }
    return edition_;
}

// Reads by name, as this is not part of the per-frame path. The edition is left alone: the next
// CurrentEdition call notices any difference by itself.
void FogParameters::ReadFrom(const Material& material) {
    mainColor = material.GetColor(MAIN_COLOR);
    // Goes through a separate method because this value can be refused; the material is passed
    // along for its name in the warning.
    ReadSpace(material.GetFloat(FOG_SPACE), material);
    fogColor = material.GetColor(FOG_COLOR);
    fogMinimalHeight = material.GetFloat(FOG_MIN);
    fogMaximalHeight = material.GetFloat(FOG_MAX);
    fogFalloff = material.GetFloat(FOG_FALLOFF);
    fogEmissionColor = material.GetColor(FOG_EMISSION_COLOR);
    fogEmissionPower = material.GetFloat(FOG_EMISSION_POWER);
    fogEmissionFalloff = material.GetFloat(FOG_EMISSION_FALLOFF);
    emissionColor = material.GetColor(EMISSION_COLOR);
    emissionPower = material.GetFloat(EMISSION_POWER);
    combineWithStandardFog = SwitchFrom(material.GetFloat(STANDARD_FOG));
    overrideStandardFogColor = SwitchFrom(material.GetFloat(OVERRIDE_FOG_COLOR));
    useFogAnimation = SwitchFrom(material.GetFloat(ANIMATION));
    fogWaveSpeedX = material.GetFloat(WAVE_SPEED_X);
    fogWaveSpeedZ = material.GetFloat(WAVE_SPEED_Z);
    fogWaveAmplitudeX = material.GetFloat(WAVE_AMPLITUDE_X);
    fogWaveAmplitudeZ = material.GetFloat(WAVE_AMPLITUDE_Z);
    fogWaveFreqX = material.GetFloat(WAVE_FREQ_X);
    fogWaveFreqZ = material.GetFloat(WAVE_FREQ_Z);
}

void FogParameters::ReadSpace(float stored, const Material& material) {
    // The material keeps the space as a float; its text must be a whole number ("1", "0").
    const std::string text = fmt::format("{}", stored);
    int32_t number = 0;
    // from_chars stops at the first character that does not fit and still reports success, so the
    // end position matters as much as the error. "1" is used up whole and accepted; "0.5" yields 0
    // but stops at the point and is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        Log::Warning(fmt::format("{}: the fog space {} of the material {} is not a whole number; it stays as it was.",
                                 name(), text, material.name()));
        return;
    }
    fogSimulationSpace = static_cast<FogSpace>(number);
}
