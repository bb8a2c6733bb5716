/*
 * Holds the GLSL text of the renderer's programs, builds them and feeds their uniforms. build
 * comes first and looks up the uniform locations; setFrame then loads the camera, light and fog
 * into both mesh programs, because uniform values belong to a program and survive switching. After
 * that the use methods select a program for the draws that follow. m_current records the one in
 * use so that useMesh can skip needless switches, which holds only while programs are changed
 * through this class.
 */
#include "engine/render/GlPrograms.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <string>

namespace engine {
namespace {

// Locations 0 to 3 match the attributes GlMeshCache::vertexArray sets up, so the two must change
// together. Locations 4 to 7 are the four columns of one model matrix, in order.
constexpr const char* kMeshVs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
// An instanced draw (every wheel of one look in one call) takes each copy's
// model matrix from these; an ordinary draw from uModel. Instanced copies are
// rigid (no uneven scale), so their normals turn with the matrix itself.
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform bool uInstanced;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
  mat4 model = uInstanced ? mat4(aModel0, aModel1, aModel2, aModel3) : uModel;
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uInstanced ? mat3(model) * aNormal : uNormalMatrix * aNormal;
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

// Diffuse sun + hemisphere ambient + an optional Blinn highlight, then
// distance fog. Colours are authored in display space, so no conversion.
// Built twice: as is, and cutting (CUT defined) for the draws of a cut-away
// view that reach above the cut; only those pay for the discard, which keeps
// a GPU from testing depth before shading.
constexpr const char* kMeshFs = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform bool uLit;
uniform float uGloss;
uniform float uEmission;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEye;
uniform bool uSpecular;
uniform sampler2D uTex;
out vec4 fragColor;
#ifdef CUT
uniform float uCut;
#endif
void main() {
#ifdef CUT
  if (vWorld.y > uCut) discard;
  // Where the cut opens a solid its inside shows, in one dark tone as on a
  // plan. Drawn a hair nearer than it is, so a pillar's cut shows solid over
  // the floor its foot stands on.
  if (!gl_FrontFacing) {
    fragColor = vec4(0.13, 0.135, 0.15, 1.0);
    gl_FragDepth = max(gl_FragCoord.z - 1e-5, 0.0);
    COUNTED;
    return;
  }
  gl_FragDepth = gl_FragCoord.z;
#endif
  vec4 base = vColor * uColor * texture(uTex, vUv);
  vec3 rgb = base.rgb;
  if (uLit) {
    vec3 n = normalize(vNormal);
    vec3 toSun = -uSunDir;
    float diffuse = max(dot(n, toSun), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    rgb = base.rgb * (ambient + uSunColor * diffuse);
    if (uSpecular && uGloss > 0.0) {
      vec3 toEye = normalize(uEye - vWorld);
      float s = pow(max(dot(n, normalize(toSun + toEye)), 0.0), mix(12.0, 90.0, uGloss));
      rgb += uSunColor * s * uGloss * 0.55 * step(0.0, dot(n, toSun));
    }
  }
  rgb += base.rgb * uEmission;
  float dist = length(uEye - vWorld);
  float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  rgb = mix(rgb, uFogColor, fog * fog * (3.0 - 2.0 * fog));
  fragColor = vec4(rgb, base.a);
  COUNTED;
}
)";

// aBlob holds the offset from the blob's centre in xy, with 1 at the rim, and the strength in z.
// The fragment shader gives a grey factor: with z = 0.4 it is 0.6 out to radius 0.45, then rises
// smoothly to 1.0 at the rim.
constexpr const char* kShadowVs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aBlob;
uniform mat4 uViewProj;
out vec3 vBlob;
void main() {
  vBlob = aBlob;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Darkens what is below: dark core, soft edge.
constexpr const char* kShadowFs = R"(
precision mediump float;
in vec3 vBlob;
out vec4 fragColor;
void main() {
  float r = length(vBlob.xy);
  float shade = vBlob.z * (1.0 - smoothstep(0.45, 1.0, r));
  fragColor = vec4(vec3(1.0 - shade), 1.0);
  COUNTED;
}
)";

// No matrix here: positions must arrive already in clip space, from -1 to 1 on both axes.
constexpr const char* kOverlayVs = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Texture times colour, so a plain-colour quad needs only to sample white, as at the atlas's white
// spot.
constexpr const char* kOverlayFs = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  fragColor = texture(uTex, vUv) * vColor;
  COUNTED;
}
)";

