/*
 * Tells for each source of a run whether the same file came earlier. A source with a file identity
 * is looked up by its file index, one without by its normalised full path, and a first mention is
 * remembered in the map that was asked. Sources must therefore be asked about in the run's order.
 */
#include "batch/sources_seen.h"

#include "convert/path_normalisation.h"

namespace murik {
namespace {

// What a source tells of its identity, asked of its open file where there is one.
std::optional<platform::QuickIdentity> quickIdentityOf(const std::string& path, const platform::ReadFile* file) {
    // An open file that gives no quick identity is still asked for its whole one below; the path
    // is used only when no file is open.
    if (file != nullptr && file->isOpen())
        if (std::optional<platform::QuickIdentity> quick = file->quickIdentity()) return quick;
    const std::optional<platform::FileIdentity> whole =
        file != nullptr && file->isOpen() ? file->identity() : platform::fileIdentityOf(path);
    if (!whole) return std::nullopt;
    return platform::QuickIdentity{*whole, true};
}

}  // namespace

std::string SourcesSeen::fullPathKey(const std::string& path) {
    const PathStyle style = systemPathStyle();
    // Asked once and kept, so that every relative path of the run is taken from the same folder.
    if (!currentFolder_) currentFolder_ = platform::currentFolder();
    const std::string full = fullPathOf(path, *currentFolder_, style);
    // a relative path is taken from the current folder
    return comparedPath(full, style);
}

std::optional<std::string> SourcesSeen::earlierMention(const std::string& path, const platform::ReadFile* file) {
    if (const std::optional<platform::QuickIdentity> quick = quickIdentityOf(path, file))
        return earlierOfIndex(path, file, *quick);
    return earlierOfPath(path);
}

// Sources that share a file index are compared by their whole identities, each asked once.
std::optional<std::string> SourcesSeen::earlierOfIndex(const std::string& path, const platform::ReadFile* file,
                                                       const platform::QuickIdentity& quick) {
    const auto [first, last] = byIndex_.equal_range(quick.identity.file);
    std::optional<platform::FileIdentity> whole;
    if (quick.whole) whole = quick.identity;
    else if (first != last) whole = file->identity();
    if (first != last && !whole) return earlierOfPath(path);
    for (auto at = first; at != last; ++at) {
        Mention& earlier = at->second;
        // Filled in through the reference, so the map keeps it for later sources with this index.
        // Since `whole` is set whenever the loop runs, an earlier source whose identity cannot be
        // had never matches.
        if (!earlier.whole) earlier.whole = platform::fileIdentityOf(std::string(earlier.path));
        if (earlier.whole == whole) return std::string(earlier.path);
    }
    // `whole` may still be empty here, when no other source shares the index yet.
    byIndex_.emplace(quick.identity.file, Mention{path, whole});
    return std::nullopt;
}

std::optional<std::string> SourcesSeen::earlierOfPath(const std::string& path) {
    const auto [at, first] = byPath_.try_emplace(fullPathKey(path), path);
    if (first) return std::nullopt;
    return std::string(at->second);
}

}  // namespace murik
