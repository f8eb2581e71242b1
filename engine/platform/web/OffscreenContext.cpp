// A browser has no display-less drawing: the page draws into its canvas only.
#include "engine/platform/OffscreenContext.h"

#include "engine/core/Log.h"

namespace engine::platform {

std::unique_ptr<OffscreenContext> OffscreenContext::Create(glm::ivec2) {
    Log::Error("Offscreen drawing is not available in a browser");
    return nullptr;
}

bool OffscreenContext::Available() { return false; }

OffscreenContext::~OffscreenContext() = default;

bool OffscreenContext::MakeCurrent() { return false; }

PixelImage OffscreenContext::ReadPixels() { return {}; }

bool OffscreenContext::SavePng(const std::filesystem::path&) { return false; }

}  // namespace engine::platform
