#pragma once

#include <memory>

#include "engine/platform/DataDirectory.h"

namespace engine {

class World;

// The current world's folders for the game's files. Unless a world was given its own
// (tests hand in a temporary or memory folder), each is the folder on disk that
// ResolveDataFolderPaths names, made on first use; where none can be named, the error is
// logged once and the world keeps its files in memory, so the game goes on without them.
class PersistentFolders {
public:
    // Save file and other user data.
    [[nodiscard]] static FileFolder& Data();
    // The preference file.
    [[nodiscard]] static FileFolder& Settings();
    // The same folders as shared handles, for services that keep one.
    [[nodiscard]] static std::shared_ptr<FileFolder> SharedSettings();

    // Gives `world` these folders; a null handle keeps the one it had (or its default).
    static void Install(World& world, std::shared_ptr<FileFolder> data,
                        std::shared_ptr<FileFolder> settings);
};

}  // namespace engine
