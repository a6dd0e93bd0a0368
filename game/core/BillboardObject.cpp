/*
 * Copies the main camera's whole rotation, roll included; without a main camera the last rotation
 * stays.
 */
#include "game/core/BillboardObject.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void BillboardObject::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    transform()->SetRotation(camera->transform()->rotation());
}
