/*
 * Finds templates and asset files by path and keeps loaded templates for the current world. A load
 * looks in the world's cache, then among the registered builders, then for a JSON file under the
 * asset root, and remembers the outcome even when it is null. Builders and the asset root are
 * shared by the whole process, while cached templates belong to one world, so changing a builder
 * does not affect a world that has already loaded its path.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fields/JsonText.h"
#include "engine/resources/TemplateJson.h"

namespace engine {
namespace {

// Created on first use, so a builder can be registered during static initialisation. The
// transparent comparison lets a string_view be looked up without making a string.
std::map<std::string, Resources::Builder, std::less<>>& Builders() {
    static std::map<std::string, Resources::Builder, std::less<>> builders;
    return builders;
}

std::filesystem::path& AssetRootSetting() {
    // The environment is read once, on the first call; an unset or empty variable selects the
    // built-in folder.
    static std::filesystem::path root = [] {
        const char* fromEnvironment = std::getenv("BRAMO_ASSETS");
        return std::filesystem::path(fromEnvironment != nullptr && *fromEnvironment != '\0'
                                         ? fromEnvironment
                                         : BRAMO_DEFAULT_ASSET_DIR);
    }();
    return root;
}

// Templates of one world; a path that failed stays failed, so it is reported once.
struct TemplateCache {
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> loaded;
};

// Relative, made of plain segments: nothing that climbs out of the asset root.
bool IsPlainAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty segment and rejects the path.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::unique_ptr<GameObject> ReadTemplateFile(const std::filesystem::path& file,
                                             std::string_view path) {
    const JsonLimits limits;
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // The size is checked before reading, so an oversized file is never pulled into memory.
    if (error || size > limits.maxBytes) {
        log::Error("Template '{}' cannot be read: {}", path,
                   error ? error.message() : "the file is larger than the limit");
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json document;
    if (Status parsed = ParseJson(text.str(), document, limits); !parsed.ok()) {
        log::Error("Template '{}' is not valid: {}", path, parsed.message());
        return nullptr;
    }
    std::unique_ptr<GameObject> root;
    if (Status read = ReadTemplate(document, root); !read.ok()) {
        log::Error("Template '{}' is not valid: {}", path, read.message());
        return nullptr;
    }
    return root;
}

std::unique_ptr<GameObject> BuildTemplate(std::string_view path) {
    // A builder wins over a file of the same path. Its result is returned as it is, so a builder
    // that yields null gets no message here.
    if (const auto builder = Builders().find(path); builder != Builders().end()) {
        return builder->second();
    }
    if (const auto file = Resources::FindFile(path, ".json")) {
        return ReadTemplateFile(*file, path);
    }
    log::Warning("Resource '{}' not found", path);
    return nullptr;
}

}  // namespace

void Resources::Register(std::string path, Builder builder) {
    Builders()[std::move(path)] = std::move(builder);
}

void Resources::Unregister(std::string_view path) {
    if (const auto builder = Builders().find(path); builder != Builders().end()) {
        Builders().erase(builder);
    }
}

bool Resources::Exists(std::string_view path) {
    // The path is checked first because FindFile logs an error for a path that is not plain, and
    // this query must stay silent.
    return Builders().find(path) != Builders().end() ||
           (IsPlainAssetPath(path) && FindFile(path, ".json").has_value());
}

GameObject* Resources::Load(std::string_view path) {
    auto& cache = World::Require().Statics<TemplateCache>().loaded;
    if (const auto found = cache.find(path); found != cache.end()) {
        return found->second.get();
    }
    // The slot exists, holding null, before the template is built. A template that reaches itself
    // through its "prefab" entries therefore finds null and fails instead of recursing forever.
    // Nested loads may add entries meanwhile; references into a std::map stay valid.
    std::unique_ptr<GameObject>& slot = cache[std::string(path)];
    slot = BuildTemplate(path);
    return slot.get();
}

void Resources::SetAssetRoot(std::filesystem::path root) {
    AssetRootSetting() = std::move(root);
}

const std::filesystem::path& Resources::assetRoot() {
    return AssetRootSetting();
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::string_view extension) {
    if (!IsPlainAssetPath(path)) {
        log::Error("Asset path '{}' is not a plain relative path", path);
        return std::nullopt;
    }
    std::filesystem::path file = assetRoot() / std::filesystem::path(path);
    // Appended rather than replaced, so a dot in the name survives: "Levels/1.2" becomes
    // "Levels/1.2.json".
    file += extension;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

void PopulateSceneFromTemplate(Scene& scene) {
    const GameObject* content = Resources::Load("Scenes/" + scene.name());
    if (content == nullptr) {
        log::Warning("Scene '{}' has no content template and opens empty", scene.name());
        return;
    }
    // One clone of the whole template, so handles from one root to another follow the copy.
    const std::unique_ptr<GameObject> copy = CloneTree(*content);
    // Taking child 0 each time keeps the order, as the rest move up. The emptied root of the copy
    // is destroyed on return, and the cached template is left untouched.
    while (copy->transform()->childCount() > 0) {
        scene.AdoptRoot(copy->transform()->ReleaseChild(0));
    }
}

}  // namespace engine
