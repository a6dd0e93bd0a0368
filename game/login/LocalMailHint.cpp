/*
 * Decides once, on waking, whether the hint stays on screen, and if it does fills in the folder to
 * look in.
 */
#include "game/login/LocalMailHint.h"

#include "engine/core/GameObject.h"
#include "engine/platform/DataDirectoryPaths.h"
#include "game/account/Backend.h"

void LocalMailHint::Awake() {
    engine::DataFolderPaths paths;
    const bool local =
        account::Backend::Current().settings().base_url.starts_with("http://127.0.0.1:");
    if (!local || !engine::ResolveDataFolderPaths(paths).ok()) {
        gameObject()->SetActive(false);
        return;
    }
    if (text) {
        text->text =
            "Playing on this computer: mail goes to the game's outbox.\n"
            "Read it with bramo-server mail --outbox\n" +
            (paths.data / "backend" / "outbox").string();
    }
}
