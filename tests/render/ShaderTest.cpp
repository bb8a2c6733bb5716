/*
 * Checks that shaders are found by exact name and that a material takes its transparency and draw
 * order from the shader it holds. Shader::find returns null for a name it doesn't know, and
 * Material absorbs that in two ways: creation falls back to Standard, while setShader leaves the
 * current shader in place. The last test covers QualitySettings, whose level is state shared by
 * the whole process.
 */
#include "engine/render/Shader.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

namespace {

using engine::Material;
using engine::Shader;

TEST(ShaderTest, StockShadersByName) {
  struct Case {
    const char* name;
    bool transparent;
    engine::ShaderKind kind;
  };
  for (const Case& c :
       {Case{"Standard", false, engine::ShaderKind::Lit}, Case{"Diffuse", false, engine::ShaderKind::Lit},
        Case{"Transparent/Diffuse", true, engine::ShaderKind::Lit},
        Case{"Unlit/Color", false, engine::ShaderKind::Unlit},
        Case{"Unlit/Transparent", true, engine::ShaderKind::Unlit}}) {
    const Shader* s = Shader::find(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->name(), c.name);
    EXPECT_EQ(s->transparent(), c.transparent) << c.name;
    EXPECT_EQ(s->kind(), c.kind) << c.name;
    // The queue follows transparency alone, lit or unlit: 2000 for opaque, 3000 for transparent.
    EXPECT_EQ(s->renderQueue(), c.transparent ? 3000 : 2000);
  }
}

TEST(ShaderTest, UnknownNameFallsBackToStandard) {
  EXPECT_EQ(Shader::find("Legacy Shaders/Bumped"), nullptr);
  EXPECT_EQ(Shader::find("standard"), nullptr); // names are exact
  const auto m = Material::create("Legacy Shaders/Bumped", glm::vec4(1, 0, 0, 0.5f));
  ASSERT_NE(m->shader(), nullptr);
  EXPECT_EQ(m->shader()->name(), "Standard");
  // The alpha of 0.5 is kept in the colour, yet the material counts as opaque because Standard is.
  EXPECT_FALSE(m->transparent());
  EXPECT_EQ(m->color(), glm::vec4(1, 0, 0, 0.5f));
}

TEST(ShaderTest, SwappingToTransparentAndBack) {
  // What the see-through fader does to an obstacle's own material.
  Material m(Shader::find("Standard"), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  const Shader* old = m.shader();
  m.setShader(Shader::find("Transparent/Diffuse"));
  m.setColor({0.5f, 0.5f, 0.5f, 0.3f});
  EXPECT_TRUE(m.transparent());
  EXPECT_EQ(m.renderQueue(), 3000);
  m.setShader(nullptr); // a failed lookup keeps the current shader
  EXPECT_TRUE(m.transparent());
  m.setShader(old);
  // The colour's alpha is still 0.3 here, so the return to opaque comes from the shader.
  EXPECT_FALSE(m.transparent());
}

TEST(ShaderTest, ByteColoursAreClamped) {
  // Channels run from 0 to 255 with alpha last, so 300 ends as 1 and -4 as 0.
  const auto m = Material::create("Standard", 255, 0, 300, -4);
  EXPECT_EQ(m->color(), glm::vec4(1, 0, 1, 0));
}

TEST(QualitySettingsTest, LevelsAreClampedAndTheHighestIsTheGames) {
  using engine::QualitySettings;
  // The loop leaves the level at 5, so the old one is kept and put back for later tests in the
  // process.
  const int before = QualitySettings::level();
  for (auto [asked, got] : {std::pair{-3, 0}, {0, 0}, {3, 3}, {5, 5}, {99, 5}}) {
    QualitySettings::setLevel(asked);
    EXPECT_EQ(QualitySettings::level(), got) << asked;
  }
  EXPECT_EQ(QualitySettings::preset(5).msaaSamples, 4);
  EXPECT_TRUE(QualitySettings::preset(5).shadows && QualitySettings::preset(5).fog);
  EXPECT_EQ(QualitySettings::preset(-1).name, QualitySettings::preset(0).name);
  QualitySettings::setLevel(before);
}

} // namespace
