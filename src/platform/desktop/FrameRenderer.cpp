/*
 * Draws the engine's recorded frame with OpenGL. Draw prepares the screen picture and the
 * lighting, lets the active cameras draw in depth order, and puts the UI on top. A camera clears
 * its rectangle, draws solid records and then blended ones, repeats the image effects on the
 * result, and last draws the records that belong after them. The lighting is shared by the cameras
 * of a frame, while viewProjection_ and eye_ are replaced for each camera, so they must be set
 * before its draws. The GL context has to be current throughout.
 */
#include "platform/desktop/FrameRenderer.h"

#include <algorithm>

#include "base/Error.h"
#include "platform/desktop/GlShaders.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/camera/Light.h"
#include "platform/engine/render/frame/Graphics.h"
#include "platform/engine/render/renderer/LineRenderer.h"
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"
#include "platform/engine/render/settings/RenderSettings.h"

namespace quillon::desktop {

namespace {

using engine::Color;
using engine::DrawRecord;
using engine::DrawSource;
using engine::Matrix4x4;
using engine::Vector3;

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

/// How a shader wants its draws blended, read from its tags and, failing those, its name.
enum class Blending { Opaque, Cutout, Transparent };

// RenderType is compared whole, so "TransparentCutout" fails the first test, while Queue is
// matched by its start, so "Transparent+10" passes it. One match among tags and name is enough,
// and Transparent wins where both groups fit.
Blending BlendingOf(const engine::Shader* shader) {
  if (shader == nullptr) return Blending::Opaque;
  const std::string type = shader->FindTag("RenderType");
  const std::string queue = shader->FindTag("Queue");
  if (type == "Transparent" || queue.starts_with("Transparent") || Contains(shader->Name(), "Transparent")) {
    return Blending::Transparent;
  }
  if (type == "TransparentCutout" || queue.starts_with("AlphaTest") || Contains(shader->Name(), "Cutout")) {
    return Blending::Cutout;
  }
  return Blending::Opaque;
}

// Without a shader the answer is false, so such a mesh is lit if it has normals.
bool IsUnlit(const engine::Shader* shader) {
  return shader != nullptr && (Contains(shader->Name(), "Unlit") || shader->Name().starts_with("UI/") ||
                               shader->Name().starts_with("Sprites/"));
}

/// A value from the draw's overrides, else its material's, else none.
const engine::ShaderValue* ValueOf(const DrawRecord& record, int32_t id) {
  if (record.properties) {
    // An override hides the material's value even when its kind is wrong; SetMaterial then uses
    // its own default, not the material's value.
    if (const engine::ShaderValue* value = record.properties->Values().Find(id)) return value;
  }
  return record.material ? record.material->Values().Find(id) : nullptr;
}

Color ColorValue(const engine::Material& material, std::string_view name, Color fallback) {
  const engine::ShaderValue* value = material.Values().Find(engine::Shader::PropertyToID(name));
  // An absent property and one of another kind both give the fallback, which lets DrawSky nest
  // calls into a list of names to try.
  return value != nullptr && value->kind == engine::ShaderValueKind::Vector ? Color(value->vector) : fallback;
}

void Uniform3(GLint location, Vector3 v) { glUniform3f(location, v.x, v.y, v.z); }
void Uniform3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }
Vector3 Rgb(Color c, float scale = 1) { return Vector3(c.r * scale, c.g * scale, c.b * scale); }

/// Where a draw lies, for ordering blended draws by distance.
Vector3 WhereDrawn(const DrawRecord& record) {
  // The bounds' centre is preferred because a mesh's origin may lie far from its visible part. An
  // instanced draw without a renderer is placed by its first instance alone.
  if (record.renderer) return record.renderer->GetBounds().center;
  const Matrix4x4& place = record.instances.empty() ? record.matrix : record.instances.front();
  // Transforming the zero vector leaves just the matrix's translation, the origin of the drawn
  // object in the world.
  return place.MultiplyPoint3x4(Vector3());
}

/// Command buffers attached after the image effects draw over their result, not under it.
bool DrawnAfterEffects(const DrawRecord& record) {
  return record.source == DrawSource::CommandBuffer && record.event >= engine::CameraEvent::AfterImageEffects;
}

}  // namespace

