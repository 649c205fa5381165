#include "platform/core/log.h"
#include "platform/net/sprite.h"

#include <gtest/gtest.h>

namespace patrol {
namespace {

std::shared_ptr<const Texture> Texture64x32()
{
    auto texture = std::make_shared<Texture>();
    texture->width = 64;
    texture->height = 32;
    texture->pixels.resize(64 * 32 * 4);
    texture->name = "atlas";
    return texture;
}

TEST(NetSprite, KeepsARectInsideTheTexture)
{
    Log::Clear();
    const Sprite sprite = Sprite::Create(Texture64x32(), {16, 8, 32, 24}, 0.25f, 1.0f, 50.0f);
    EXPECT_EQ(sprite.texture->name, "atlas");
    EXPECT_EQ(sprite.rect.x, 16.0f);
    EXPECT_EQ(sprite.rect.y, 8.0f);
    EXPECT_EQ(sprite.rect.width, 32.0f);
    EXPECT_EQ(sprite.rect.height, 24.0f);
    EXPECT_EQ(sprite.pivotX, 0.25f);
    EXPECT_EQ(sprite.pivotY, 1.0f);
    EXPECT_EQ(sprite.pixelsPerUnit, 50.0f);
    EXPECT_TRUE(Log::Drain().empty());
}

TEST(NetSprite, ClipsARectOutsideTheTextureAndLogs)
{
    Log::Clear();
    const Sprite sprite = Sprite::Create(Texture64x32(), {-8, 16, 100, 100}, 0.5f, 0.5f, 0.0f);
    EXPECT_EQ(sprite.rect.x, 0.0f);
    EXPECT_EQ(sprite.rect.y, 16.0f);
    EXPECT_EQ(sprite.rect.width, 64.0f);
    EXPECT_EQ(sprite.rect.height, 16.0f);
    EXPECT_EQ(sprite.pixelsPerUnit, 100.0f);
    const std::vector<std::string> lines = Log::Drain();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Sprite rect (-8, 16, 100, 100) is outside texture 'atlas' (64x32); clipped");
    EXPECT_EQ(lines[1], "Sprite pixelsPerUnit 0 is not positive; using 100");
}

} // namespace
} // namespace patrol
