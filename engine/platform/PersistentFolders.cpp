/*
 * Keeps a pair of folder handles per world and fills in whichever is missing on first access. The
 * accessors go through Current, which takes the world from World::Require, while Install works
 * directly on the world it is given.
 */
#include "engine/platform/PersistentFolders.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirectoryPaths.h"
#include "engine/platform/MemoryFolder.h"

namespace engine {
namespace {

struct FolderStatics {
    std::shared_ptr<FileFolder> data;
    std::shared_ptr<FileFolder> settings;
};

// The folders the environment names, or memory folders when it names none.
void MakeDefaults(FolderStatics& statics) {
    // Both paths are resolved together even if only one handle is missing, and the checks below
    // leave an installed folder in place. On failure memory folders fill the gaps, so Current
    // finds both handles set next time and neither resolves nor logs again.
    DataFolderPaths paths;
    if (Status resolved = ResolveDataFolderPaths(paths); !resolved.ok()) {
        log::Error("{}; files are kept in memory for this run", resolved.message());
        if (!statics.data) {
            statics.data = std::make_shared<MemoryFolder>();
        }
        if (!statics.settings) {
            statics.settings = std::make_shared<MemoryFolder>();
        }
        return;
    }
    if (!statics.data) {
        statics.data = std::make_shared<DataDirectory>(paths.data);
    }
    if (!statics.settings) {
        statics.settings = std::make_shared<DataDirectory>(paths.settings);
    }
}

FolderStatics& Current() {
    FolderStatics& statics = World::Require().Statics<FolderStatics>();
    if (!statics.data || !statics.settings) {
        MakeDefaults(statics);
    }
    return statics;
}

}  // namespace

FileFolder& PersistentFolders::Data() {
    return *Current().data;
}

FileFolder& PersistentFolders::Settings() {
    return *Current().settings;
}

// The copied handle keeps its folder alive even after Install puts another in its place; the plain
// references above do not.
std::shared_ptr<FileFolder> PersistentFolders::SharedSettings() {
    return Current().settings;
}

void PersistentFolders::Install(World& world, std::shared_ptr<FileFolder> data,
                                std::shared_ptr<FileFolder> settings) {
    FolderStatics& statics = world.Statics<FolderStatics>();
    if (data) {
        statics.data = std::move(data);
    }
    if (settings) {
        statics.settings = std::move(settings);
    }
}

}  // namespace engine
