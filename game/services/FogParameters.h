// FogParameters: the twenty parameters of the height-fog material (colours, heights, falloffs,
// emission, wave animation) that ObjectFogController and GlobalObjectFogController feed to
// renderers through property blocks. The property names are the contract with the "HeightFog"
// shader and are fixed. Both controllers derive from this base, so they list the twenty fields
// first and in the same order.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <array>
#include <cstdint>

class FogParameters : public engine::Component {
    ENGINE_COMPONENT(FogParameters, "FogParameters", engine::Component)
public:
    /// Whether the fog heights are measured in the object's own space or in world space.
    enum class FogSpace : int32_t { Local = 0, World = 1 };

    static void Reflect(engine::TypeBuilder& t);

    engine::Color mainColor{0, 0, 0, 0};
    FogSpace fogSimulationSpace = FogSpace::Local;
    engine::Color fogColor{0, 0, 0, 0};
    /// Heights in the space of fogSimulationSpace.
    float fogMinimalHeight = 0;
    float fogMaximalHeight = 0;
    float fogFalloff = 0;
    engine::Color fogEmissionColor{0, 0, 0, 0};
    float fogEmissionPower = 0;
    float fogEmissionFalloff = 0;
    engine::Color emissionColor = engine::Color::Black();
    float emissionPower = 0;
    bool combineWithStandardFog = false;
    bool overrideStandardFogColor = false;
    bool useFogAnimation = false;
    float fogWaveSpeedX = 0;
    float fogWaveSpeedZ = 0;
    float fogWaveAmplitudeX = 0;
    float fogWaveAmplitudeZ = 0;
    float fogWaveFreqX = 0;
    float fogWaveFreqZ = 0;

    /// The twenty values as a block shows them, in the order of the fields: a colour as its
    /// rgba, any other value in x (switches as 1 or 0, the space as its number).
    using Shown = std::array<engine::Vector4, 20>;

    /// Writes the twenty values into `block` under the shader's property names.
    void WriteTo(engine::MaterialPropertyBlock& block) const;
    /// Takes the twenty values from `material`: a switch is on when its float is above 0.5, and
    /// the space is read through the float's decimal text as the enumeration's number.
    void ReadFrom(const engine::Material& material);

protected:
    FogParameters() = default;

    /// A number that stays the same while the shown values do and changes when one of them
    /// changed since the last call. No two fog components ever share a number, so a renderer
    /// that was given values under this number still shows them.
    uint64_t CurrentEdition();

private:
    Shown ShownValues() const;
    void ReadSpace(float stored, const engine::Material& material);

    uint64_t edition_ = 0;
    Shown editionValues_{};
};
