#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

// Keeps a preview camera's part of the screen on a user interface element, so a 3D model
// shows inside the layout wherever the layout puts it.
class PreviewViewport : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RectTransform> area;

    template <class V>
    void Fields(V& v) {
        v("camera", camera);
        v("area", area);
    }

protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};
