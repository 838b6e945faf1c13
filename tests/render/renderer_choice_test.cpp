/*
 * Table-driven checks of how a GL renderer name is classed as software or hardware, and of how the
 * renderer setting is read from project JSON, defaulted when absent, or refused with an error.
 */
#include <gtest/gtest.h>

#include "engine/content/content_error.h"
#include "engine/content/project_settings.h"
#include "engine/render/renderer_choice.h"

namespace {

// The AMD row mentions LLVM yet is hardware, so matching on "LLVM" alone would misjudge it; an
// empty name counts as hardware.
TEST(RendererChoice, SoftwareRasterisersAreToldFromHardwareByTheirGlName) {
  struct Case {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"Software Rasterizer", true},
      {"swrast", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::IsSoftwareRasteriser(c.name), c.software) << c.name;
}

TEST(RendererChoice, TheProjectSettingIsReadAndBadValuesNameTheField) {
  struct Case {
    const char* project;
    // Filler in bad rows, where the read throws before any comparison.
    eng::RendererChoice want;
    bool bad;
  } cases[] = {
      {R"({})", eng::RendererChoice::Auto, false},
      {R"({"render": {}})", eng::RendererChoice::Auto, false},
      {R"({"render": {"renderer": "software"}})", eng::RendererChoice::Software, false},
      {R"({"render": {"renderer": "gpu"}})", eng::RendererChoice::Gpu, false},
      {R"({"render": {"renderer": "vulkan"}})", eng::RendererChoice::Auto, true},
      {R"({"render": {"renderer": 1}})", eng::RendererChoice::Auto, true},
      {R"({"render": "software"})", eng::RendererChoice::Auto, true},
  };
  for (const Case& c : cases) {
    eng::ProjectSettings project;
    project.Load(nlohmann::json::parse(c.project), "project.json");
    // Load stays outside the try: even bad rows must load, and only reading the setting may throw.
    try {
      EXPECT_EQ(eng::ReadRendererSetting(project), c.want) << c.project;
      // Reached only when nothing was thrown, so a bad row fails here.
      EXPECT_FALSE(c.bad) << c.project << " was accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_TRUE(c.bad) << c.project << ": " << e.what();
      EXPECT_EQ(e.file(), "project.json");
      // rfind from position 0 is a prefix test: "render" itself passes, as would a longer path
      // beginning with it.
      EXPECT_EQ(e.field().rfind("render", 0), 0u) << e.field();
    }
  }
}

}  // namespace
