/*
 * Registers the rendering component types one by one with the component registry. The list is
 * explicit: a new rendering component needs its header included here and a line of its own in the
 * function, or this code leaves it unregistered.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RigAnimator.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/TextMesh.h"

namespace engine {

void RegisterRenderComponents() {
    RegisterComponent<Camera>();
    RegisterComponent<DirectionalLight>();
    RegisterComponent<MeshFilter>();
    RegisterComponent<MeshRenderer>();
    RegisterComponent<TextMesh>();
    RegisterComponent<ParticleBurst>();
    RegisterComponent<Animator>();
    RegisterComponent<RigAnimator>();
    RegisterComponent<SceneRenderSettings>();
}

}  // namespace engine
