// The real scene loaded and played headless, where nothing is drawn: no picture is decoded.
#include "support/TestContext.h"
#include "engine/core/ContentFile.h"
#include "support/game/GameFixture.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace engine;

std::string RealSceneText() {
    std::ifstream in(engine::BuiltInContentDir() / "scenes/main.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What one walk over the loaded objects finds. The counts are of uses, not of distinct assets: a
// sprite shown by two images counts twice.
struct PicturesSeen {
    int sprites = 0, textures = 0;
    std::vector<std::string> decoded;
};

PicturesSeen LoadedPictures() {
    PicturesSeen seen;
    // Sprites and textures share this step. The count comes in by reference, so the caller picks
    // which total grows, while the paths of pictures holding pixels all go into one list.
    const auto look = [&seen](const Asset* asset, const PictureSource& source, int& count) {
        ++count;
        if (source.holdsPixels()) seen.decoded.push_back(asset->assetPath());
    };
    ForEachLoadedObject([&](GameObject& go) {
        for (const auto& c : go.components()) {
            if (auto* image = dynamic_cast<Image*>(c.get()); image && image->sprite)
                look(image->sprite.get(), image->sprite->source(), seen.sprites);
            // A null material and a material without a main texture are passed over, so neither
            // adds to the count.
            if (auto* renderer = dynamic_cast<MeshRenderer*>(c.get()))
                for (const auto& material : renderer->sharedMaterials())
                    if (auto texture = material ? material->GetTexture("_MainTex") : nullptr)
                        look(texture.get(), texture->source(), seen.textures);
        }
    });
    return seen;
}

TEST(HeadlessPictures, TheRealSceneDecodesNoneWhilePlayed) {
    game_test::GameContext game(testing_support::MakeTempDir("brochette-pictures"));
    ASSERT_TRUE(game.LoadText(RealSceneText()));
    game.StepFrames(2);
    ASSERT_TRUE(game.Tap("tapToStartButton"));
    game.Simulate(1);
    const PicturesSeen seen = LoadedPictures();
    // This keeps the next check meaningful: if no picture were found at all, the decoded list
    // would be empty too. 21 is the least that passes.
    EXPECT_GT(seen.sprites, 20) << "the screens show pictures";
    EXPECT_EQ(seen.decoded, std::vector<std::string>{});
}

}  // namespace