// A matching size keeps the picture and binds nothing. Another size discards the contents and
// makes new GL objects, so callers must read the names again afterwards and bind the framebuffer
// themselves.
void FrameRenderer::Target::Resize(int32_t newWidth, int32_t newHeight) {
  if (framebuffer != 0 && width == newWidth && height == newHeight) return;
  Free();
  width = newWidth;
  height = newHeight;
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  // Storage made this way cannot change its size, which is why a resize frees the texture and
  // makes another.
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw InvalidOperationError("the graphics device cannot draw into a picture of that size");
  }
}

void FrameRenderer::Target::Free() {
  // The framebuffer's name stands for all three objects: zero means that nothing is held, so a
  // repeated Free does nothing.
  if (framebuffer == 0) return;
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &depth);
  glDeleteTextures(1, &color);
  framebuffer = color = depth = 0;
}

FrameRenderer::FrameRenderer()
    : meshProgram_("mesh", GlShaders::kMeshVertex, GlShaders::kMeshFragment),
      skyProgram_("sky", GlShaders::kSkyVertex, GlShaders::kSkyFragment) {
  const GlProgram& mesh = meshProgram_;
  // Filled by position, so this list must keep the order in which MeshUniforms takes its values.
  // Looking the locations up once spares a search by name for every draw.
  uniforms_ = MeshUniforms{mesh.Uniform("uModel"),          mesh.Uniform("uViewProjection"),
                           mesh.Uniform("uMode"),           mesh.Uniform("uBones"),
                           mesh.Uniform("uMainTex"),        mesh.Uniform("uMainTexST"),
                           mesh.Uniform("uColor"),          mesh.Uniform("uLit"),
                           mesh.Uniform("uCutoff"),         mesh.Uniform("uLightDirection"),
                           mesh.Uniform("uLightColor"),     mesh.Uniform("uAmbientSky"),
                           mesh.Uniform("uAmbientEquator"), mesh.Uniform("uAmbientGround"),
                           mesh.Uniform("uFogMode"),        mesh.Uniform("uFogColor"),
                           mesh.Uniform("uFogParams"),      mesh.Uniform("uEye")};
  // The sky triangle has no vertex data, but a core-profile context still needs a vertex array
  // bound in order to draw.
  glGenVertexArrays(1, &emptyArray_);
  glGenVertexArrays(1, &lineArray_);
  glGenBuffers(1, &lineBuffer_);
  // The attribute pointers below are recorded in the bound vertex array together with the bound
  // buffer, so both binds must come first.
  glBindVertexArray(lineArray_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  // Three floats of position and four of colour make 28 bytes per vertex, with the colour at byte
  // 12. DrawLine writes this layout.
  constexpr GLsizei stride = sizeof(float) * 7;
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 3));
  glBindVertexArray(0);
}

FrameRenderer::~FrameRenderer() {
  screen_.Free();
  for (auto& [owner, target] : cameraTargets_) target.Free();
  glDeleteVertexArrays(1, &emptyArray_);
  glDeleteVertexArrays(1, &lineArray_);
  glDeleteBuffers(1, &lineBuffer_);
}

void FrameRenderer::Draw(int32_t width, int32_t height) {
  resources_.BeginFrame();
  // OpenGL refuses texture storage of size zero, so an empty screen is drawn as one pixel.
  screen_.Resize(std::max(width, 1), std::max(height, 1));
  glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
  // glClear obeys both the scissor rectangle and the depth mask. Either one left over from other
  // drawing would keep part of the old picture or its depth.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClearDepthf(1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GatherLighting();

  const std::span<const DrawRecord> frame = engine::Graphics::FrameDraws();
  // By depth, so that a later camera on the same target draws over an earlier one.
  engine::Camera::AllCamerasByDepth(cameras_);
  for (const Ref<engine::Camera>& camera : cameras_) {
    if (camera && camera->IsActiveAndEnabled()) DrawCamera(*camera, frame);
  }
  // Releases the references, so this list does not keep a camera alive until the next frame.
  cameras_.clear();
  // The last camera may have left its render texture bound, and the UI belongs on the screen
  // picture.
  glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
  ui_.Draw(resources_, frame, screen_.width, screen_.height);
  // An entry does not keep its render texture alive. Once the texture is gone, the GL objects are
  // freed here, before the entry with their names is erased.
  std::erase_if(cameraTargets_, [](auto& entry) {
    if (!entry.first.Expired()) return false;
    entry.second.Free();
    return true;
  });
}

