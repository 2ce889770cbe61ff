// Building GL programs: errors name the shader, the stage and the driver's log.
#include "engine/render/gl_shader.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/gl_device.h"
#include "engine/render/gl_test_window.h"

namespace engine {
namespace {

using GlShaderTest = testing::GlWindowFixture;

// GLSL ES wants the version directive on the very first line, so the raw string opens with it
// straight after the parenthesis. The output vPosition is what kFragment reads; without a matching
// output the pair would not link.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec2 vPosition;
void main() { vPosition = aPosition; gl_Position = vec4(aPosition, 0.0, 1.0); }
)";

// A fragment shader has no default float precision in GLSL ES, hence the precision line.
// Multiplying vPosition by 0.0 keeps the input in use while the colour stays exactly uColor.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vPosition;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor + vec4(vPosition, 0.0, 0.0) * 0.0; }
)";

TEST_F(GlShaderTest, ValidSourcesBuildAndUnknownUniformsAreIgnored) {
  std::string error;
  auto shader = GlShader::Build("flat", kVertex, kFragment, error);
  ASSERT_TRUE(shader) << error;
  shader->Use();
  shader->Set("uColor", Vec4(1.0f));
  // Neither source declares this uniform. Setting it must leave no GL error behind, which the last
  // check of the test reads.
  shader->Set("uNotThere", 2.0f);
  EXPECT_EQ(GlDevice::TakeError(), "");
}

TEST_F(GlShaderTest, FailuresNameTheShaderTheStageAndTheDriversLog) {
  struct Case {
    const char* vertex;
    const char* fragment;
    const char* expected;
  };
  const char* brokenVertex = "#version 300 es\nvoid main() { gl_Position = undefinedThing; }\n";
  const char* brokenFragment = "#version 300 es\nprecision mediump float;\nvoid main() { nonsense; }\n";
  // A fragment input that no vertex output feeds only fails when the program links.
  const char* unfedFragment =
      "#version 300 es\nprecision mediump float;\nin vec3 vMissing;\nout vec4 c;\nvoid main() { c = vec4(vMissing, "
      "1.0); }\n";
  // Each row breaks one thing and keeps the rest valid, so the message can only be blamed on that
  // stage. In the last row both stages compile and the link alone fails.
  const Case cases[] = {
      {brokenVertex, kFragment, "the vertex shader of \"probe\" does not compile: "},
      {kVertex, brokenFragment, "the fragment shader of \"probe\" does not compile: "},
      {kVertex, unfedFragment, "the shader \"probe\" does not link: "},
  };
  for (const Case& test : cases) {
    std::string error;
    EXPECT_EQ(GlShader::Build("probe", test.vertex, test.fragment, error), nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(error.rfind(test.expected, 0), 0u) << error;
    // Anything longer than the prefix is text added after the colon.
    EXPECT_GT(error.size(), std::string(test.expected).size()) << "no driver log in: " << error;
  }
}

TEST_F(GlShaderTest, ADeferredShaderIsBuiltByItsFirstUseAndThenTakesUniforms) {
  std::unique_ptr<GlShader> shader = GlShader::Defer("flat", kVertex, kFragment);
  EXPECT_FALSE(shader->IsBuilt());
  shader->Use();
  ASSERT_TRUE(shader->IsBuilt());
  // GL hands the bound program back as a signed integer, while program names are unsigned, hence
  // the cast below.
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_EQ(static_cast<GLuint>(current), shader->program());
  shader->Set("uColor", Vec4(1.0f));
  // Use has already built the program, so asking again has to report success.
  EXPECT_TRUE(shader->BuildNow());
  EXPECT_EQ(GlDevice::TakeError(), "");
}

TEST_F(GlShaderTest, ADeferredShaderThatDoesNotBuildSaysWhyOnceAndDrawsNothing) {
  // The capture has to exist before the build is tried, or the one line counted below would be
  // missed.
  const LogCapture log;
  std::unique_ptr<GlShader> shader =
      GlShader::Defer("probe", kVertex, "#version 300 es\nprecision mediump float;\nvoid main() { nonsense; }\n");
  EXPECT_FALSE(shader->BuildNow());
  // Using and setting after the failed build must neither try again aloud nor raise a GL error:
  // the log still holds one line after all three calls.
  shader->Use();
  shader->Set("uColor", Vec4(1.0f));
  EXPECT_EQ(shader->program(), 0u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].rfind("the fragment shader of \"probe\" does not compile: ", 0), 0u) << log.Lines()[0];
  EXPECT_EQ(GlDevice::TakeError(), "");
}

}  // namespace
}  // namespace engine
