#pragma once

#include "game/core/SceneID.h"
#include "game/core/Singleton.h"

// Opens, closes and reloads the game's scenes by their SceneID. It keeps no state of its own:
// the world's list of loaded scenes is the stack. Every request takes effect at the start of
// the next frame and nothing waits for it.
class SceneMaster : public Singleton<SceneMaster> {
public:
    // Loads the scene named after `scene` additively; a scene already open gets a second copy.
    void OpenScene(SceneID scene);
    // Unloads every loaded scene whose build-list position is `scene`; nothing when none is.
    void CloseScene(SceneID scene);
    // Replaces all loaded scenes by a fresh copy of `scene`, if that scene is loaded now.
    void ReloadScene(SceneID scene);
};