FrameRenderer::Target& FrameRenderer::TargetFor(const engine::RenderTexture& texture) {
  for (auto& [owner, target] : cameraTargets_) {
    // An expired owner locks to null and so cannot match, even if a new texture now sits at the
    // old address.
    if (owner.Lock().Get() == &texture) return target;
  }
  // The new target has no GL objects yet; DrawCamera calls Resize before it reads any name from
  // it.
  cameraTargets_.emplace_back(RefTo(const_cast<engine::RenderTexture*>(&texture)), Target());
  return cameraTargets_.back().second;
}

void FrameRenderer::GatherLighting() {
  const engine::RenderSettings& settings = engine::RenderSettings::Current();
  lighting_.color = Vector3();
  // Starting below zero lets a light of intensity 0 be chosen too. With no directional light the
  // colour stays black and the direction keeps its last value.
  float brightest = -1;
  for (const engine::Light* light : engine::Light::EnabledLights()) {
    if (!light->IsAlive() || !light->IsActiveAndEnabled() || light->type != engine::LightType::Directional)
      continue;
    // Equal lights keep the earlier one: of the intensities 0.8, 1.2 and 1.2 the second light is
    // chosen.
    if (light->intensity <= brightest) continue;
    brightest = light->intensity;
    lighting_.direction = light->GetTransform()->Forward().Normalized();
    lighting_.color = Rgb(light->color, light->intensity);
  }
  const float scale = settings.ambientIntensity;
  if (settings.ambientMode == engine::AmbientMode::Flat ||
      settings.ambientMode == engine::AmbientMode::Custom) {
    // These modes have a single ambient colour, so the three bands are made equal and the shader
    // inputs need no special case.
    lighting_.sky = lighting_.equator = lighting_.ground = Rgb(settings.ambientSkyColor, scale);
  } else {
    lighting_.sky = Rgb(settings.ambientSkyColor, scale);
    lighting_.equator = Rgb(settings.ambientEquatorColor, scale);
    lighting_.ground = Rgb(settings.ambientGroundColor, scale);
  }
}

