// Camera: the orthographic view and the live cameras (see Camera.h).
#include "platform/engine/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace {
// Cameras that are enabled on active objects. Effects and the driver ask for the main camera
// every frame; with one camera (every scene so far) the answer needs no walk of the scene.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    LiveCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(LiveCameras(), this);
}

Camera* Camera::main() {
    const auto& live = LiveCameras();
    if (live.empty()) return nullptr;
    if (live.size() == 1) return live.front();
    // Several cameras: the tagged one, else the first in tree order.
    Camera* first = nullptr;
    for (Camera* c : FindAll<Camera>(false)) {
        if (!c->enabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::unitsPerPixel() const {
    return 2.0f * orthographicSize / static_cast<float>(Screen::height());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    const float ppu = 1.0f / unitsPerPixel();
    return {(world.x - eye.x) * ppu + Screen::width() * 0.5f,
            (world.y - eye.y) * ppu + Screen::height() * 0.5f, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform().position();
    const float upp = unitsPerPixel();
    return {(screen.x - Screen::width() * 0.5f) * upp + eye.x,
            (screen.y - Screen::height() * 0.5f) * upp + eye.y, screen.z};
}

Rect Camera::WorldBounds() const {
    const Vector3 eye = transform().position();
    const float h = 2 * orthographicSize;
    const float w = h * aspect();
    return {eye.x - w / 2, eye.y - h / 2, w, h};
}
