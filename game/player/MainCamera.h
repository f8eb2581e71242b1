// MainCamera: the follow camera. While following, it keeps a fixed offset to the character.
#pragma once

#include "utilities/Singleton.h"

class MainCamera : public TALVOR::Singleton<MainCamera> {
    ENGINE_COMPONENT(MainCamera, "MainCamera", TALVOR::Singleton<MainCamera>)
public:
    static void Reflect(engine::TypeBuilder& t);

    bool isFollow = false;

    /// The follow step, after every per-frame step.
    void LateUpdate() override;

private:
    engine::Vector3 offset{0, 0, 0};
};