void FrameRenderer::DrawCamera(const engine::Camera& camera, std::span<const DrawRecord> frame) {
  GLuint framebuffer = screen_.framebuffer;
  int32_t targetWidth = screen_.width, targetHeight = screen_.height;
  if (camera.targetTexture) {
    Target& target = TargetFor(*camera.targetTexture);
    target.Resize(camera.targetTexture->width(), camera.targetTexture->height());
    // Must follow Resize, which may have replaced the colour texture. Materials that show this
    // render texture then get the drawn picture.
    resources_.SetDrawnTexture(*camera.targetTexture, target.color);
    framebuffer = target.framebuffer;
    targetWidth = target.width;
    targetHeight = target.height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  const engine::Rect& r = camera.rect;
  // The rectangle is given in fractions of the target: x 0.5 and width 0.5 on a target 1280 wide
  // give x 640 and w 640.
  const auto x = static_cast<GLint>(std::clamp(r.x, 0.0f, 1.0f) * static_cast<float>(targetWidth));
  const auto y = static_cast<GLint>(std::clamp(r.y, 0.0f, 1.0f) * static_cast<float>(targetHeight));
  const auto w = static_cast<GLsizei>(std::clamp(r.width, 0.0f, 1.0f) * static_cast<float>(targetWidth));
  const auto h = static_cast<GLsizei>(std::clamp(r.height, 0.0f, 1.0f) * static_cast<float>(targetHeight));
  // Leaves before the scissor test is switched on, so there is no state to undo.
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  // The viewport does not limit glClear; the scissor keeps the clear from wiping what other
  // cameras drew beside this rectangle.
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  // The right factor acts first: world to camera space, then to clip space.
  viewProjection_ = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
  eye_ = camera.GetTransform()->Position();
  ClearCamera(camera, viewProjection_);
  // Comes after the clear, because drawing the sky makes another program current.
  SetCameraUniforms();

  DrawScene(camera, frame, false);
  RunImageEffects(camera, frame, framebuffer);
  DrawScene(camera, frame, true);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void FrameRenderer::DrawScene(const engine::Camera& camera, std::span<const DrawRecord> frame,
                              bool afterEffects) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both faces are drawn: meshes made by hand and by scripts do not all wind their triangles one way.
  glDisable(GL_CULL_FACE);
  // Holds pointers into frame, valid for this call; the second pass of the same camera starts
  // again from empty.
  transparent_.clear();
  for (const DrawRecord& record : frame) {
    // Blits are left to RunImageEffects and projector records are passed over. The last test gives
    // a record to exactly one of the camera's two DrawScene calls, so none is drawn twice.
    if (record.camera.Get() != &camera || record.source == DrawSource::Blit ||
        record.source == DrawSource::Projector || DrawnAfterEffects(record) != afterEffects) {
      continue;
    }
    if (BlendingOf(record.shader.Get()) == Blending::Transparent) {
      transparent_.push_back(&record);
      continue;
    }
    glDisable(GL_BLEND);
    // Solid draws write depth, so they hide one another in any order and also hide blended
    // surfaces behind them.
    glDepthMask(GL_TRUE);
    DrawRecordMesh(record, camera);
  }
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque picture stays opaque: alpha 0.5 over 1 gives 0.5 +
  // 0.5 = 1, where the colour's factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still tested against solid ones but leave no depth, so they cannot cut
  // away one another.
  glDepthMask(GL_FALSE);
  // Farthest first, so that each blends over what lies behind it; draws at one distance keep their order.
  const Vector3 eye = eye_;
  std::stable_sort(transparent_.begin(), transparent_.end(), [eye](const DrawRecord* a, const DrawRecord* b) {
    // Squared distances sort like the distances themselves, 9 before 4 as 3 before 2, and save the
    // square root.
    return (WhereDrawn(*a) - eye).SqrMagnitude() > (WhereDrawn(*b) - eye).SqrMagnitude();
  });
  for (const DrawRecord* record : transparent_) DrawRecordMesh(*record, camera);
  // The next camera's depth clear has no effect while the mask is off, so it must be on again
  // here.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

void FrameRenderer::ClearCamera(const engine::Camera& camera, const Matrix4x4& viewProjection) {
  const Color background = camera.backgroundColor;
  switch (camera.clearFlags) {
    case engine::CameraClearFlags::Skybox:
      // Colour is left to DrawSky, which writes no depth, so the depth cleared here still holds
      // when the scene is drawn.
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawSky(viewProjection);
      return;
    case engine::CameraClearFlags::SolidColor:
      glClearColor(background.r, background.g, background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      return;
    case engine::CameraClearFlags::Depth:
      // The colour stays, so this camera draws on top of what earlier ones left, whatever their
      // depth was.
      glClear(GL_DEPTH_BUFFER_BIT);
      return;
    case engine::CameraClearFlags::Nothing:
      return;
  }
}

void FrameRenderer::DrawSky(const Matrix4x4& viewProjection) {
  const engine::RenderSettings& settings = engine::RenderSettings::Current();
  Color top = settings.ambientSkyColor, horizon = settings.ambientEquatorColor,
        ground = settings.ambientGroundColor;
  if (const Ref<engine::Material>& sky = settings.skybox) {
    // Read from the outside in: _SkyTint, then _Tint, then _Color, then the ambient sky colour.
    top = ColorValue(*sky, "_SkyTint", ColorValue(*sky, "_Tint", ColorValue(*sky, "_Color", top)));
    // Both defaults derive from top, which must be settled first. A top of (0.2, 0.4, 0.8) gives a
    // horizon halfway to white, (0.6, 0.7, 0.9), and a ground of (0.1, 0.2, 0.4).
    horizon = ColorValue(*sky, "_HorizonColor", Color::Lerp(top, Color::White(), 0.5f));
    ground = ColorValue(*sky, "_GroundColor", top * 0.5f);
    const engine::ShaderValue* exposure = sky->Values().Find(engine::Shader::PropertyToID("_Exposure"));
    if (exposure != nullptr && exposure->kind == engine::ShaderValueKind::Float) {
      // A float property keeps its number in the vector's x. The exposure scales the defaults
      // derived above as well as the colours found in the material.
      top = top * exposure->vector.x;
      horizon = horizon * exposure->vector.x;
      ground = ground * exposure->vector.x;
    }
  }
  glDisable(GL_DEPTH_TEST);
  // The sky leaves no depth, so whatever the scene draws afterwards can cover it.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  skyProgram_.Use();
  const Matrix4x4 inverse = viewProjection.Inverse();
  // OpenGL reads the sixteen floats column by column from m00 on, so Matrix4x4 must store its
  // columns one after another.
  glUniformMatrix4fv(skyProgram_.Uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse.m00);
  Uniform3(skyProgram_.Uniform("uTop"), top);
  Uniform3(skyProgram_.Uniform("uHorizon"), horizon);
  Uniform3(skyProgram_.Uniform("uGround"), ground);
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void FrameRenderer::SetMaterial(const DrawRecord& record, bool lit, bool vertexColors) {
  // The ids are looked up on the first call and kept, which relies on a name having one id for the
  // whole run.
  static const int32_t mainTex = engine::Shader::PropertyToID("_MainTex");
  static const int32_t color = engine::Shader::PropertyToID("_Color");
  static const int32_t cutoff = engine::Shader::PropertyToID("_Cutoff");
  const engine::ShaderValue* texture = ValueOf(record, mainTex);
  const bool hasTexture = texture != nullptr && texture->kind == engine::ShaderValueKind::Texture;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D,
                hasTexture ? resources_.TextureFor(texture->texture.Get()) : resources_.White());
  // Scale in x and y, offset in z and w; (1, 1, 0, 0) leaves the texture coordinates as they are.
  const engine::Vector4 st = hasTexture ? texture->scaleOffset : engine::Vector4(1, 1, 0, 0);
  glUniform4f(uniforms_.mainTexST, st.x, st.y, st.z, st.w);
  const engine::ShaderValue* tint = ValueOf(record, color);
  const engine::Vector4 c = tint != nullptr && tint->kind == engine::ShaderValueKind::Vector
                                ? tint->vector
                                : engine::Vector4(1, 1, 1, 1);
  glUniform4f(uniforms_.color, c.x, c.y, c.z, c.w);
  // No alpha lies below -1, so a cut there removes nothing. A cut-out shader without a float
  // _Cutoff cuts at 0.5.
  float alphaCut = -1;
  if (BlendingOf(record.shader.Get()) == Blending::Cutout) {
    const engine::ShaderValue* value = ValueOf(record, cutoff);
    alphaCut = value != nullptr && value->kind == engine::ShaderValueKind::Float ? value->vector.x : 0.5f;
  }
  glUniform1f(uniforms_.cutoff, alphaCut);
  glUniform1i(uniforms_.lit, lit ? 1 : 0);
  // With no colour array enabled, the attribute takes this constant. It belongs to the context and
  // not to the vertex array, so it is set again for each such draw.
  if (!vertexColors) glVertexAttrib4f(kColor, 1, 1, 1, 1);
}

void FrameRenderer::SetCameraUniforms() {
  const engine::RenderSettings& settings = engine::RenderSettings::Current();
  // glUniform calls write to the program in use, so this must come first.
  meshProgram_.Use();
  Uniform3(uniforms_.lightDirection, lighting_.direction);
  Uniform3(uniforms_.lightColor, lighting_.color);
  Uniform3(uniforms_.ambientSky, lighting_.sky);
  Uniform3(uniforms_.ambientEquator, lighting_.equator);
  Uniform3(uniforms_.ambientGround, lighting_.ground);
  // 0 tells the shader that there is no fog, whatever mode the settings hold.
  glUniform1i(uniforms_.fogMode, settings.fog ? static_cast<int>(settings.fogMode) : 0);
  glUniform4f(uniforms_.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b, 1);
  glUniform3f(uniforms_.fogParams, settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance);
  Uniform3(uniforms_.eye, eye_);
  glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, &viewProjection_.m00);
  // Texture unit 0, the one on which SetMaterial binds its texture.
  glUniform1i(uniforms_.mainTex, 0);
}

void FrameRenderer::DrawRecordMesh(const DrawRecord& record, const engine::Camera& camera) {
  // The image effects may have left another program current. Uniform values stay with their
  // program, so the second DrawScene needs this call but not SetCameraUniforms again.
  meshProgram_.Use();
  if (!record.mesh) {
    // A line renderer has no mesh of its own; its shape depends on the eye and is built anew for
    // each camera. Other records without a mesh are skipped.
    if (const auto* line = dynamic_cast<const engine::LineRenderer*>(record.renderer.Get())) {
      DrawLine(record, *line, camera);
    }
    return;
  }
  const GlMesh* mesh = resources_.MeshFor(*record.mesh);
  if (mesh == nullptr || record.subMesh < 0 ||
      record.subMesh >= static_cast<int32_t>(mesh->subMeshes.size())) {
    return;
  }
  const auto [first, count] = mesh->subMeshes[static_cast<size_t>(record.subMesh)];
  if (count == 0) return;
  // Lighting needs normals, so a mesh without them is drawn unlit whatever its shader says.
  SetMaterial(record, mesh->hasNormals && !IsUnlit(record.shader.Get()), mesh->hasColors);
  glBindVertexArray(mesh->vertexArray);
  // With an index buffer bound, this pointer is read as a byte offset: an index range starting at
  // 300 begins at byte 1200.
  const void* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t));
  // Says where the vertex shader finds its matrix: 0 in uModel, 1 in the bones, 2 in the instance
  // buffer.
  const GLint mode = uniforms_.mode;
  if (record.source == DrawSource::Instanced) {
    glUniform1i(mode, 2);
    glBindBuffer(GL_ARRAY_BUFFER, resources_.InstanceBuffer());
    // Overwrites storage that exists and cannot enlarge it, so the shared buffer must have room
    // for the whole batch; 100 matrices take 6400 bytes.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(record.instances.size() * sizeof(Matrix4x4)),
                    record.instances.data());
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset,
                            static_cast<GLsizei>(record.instances.size()));
    return;
  }
  const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(record.renderer.Get());
  // A mesh with more bones than the shader's array can hold, or a renderer without bones, falls to
  // the rigid branch below and is drawn in its bind shape.
  if (skinned != nullptr && mesh->skinned && !skinned->Bones().empty() &&
      mesh->bindposes.size() <= static_cast<size_t>(GlShaders::kMaxBones)) {
    bones_.assign(mesh->bindposes.size(), Matrix4x4::Identity());
    for (size_t i = 0; i < bones_.size(); ++i) {
      const Ref<engine::Transform>& bone = i < skinned->Bones().size() ? skinned->Bones()[i] : nullptr;
      // The bind pose takes a vertex from mesh space into the bone's space, and the bone's matrix
      // takes it on into the world. A missing bone uses the object's own matrix, so its vertices
      // follow the object rigidly.
      bones_[i] = bone ? bone->LocalToWorldMatrix() * mesh->bindposes[i] : record.matrix;
    }
    // The bone matrices already lead to world space; the object's matrix on top would move the
    // mesh twice.
    const Matrix4x4 identity = Matrix4x4::Identity();
    glUniform1i(mode, 1);
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, &identity.m00);
    glUniformMatrix4fv(uniforms_.bones, static_cast<GLsizei>(bones_.size()), GL_FALSE, &bones_[0].m00);
  } else {
    glUniform1i(mode, 0);
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, &record.matrix.m00);
  }
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
}