// A full-screen triangle; each pixel's view ray decides how high in the sky it looks.
constexpr const char* kSkyVs = R"(#version 300 es
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Takes the pixel's point on the far plane back to world space, and the line to it from the eye is
// the view ray. Looking level or down gives the pure horizon colour; up = 0.2 is already 45%
// zenith, and straight up reaches 95%.
constexpr const char* kSkyFs = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  float up = clamp(dir.y, 0.0, 1.0);
  // The horizon colour (the fog's) deepens quickly just above it, then slowly.
  vec3 c = mix(uHorizon, uZenith, 1.0 - exp(-up * 3.0));
  fragColor = vec4(c, 1.0);
  COUNTED;
}
)";

// Returns 0 after logging the start of the driver's message, up to 1023 characters. GL never hands
// out 0 as a shader name, so link can test for it.
GLuint compile(GLenum type, const char* source) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    logError("render: shader did not compile: {}", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint link(const char* vs, const char* fs) {
  const GLuint v = compile(GL_VERTEX_SHADER, vs);
  const GLuint f = compile(GL_FRAGMENT_SHADER, fs);
  // Both shaders are compiled before this test, so errors in either are logged in one run.
  // Deleting the name 0 does nothing.
  if (!v || !f) {
    glDeleteShader(v);
    glDeleteShader(f);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; they go when the program does.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    logError("render: program did not link: {}", log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// A fragment shader's text with its defines. Counting (the overdraw bench)
// makes every fragment add one step of 1/255 to its pixel instead of its colour.
std::string fragment(const char* body, bool counting, const char* defines = "") {
  // GLSL ES wants the version line before anything else, so the fragment texts leave it out and it
  // is put in front here, ahead of the defines they use. COUNTED must follow a shader's own write
  // to fragColor on each path that ends in a colour, or the count would be overwritten.
  return std::string("#version 300 es\n") + defines +
         (counting ? "#define COUNTED fragColor = vec4(1.0 / 255.0)\n" : "#define COUNTED\n") + body;
}

} // namespace

// Links everything before checking, so one run logs every failure. The names are overwritten
// without being deleted, so release has to come before a second build.
bool GlPrograms::build(bool counting) {
  m_counting = counting;
  m_plain.id = link(kMeshVs, fragment(kMeshFs, counting).c_str());
  m_cutting.id = link(kMeshVs, fragment(kMeshFs, counting, "#define CUT\n").c_str());
  m_shadow = link(kShadowVs, fragment(kShadowFs, counting).c_str());
  m_overlay = link(kOverlayVs, fragment(kOverlayFs, counting).c_str());
  m_sky = link(kSkyVs, fragment(kSkyFs, counting).c_str());
  if (!m_plain.id || !m_cutting.id || !m_shadow || !m_overlay || !m_sky) return false;
  m_skyInvViewProj = glGetUniformLocation(m_sky, "uInvViewProj");
  m_skyEye = glGetUniformLocation(m_sky, "uEye");
  m_skyHorizon = glGetUniformLocation(m_sky, "uHorizon");
  m_skyZenith = glGetUniformLocation(m_sky, "uZenith");
  for (MeshProgram* p : {&m_plain, &m_cutting}) {
    const auto loc = [p](const char* name) { return glGetUniformLocation(p->id, name); };
    MeshUniforms& u = p->u;
    u.model = loc("uModel");
    u.instanced = loc("uInstanced");
    u.normalMatrix = loc("uNormalMatrix");
    u.viewProj = loc("uViewProj");
    u.color = loc("uColor");
    u.lit = loc("uLit");
    u.gloss = loc("uGloss");
    u.emission = loc("uEmission");
    u.sunDir = loc("uSunDir");
    u.sunColor = loc("uSunColor");
    u.skyAmbient = loc("uSkyAmbient");
    u.groundAmbient = loc("uGroundAmbient");
    u.fogColor = loc("uFogColor");
    u.fogRange = loc("uFogRange");
    u.eye = loc("uEye");
    u.specular = loc("uSpecular");
    u.tex = loc("uTex");
    // Only the cutting program has uCut. The plain one gets -1, which glUniform calls ignore, so
    // setFrame can treat both alike.
    u.cut = loc("uCut");
  }
  m_mesh = &m_plain;
  m_shadowViewProj = glGetUniformLocation(m_shadow, "uViewProj");
  m_overlayTex = glGetUniformLocation(m_overlay, "uTex");
  return true;
}

void GlPrograms::release() {
  glDeleteProgram(m_plain.id);
  glDeleteProgram(m_cutting.id);
  glDeleteProgram(m_shadow);
  glDeleteProgram(m_overlay);
  glDeleteProgram(m_sky);
  m_plain.id = m_cutting.id = m_shadow = m_overlay = m_sky = 0;
  m_mesh = &m_plain;
}

// Leaves the plain mesh program in use with cutting off, so setCutting has to come after this
// call. The frame is kept because useSky reads it later.
void GlPrograms::setFrame(const FrameSetup& frame) {
  m_frame = frame;
  const glm::mat4 viewProj = frame.projection * frame.view;
  for (const MeshProgram* p : {&m_plain, &m_cutting}) {
    const MeshUniforms& u = p->u;
    glUseProgram(p->id);
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    // Points away from the sun; the shader negates it. It must not have zero length, as
    // normalizing divides by that.
    glUniform3fv(u.sunDir, 1, glm::value_ptr(glm::normalize(frame.sunDirection)));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(frame.sunColor));
    glUniform3fv(u.skyAmbient, 1, glm::value_ptr(frame.ambientSky));
    glUniform3fv(u.groundAmbient, 1, glm::value_ptr(frame.ambientGround));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(frame.fogColor));
    // Fog from 50 to 150 gives 0.5 at distance 100, and the shader's smoothing turns the 0.25 at
    // distance 75 into about 0.16.
    glUniform2f(u.fogRange, frame.fogStart, frame.fogEnd);
    glUniform3fv(u.eye, 1, glm::value_ptr(frame.cameraPosition));
    glUniform1i(u.specular, frame.specular ? 1 : 0);
    glUniform1i(u.tex, 0);
    // A finite stand-in for no cut: the cutting program is only used with one.
    glUniform1f(u.cut, std::isfinite(frame.cutHeight) ? frame.cutHeight : 1e30f);
  }
  glUseProgram(m_shadow);
  glUniformMatrix4fv(m_shadowViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUseProgram(m_overlay);
  glUniform1i(m_overlayTex, 0);
  m_mesh = &m_plain;
  glUseProgram(m_mesh->id);
  m_current = m_mesh->id;
}

// Touches no GL state: the choice takes effect at the next useMesh.
void GlPrograms::setCutting(bool on) { m_mesh = on ? &m_cutting : &m_plain; }

void GlPrograms::useMesh(const Material& material, const glm::mat4* model) {
  if (m_current != m_mesh->id) glUseProgram(m_mesh->id);
  m_current = m_mesh->id;
  const MeshUniforms& u = m_mesh->u;
  // A null model means an instanced draw, whose matrices come from the vertex attributes; uModel
  // and uNormalMatrix then keep old values that the shader does not use.
  glUniform1i(u.instanced, model ? 0 : 1);
  if (model) {
    // The inverse transpose keeps normals at right angles to a surface under uneven scale:
    // stretching x by 2 scales a normal's x by 0.5. The model needs an inverse, so no axis may be
    // scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(*model)));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(*model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  }
  const glm::vec4 c = material.color();
  // The material's alpha counts only when it is transparent; vertex and texture alpha are
  // multiplied in either way.
  glUniform4f(u.color, c.x, c.y, c.z, material.transparent() ? c.w : 1.0f);
  glUniform1i(u.lit, material.shader()->kind() == ShaderKind::Lit ? 1 : 0);
  // Sets both the sharpness and the strength of the highlight: 0.5 gives an exponent of 51 and a
  // strength of 0.275. At 0 the shader skips it.
  glUniform1f(u.gloss, material.glossiness());
  glUniform1f(u.emission, material.emission());
}

// The matrix was loaded by setFrame. Recording the program makes the next useMesh switch back.
void GlPrograms::useShadow() {
  glUseProgram(m_shadow);
  m_current = m_shadow;
}

// Needs no vertex data: vertex ids 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), a
// triangle that covers the whole screen at the far depth.
void GlPrograms::useSky() {
  glUseProgram(m_sky);
  m_current = m_sky;
  const glm::mat4 inv = glm::inverse(m_frame.projection * m_frame.view);
  glUniformMatrix4fv(m_skyInvViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(m_skyEye, 1, glm::value_ptr(m_frame.cameraPosition));
  // The horizon is the frame's clear colour without its alpha.
  glUniform3fv(m_skyHorizon, 1, glm::value_ptr(glm::vec3(m_frame.clearColor)));
  glUniform3fv(m_skyZenith, 1, glm::value_ptr(m_frame.skyZenith));
}

// The sampler was set to texture unit 0 in setFrame, so the pictures must be bound there.
void GlPrograms::useOverlay() {
  glUseProgram(m_overlay);
  m_current = m_overlay;
}

} // namespace engine
