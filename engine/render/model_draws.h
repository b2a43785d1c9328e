#pragma once
// The model renderers' parts as instanced draws: every part of one model drawn by all the
// renderers showing that model in one call, each instance placed by its renderer's object and
// its joint. Appended to lists the renderer already gathered, so the moving meshes and the
// models go out in one upload.
#include "engine/render/draw_lists.h"

namespace engine {

class Frustum;
class ModelWorld;

enum class ModelPass { View, Shadows };

// Parts `frustum` may show; for shadows without materials. True when a model moved, came or
// went since the last time anyone asked (a shadow map drawn before still shows the others).
bool gatherModels(ModelWorld& world, const Frustum& frustum, const MeshUpload& upload,
                  ModelPass pass, DrawLists& out);

}  // namespace engine