// Builds a flat ribbon turned towards the camera, with two corners per point, and draws it as one
// triangle strip. Points are taken to world space first, so the widths are world units even for a
// line with local points.
void FrameRenderer::DrawLine(const DrawRecord& record, const engine::LineRenderer& line,
                             const engine::Camera& camera) {
  const std::vector<Vector3>& points = line.Positions();
  if (points.size() < 2) return;
  const Matrix4x4 toWorld = line.useWorldSpace ? Matrix4x4::Identity() : record.matrix;
  const Vector3 eye = camera.GetTransform()->Position();
  lineVertices_.clear();
  // A closed line visits its first point again at the end, so 4 points give 5 steps, and the
  // modulo below maps step 4 back to point 0.
  const size_t n = points.size() + (line.loop ? 1 : 0);
  for (size_t i = 0; i < n; ++i) {
    const Vector3 at = toWorld.MultiplyPoint3x4(points[i % points.size()]);
    // The neighbours on both sides give the direction at a point. In an open line of 3 points,
    // step 0 uses points 0 and 1, step 1 uses 0 and 2, and step 2 uses 1 and 2; a closed line
    // takes its last point as the one before step 0.
    const Vector3 before =
        toWorld.MultiplyPoint3x4(points[i == 0 ? (line.loop ? points.size() - 1 : 0) : i - 1]);
    const Vector3 after = toWorld.MultiplyPoint3x4(points[std::min(i + 1, n - 1) % points.size()]);
    // Runs from 0 to 1. At least two points are left here, so the divisor is not zero. With widths
    // 1 to 3 over 5 steps, step 1 has t 0.25 and width 1.5.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const float width = line.startWidth + (line.endWidth - line.startWidth) * t;
    const Color color = Color::Lerp(line.startColor, line.endColor, t);
    // Perpendicular to both the line and the view towards the eye, which turns the ribbon's flat
    // side to the camera. Half the width goes to each side.
    const Vector3 side = Vector3::Cross(after - before, eye - at).Normalized() * (width * 0.5f);
    // The corners must keep the same order at every point, or the strip would cross over itself.
    for (const Vector3& corner : {at - side, at + side}) {
      lineVertices_.insert(lineVertices_.end(),
                           {corner.x, corner.y, corner.z, color.r, color.g, color.b, color.a});
    }
  }
  // Unlit, as the vertices carry no normals; the vertex colours come from the line's own array.
  SetMaterial(record, false, true);
  glUniform1i(uniforms_.mode, 0);
  // The corners are already in world space.
  const Matrix4x4 identity = Matrix4x4::Identity();
  glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, &identity.m00);
  glBindVertexArray(lineArray_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(float)),
               lineVertices_.data(), GL_STREAM_DRAW);
  // Seven floats per vertex: 3 points give 42 floats, 6 vertices and 4 triangles.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(lineVertices_.size() / 7));
}

