/*
 * Resolves the ads configuration path: a path given in the options is returned unchecked,
 * otherwise the asset folders are probed in order.
 */
#include "app/AssetLocation.h"

#include <system_error>

namespace {

constexpr const char* kAdsConfigName = "ads.json";

}  // namespace

std::vector<std::filesystem::path> AssetFolders() {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && executable.has_parent_path()) folders.push_back(executable.parent_path() / "assets");
    // Added unconditionally, so the list is never empty and FindAdsConfig can call back() even
    // when the executable's link cannot be read.
    folders.emplace_back(EMBER_ASSETS_DIR);
    return folders;
}

std::string FindAdsConfig(const CommandLine& options) {
    if (!options.adsConfig.empty()) return options.adsConfig;
    const std::vector<std::filesystem::path> folders = AssetFolders();
    for (const auto& folder : folders) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / kAdsConfigName, error)) return (folder / kAdsConfigName).string();
    }
    return (folders.back() / kAdsConfigName).string();
}