void FrameRenderer::RunImageEffects(const engine::Camera& camera, std::span<const DrawRecord> frame,
                                    GLuint framebuffer) {
  // The engine ran the camera's image effects on its own stand-in picture; the passes that work on that
  // picture run again here, in the same order, on what was really drawn. The chain starts at the camera's
  // picture: a render texture of the camera's size that no earlier pass wrote. A pass reading what an
  // earlier pass of the chain wrote reads that pass's result. Other passes (a colour table baked from its
  // own texture, say) stand as the engine ran them, and a later pass's material reads their result.
  const int32_t cameraWidth = std::max(camera.PixelWidth(), 1),
                cameraHeight = std::max(camera.PixelHeight(), 1);
  // Pairs the texture the engine wrote with the picture made here in its place.
  std::vector<std::pair<const engine::Texture*, Ref<engine::RenderTexture>>> results;
  auto resultOf = [&results](const engine::Texture* texture) -> Ref<engine::RenderTexture> {
    // Searched from the back, so a texture written twice gives its latest result.
    for (auto it = results.rbegin(); it != results.rend(); ++it) {
      if (it->first == texture) return it->second;
    }
    return nullptr;
  };
  auto isCameraPicture = [&](const engine::Texture* texture) {
    const auto* picture = dynamic_cast<const engine::RenderTexture*>(texture);
    return picture != nullptr && picture->width() == cameraWidth && picture->height() == cameraHeight;
  };
  Ref<engine::RenderTexture> drawn;
  const DrawRecord* last = nullptr;
  std::vector<const engine::Texture*> written;
  // If pass one reads camera picture P and writes A, and pass two reads A and writes B, then A is
  // remade from the drawn picture, B from the new A, and B's result is shown.
  for (const DrawRecord& record : frame) {
    if (record.source != DrawSource::Blit || record.camera.Get() != &camera || !record.target) continue;
    const engine::Texture* from = record.texture.Get();
    Ref<engine::Texture> source = resultOf(from);
    if (!source && isCameraPicture(from) &&
        std::find(written.begin(), written.end(), from) == written.end()) {
      // Reading back makes the CPU wait for the graphics device, so it is put off until a pass
      // needs the picture and done once per camera.
      if (!drawn) drawn = ReadDrawnPicture(framebuffer);
      source = drawn;
    }
    // Noted even when the pass is skipped below: a texture of the camera's size that was written
    // no longer counts as the camera's own picture.
    written.push_back(record.target.Get());
    if (!source) continue;
    // drawn is set here, because a chain can start from nothing else and results stays empty until
    // it does. Steps of the chain have the drawn picture's size, whatever size the engine's target
    // had.
    auto destination = MakeRef<engine::RenderTexture>(drawn->width(), drawn->height());
    destination->wrapMode = engine::TextureWrapMode::Clamp;
    engine::Graphics::RunImagePass(source, *destination, record.material.Get(), record.pass);
    results.emplace_back(record.target.Get(), std::move(destination));
    last = &record;
  }
  // Without a replayed pass the drawn picture stands untouched.
  if (last == nullptr) return;
  const Ref<engine::RenderTexture> picture = resultOf(last->target.Get());
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  ui_.DrawPicture(resources_.TextureFor(picture.Get()));
}

Ref<engine::RenderTexture> FrameRenderer::ReadDrawnPicture(GLuint framebuffer) {
  GLint viewport[4] = {};
  // The viewport is still the one DrawCamera set, so it gives the camera's rectangle within the
  // target.
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int32_t width = viewport[2], height = viewport[3];
  readBack_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // Rows are written without padding, matching the tightly packed pixel vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, readBack_.data());
  auto drawn = MakeRef<engine::RenderTexture>(width, height);
  drawn->filterMode = engine::FilterMode::Bilinear;
  drawn->wrapMode = engine::TextureWrapMode::Clamp;
  // Turns 8-bit channels into Color values, the form in which the image passes work on the CPU.
  std::transform(readBack_.begin(), readBack_.end(), drawn->MutablePixels().begin(),
                 [](engine::Color32 c) { return Color(c); });
  return drawn;
}

bool FrameRenderer::ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height,
                               std::span<engine::Color32> into) const {
  // The rectangle must lie wholly inside the screen picture. On a picture 1280 wide, x 1000 with
  // width 280 passes and width 281 is refused.
  if (screen_.framebuffer == 0 || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > screen_.width ||
      y + height > screen_.height || into.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return false;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, into.data());
  // Drawing can leave other alpha values behind, while a picture of the screen counts as opaque.
  // Elements of a larger span beyond the rectangle's pixels stay untouched.
  for (engine::Color32& pixel : into.first(static_cast<size_t>(width) * static_cast<size_t>(height)))
    pixel.a = 255;
  return true;
}

}  // namespace quillon::desktop
