#include "batch/preset_folders.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <thread>
#include <unordered_set>

#include "batch/dead_temporaries.h"
#include "batch/preset_names.h"
#include "convert/case_folding.h"
#include "convert/failure_reasons.h"
#include "convert/path_normalisation.h"
#include "convert/preset_path.h"
#include "convert/sha256.h"
#include "convert/windows_names.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/replacing_write.h"

namespace murik {
namespace {

// A run writes its record again once it put as many presets into the folder as the record held,
// so that rewriting it costs a run no more than twice its length, and a killed run leaves most of
// what it did recorded.
constexpr std::size_t kLeastPresetsBetweenRecords = 256;

constexpr std::size_t kHeaderSize = 28;
// The fixed header every preset of ours starts with: "CcnK", 8240, "FxCk", 1, "Muri", 1, 2048.
constexpr std::array<unsigned char, kHeaderSize> kHeader = {'C', 'c', 'n', 'K', 0, 0, 0x20, 0x30, 'F', 'x', 'C', 'k',
                                                            0,   0,   0,   1,   'M', 'u', 'r', 'i', 0, 0, 0, 1,
                                                            0,   0,   8,   0};

// Whether the bytes are a whole Murik preset: its size and header.
bool isOurPreset(std::string_view bytes) {
    return bytes.size() == kPresetSize &&
           std::equal(kHeader.begin(), kHeader.end(), bytes.begin(),
                      [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

// At most `limit` bytes of the file; none when it does not open.
std::optional<std::string> firstBytes(const std::string& path, std::size_t limit) {
    platform::ReadFile file(path);
    if (!file.isOpen()) return std::nullopt;
    std::string bytes(limit, '\0');
    file.stream().read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.stream().gcount(), 0)));
    return bytes;
}

std::optional<std::string> wholeFile(const std::string& path) {
    platform::ReadFile file(path);
    if (!file.isOpen()) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(file.stream()), std::istreambuf_iterator<char>()};
    if (file.stream().bad()) return std::nullopt;
    return text;
}

std::string_view textOf(const PresetBytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// What stands on a name a source wants: nothing, this source's own preset (`same`: already the
// very bytes it would write), another patch's preset, any other file, a folder.
enum class Holder { nothing, same, own, preset, file, folder };

struct Seen {
    Holder holder = Holder::nothing;
    std::string spelling;  // the name as the folder spells it
    bool looked = true;    // false: nothing there by the run's listing alone
};

NameChange changeOf(Holder holder) {
    if (holder == Holder::folder) return NameChange::heldByFolder;
    return holder == Holder::preset ? NameChange::heldByPreset : NameChange::heldByFile;
}

// The record in the folder as it stands: its entries, none when it is not there, or nothing
// when it is there and cannot be read.
std::optional<std::vector<RecordEntry>> recordIn(const std::string& folder) {
    const std::string path = pathInFolder(folder, kRecordFileName);
    if (platform::standingAt(path).kind == platform::StandingKind::nothing) return std::vector<RecordEntry>{};
    const std::optional<std::string> text = wholeFile(path);
    return text ? recordEntries(*text) : std::nullopt;
}

struct Claim {
    const std::string& source;  // its normal full path
    std::string_view bytes;
    const std::string& digest;
};

// Whether the record's source is this one: the same path, or on Windows one spelled in another
// case that opens the same file (under Wine two files may differ only in case).
bool sameSource(const std::string& recorded, const std::string& source) {
    if (recorded == source) return true;
    if (comparedPath(recorded, systemPathStyle()) != comparedPath(source, systemPathStyle())) return false;
    const std::optional<platform::FileIdentity> identity = platform::fileIdentityOf(source);
    return identity && identity == platform::fileIdentityOf(recorded);
}

// Where a record's entries are found by their source: the same for every spelling that
// sameSource may find the same.
std::size_t sourceKey(const std::string& source) {
    return std::hash<std::string>{}(comparedPath(source, systemPathStyle()));
}

}  // namespace

struct PresetFolders::Folder {
    std::string path;
    bool recordRead = true;             // false: a record stands there that could not be read
    std::vector<RecordEntry> recorded;  // as the run found it
    std::unordered_map<std::string, std::size_t> byName;    // folded file name to its entry
    // each entry by the hash of its compared source path, in order of hash and entry, which
    // sameSource then tells apart: made once, as `recorded` stays as the run found it, with no
    // second copy of every path recorded
    std::vector<std::pair<std::size_t, std::size_t>> bySource;
    std::unordered_map<std::string, std::string> spelling;  // folded name to the folder's, as the run found it
    std::unordered_map<std::string, std::string> taken;     // folded name to its spelling, taken in this run
    // Per folded NAME, a k below which every "(k)" name is taken or held by another's file: the
    // search never starts again at 2 (a library of one name). A preset held there that is this
    // source's after all is found by its digest, or by the record.
    std::unordered_map<std::string, int> searchFrom;
    std::unordered_map<std::string, std::string> heldDigests;  // a held preset's digest to its name
    std::vector<RecordEntry> written;  // put there by this run since its record was last written
    std::size_t recordedCount = 0;     // entries in the record as last read or written
    bool listingTrusted = false;  // a name it does not list is written without a look first
    std::unordered_set<std::string> appeared;  // folded names it did not list, found taken since
    std::unique_ptr<platform::FolderLock> lock;
    std::chrono::milliseconds longestHold{0};
    std::optional<std::chrono::steady_clock::time_point> heldSince;
    bool cleaned = false;  // the temporaries of ended runs are gone

    // False when the folder cannot hold its lock file (a read-only folder, where writes fail too).
    // A lock kept for long already is let go first, for a run that waits for it.
    bool hold() {
        letGoIfLong();
        if (!lock) lock = std::make_unique<platform::FolderLock>(pathInFolder(path, kRecordLockName));
        if (!lock->hold()) return false;
        if (!heldSince) heldSince = std::chrono::steady_clock::now();
        return true;
    }
    void release() {
        if (lock) lock->release();
        heldSince.reset();
    }
    void letGoIfLong() {
        if (heldSince && std::chrono::steady_clock::now() - *heldSince >= longestHold) release();
    }
    Seen look(const std::string& name, const Claim& claim);
    // The entry the record gives this source, if it has one.
    const RecordEntry* recordedFor(const std::string& source) const {
        if (!recordRead) return nullptr;
        const auto [first, last] = std::equal_range(bySource.begin(), bySource.end(), std::pair(sourceKey(source), 0),
                                                    [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto at = first; at != last; ++at)
            if (sameSource(recorded[at->second].source, source)) return &recorded[at->second];
        return nullptr;
    }
    struct Named {
        PresetPlacement placement;
        bool alreadyThere;  // its file holds these very bytes: nothing is left to write
        bool nothingThere;  // nothing stood on its name when looked at, or by the listing
        bool looked;        // false: by the listing alone
    };
    Named name(std::string_view presetName, const Claim& claim);
    // Named and, unless checking, written.
    Placed put(std::string_view presetName, const Claim& claim, const PresetBytes& bytes, bool check);
};

// What stands on `name` in the folder now, and whether it is this source's own preset: the
// same bytes (the second rule), or those the record says this source made there (the first).
Seen PresetFolders::Folder::look(const std::string& name, const Claim& claim) {
    const std::string folded = foldedCase(name);
    const auto listed = spelling.find(folded);
    if (listed == spelling.end() && listingTrusted && !appeared.contains(folded))
        return {Holder::nothing, name, false};
    Seen seen{Holder::nothing, listed == spelling.end() ? name : listed->second};
    platform::Standing standing = platform::standingAt(pathInFolder(path, seen.spelling));
    if (standing.kind == platform::StandingKind::nothing && seen.spelling != name) {
        seen.spelling = name;  // gone since the run listed the folder
        standing = platform::standingAt(pathInFolder(path, name));
    }
    // what the system will not show cannot be replaced either: the write tells why
    if (standing.kind == platform::StandingKind::nothing || standing.kind == platform::StandingKind::unknown) return seen;
    if (standing.kind == platform::StandingKind::folder) return {Holder::folder, seen.spelling};
    const std::optional<std::string> held = standing.kind == platform::StandingKind::plainFile
                                                ? firstBytes(pathInFolder(path, seen.spelling), kPresetSize + 1)
                                                : std::nullopt;
    if (!held || !isOurPreset(*held)) return {Holder::file, seen.spelling};
    if (*held == claim.bytes) return {Holder::same, seen.spelling};
    const std::string digest = sha256(*held);
    const auto entry = byName.find(folded);
    if (recordRead && entry != byName.end() && sameSource(recorded[entry->second].source, claim.source) &&
        recorded[entry->second].sha256 == digest)
        return {Holder::own, seen.spelling};
    heldDigests.insert_or_assign(digest, seen.spelling);
    return {Holder::preset, seen.spelling};
}

PresetFolders::PresetFolders(bool check, FolderNotes& notes, std::chrono::milliseconds longestHold)
    : check_(check), notes_(notes), longestHold_(longestHold) {}

PresetFolders::~PresetFolders() { writeRecords(); }

std::string PresetFolders::keyOf(const std::string& path) { return foldedCase(normalisedPath(path)); }

std::string PresetFolders::fullPath(const std::string& source) {
    std::unique_lock<std::mutex> hold(mutex_);
    if (!currentFolder_) currentFolder_ = platform::currentFolder();
    const std::string& current = *currentFolder_;
    hold.unlock();  // it stays as it is once set
    return fullPathOf(source, current, systemPathStyle());
}

PresetFolders::Folder& PresetFolders::folderAt(const std::string& path) {
    std::unique_lock<std::mutex> hold(mutex_);
    if (const auto known = byPath_.find(path); known != byPath_.end()) return *known->second;
    auto [at, added] = folders_.try_emplace(keyOf(path));
    if (!added) {
        byPath_.emplace(path, at->second.get());
        return *at->second;
    }
    at->second = std::make_unique<Folder>();
    Folder& folder = *at->second;
    byPath_.emplace(path, &folder);
    hold.unlock();  // the folder itself is its own thread's
    folder.path = path;
    folder.longestHold = longestHold_;
    platform::FolderListing listing = platform::listFolder(path);
    // a check writes nothing, so only a look can tell what stands there
    folder.listingTrusted = !check_ && !listing.problem;
    for (const platform::FolderEntry& entry : listing.entries)
        folder.spelling.try_emplace(foldedCase(entry.name), entry.name);
    std::optional<std::vector<RecordEntry>> recorded = recordIn(path);
    folder.recordRead = recorded.has_value();
    if (!recorded) {
        letGo();
        notes_.recordUnreadable(path);
    } else {
        folder.recorded = std::move(*recorded);
    }
    folder.recordedCount = folder.recorded.size();
    folder.bySource.reserve(folder.recorded.size());
    for (std::size_t i = 0; i < folder.recorded.size(); ++i) {
        folder.byName.insert_or_assign(foldedCase(folder.recorded[i].fileName), i);
        folder.bySource.emplace_back(sourceKey(folder.recorded[i].source), i);
    }
    std::sort(folder.bySource.begin(), folder.bySource.end());
    return folder;
}

// The name a source gets, and what holds NAME.fxp when that is not it.
PresetFolders::Folder::Named PresetFolders::Folder::name(std::string_view presetName, const Claim& claim) {
    const std::string wanted = presetFileName(presetName);
    const std::string foldedWanted = foldedCase(wanted);
    PresetPlacement placement;
    std::optional<Seen> chosen;
    // whether `name` is free for this source or holds its own preset; what holds NAME.fxp is told
    const auto consider = [&](const std::string& candidate) {
        const std::string folded = foldedCase(candidate);
        const bool isWanted = folded == foldedWanted;
        if (const auto earlier = taken.find(folded); earlier != taken.end()) {
            if (isWanted) placement = {{}, NameChange::takenInRun, pathInFolder(path, earlier->second)};
            return false;
        }
        Seen seen = look(candidate, claim);
        if (seen.holder == Holder::nothing || seen.holder == Holder::same || seen.holder == Holder::own) {
            chosen = std::move(seen);
            return true;
        }
        if (isWanted) placement = {{}, changeOf(seen.holder), pathInFolder(path, seen.spelling)};
        return false;
    };

    // the name the record gives this source, NAME.fxp, a preset of the same bytes seen held on
    // the way, the next free "(k)"
    const RecordEntry* own = recordedFor(claim.source);
    const bool recordedOwn = own != nullptr && consider(own->fileName);
    const bool wantedOwn = !recordedOwn && consider(wanted);
    if (!chosen)
        if (const auto same = heldDigests.find(claim.digest); same != heldDigests.end()) consider(same->second);
    if (!chosen) {
        int& k = searchFrom.try_emplace(foldedWanted, 2).first->second;
        while (!consider(candidateFileName(presetName, k))) ++k;
    }
    if (recordedOwn && foldedCase(chosen->spelling) != foldedWanted) {
        const Seen kept = *chosen;
        consider(wanted);  // only to tell what holds it
        chosen = kept;
    }
    if (wantedOwn || foldedCase(chosen->spelling) == foldedWanted) placement.change = NameChange::none;
    if (placement.change == NameChange::none) {
        placement.wantedPath = presetPath(path, presetName).renamedFrom;
        if (!placement.wantedPath.empty())
            placement.change = namesADevice(placement.wantedPath) ? NameChange::deviceName
                                                                  : NameChange::nameWindowsCannotHold;
    }
    placement.fileName = chosen->spelling;
    placement.replacesOwn = chosen->holder == Holder::same || chosen->holder == Holder::own;
    return {placement, chosen->holder == Holder::same, chosen->holder == Holder::nothing, chosen->looked};
}

std::string presetDigest(const PresetBytes& bytes) { return sha256(textOf(bytes)); }

Placed PresetFolders::place(const std::string& folderPath, std::string_view presetName, const std::string& source,
                            const PresetBytes& bytes) {
    return place(folderPath, presetName, source, bytes, presetDigest(bytes));
}

Placed PresetFolders::place(const std::string& folderPath, std::string_view presetName, const std::string& source,
                            const PresetBytes& bytes, const std::string& digest) {
    Folder& folder = folderAt(folderPath);
    if (!check_ && hold(folder) && !folder.cleaned) {
        folder.cleaned = true;
        if (const std::size_t removed = removeDeadTemporaries(folderPath); removed > 0) {
            letGo();
            notes_.temporariesRemoved(folderPath, removed);
            hold(folder);
        }
    }
    const std::string full = fullPath(source);
    const Claim claim{full, textOf(bytes), digest};
    Placed placed = folder.put(presetName, claim, bytes, check_);
    if (!placed.failure) {
        folder.taken.try_emplace(foldedCase(placed.placement.fileName), placed.placement.fileName);
        if (!check_) folder.written.push_back({placed.placement.fileName, full, digest});
    }
    if (!check_ && folder.written.size() >= std::max(kLeastPresetsBetweenRecords, folder.recordedCount))
        writeRecord(folder);
    folder.letGoIfLong();
    return placed;
}

// Where the listing alone said the name is free, the write finds out: a file another program put
// there since is never replaced, and the name is decided again with a look at it, as it would
// have been with that look first.
Placed PresetFolders::Folder::put(std::string_view presetName, const Claim& claim, const PresetBytes& bytes,
                                  bool check) {
    while (true) {
        const Named named = name(presetName, claim);
        Placed placed{named.placement, std::nullopt};
        PresetPlacement& placement = placed.placement;
        const PresetPath preset = presetPathNamed(path, placement.fileName);
        placed.path = preset.path;
        if (preset.problem) {
            placed.failure = ConversionFailure{preset.problem->words, 0, 0, presetPathReason()};
            return placed;
        }
        // a preset that already holds these bytes is left as it is, read-only or not; where nothing
        // stood, there is no read-only preset to ask about
        std::optional<Problem> problem;
        if (named.alreadyThere || (check && named.nothingThere)) problem = std::nullopt;
        else if (check) problem = platform::replacingObstacle(preset.path, "preset");
        else if (named.looked) {
            using platform::Target;
            const Target target = named.nothingThere ? Target::nothingThere : Target::unknown;
            problem = platform::writeFileReplacing(preset.path, bytes, "preset", target);
        } else {
            const Result<platform::NewFile> moved = platform::writeFileToFreeName(preset.path, bytes);
            if (moved && *moved == platform::NewFile::nameTaken) {
                appeared.insert(foldedCase(placement.fileName));  // looked at from now on
                continue;
            }
            if (!moved) problem = moved.problem();
        }
        if (problem) placed.failure = writeFailure(placement.fileName, *problem);
        return placed;
    }
}

PresetFolders::Folder*& PresetFolders::heldHere() {
    const std::lock_guard<std::mutex> hold(mutex_);
    return holding_[std::this_thread::get_id()];  // a node stays where it is as others are added
}

bool PresetFolders::hold(Folder& folder) {
    Folder*& held = heldHere();
    if (held != &folder) letGo();
    if (!folder.hold()) return false;
    held = &folder;
    return true;
}

void PresetFolders::letGo() {
    Folder*& held = heldHere();
    if (held != nullptr) held->release();
    held = nullptr;
}

std::optional<std::string> PresetFolders::earlierPreset(const std::string& folderPath, const std::string& source) {
    Folder& folder = folderAt(folderPath);
    const RecordEntry* own = folder.recordedFor(fullPath(source));
    if (own == nullptr) return std::nullopt;
    const std::string& name = own->fileName;
    if (platform::standingAt(pathInFolder(folderPath, name)).kind != platform::StandingKind::plainFile) return std::nullopt;
    return name;
}

// Under the lock: what the record holds now (another run may have written it since), with this
// run's presets in place of what stood on their names, and without the entries whose preset is gone.
void PresetFolders::writeRecord(Folder& folder) {
    if (folder.written.empty()) return;
    hold(folder);
    std::vector<RecordEntry> standing = recordIn(folder.path).value_or(std::vector<RecordEntry>{});
    std::unordered_set<std::string> present;
    for (const platform::FolderEntry& entry : platform::listFolder(folder.path).entries)
        present.insert(foldedCase(entry.name));
    std::unordered_set<std::string> moved;  // sources this run gave a preset of their own
    for (const RecordEntry& entry : folder.written) moved.insert(entry.source);

    std::vector<RecordEntry> merged;
    std::unordered_map<std::string, std::size_t> byName;
    const auto put = [&](RecordEntry entry) {
        const std::string folded = foldedCase(entry.fileName);
        if (!present.contains(folded)) return;
        const auto [at, added] = byName.try_emplace(folded, merged.size());
        if (added) merged.push_back(std::move(entry));
        else merged[at->second] = std::move(entry);
    };
    for (RecordEntry& entry : standing)
        if (!moved.contains(entry.source)) put(std::move(entry));
    for (RecordEntry& entry : folder.written) put(std::move(entry));
    folder.written.clear();

    const std::string path = pathInFolder(folder.path, kRecordFileName);
    const std::string text = recordText(merged);
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (!platform::writeFileReplacing(path, bytes, "record of presets")) platform::hideFile(path);
    folder.recordedCount = merged.size();
}

void PresetFolders::writeRecords() {
    for (auto& [key, folder] : folders_) writeRecord(*folder);
    letGo();
}

std::vector<Orphan> PresetFolders::orphansBelow(const std::vector<std::string>& folders) {
    const PathStyle style = systemPathStyle();
    std::vector<std::string> below;
    for (const std::string& folder : folders) below.push_back(comparedPath(fullPath(folder), style));
    std::vector<Orphan> orphans;
    for (const auto& [key, folder] : folders_) {
        if (!folder->recordRead) continue;
        for (const RecordEntry& entry : folder->recorded) {
            const std::string folded = foldedCase(entry.fileName);
            const std::string source = comparedPath(entry.source, style);
            const auto spelled = folder->spelling.find(folded);
            if (spelled == folder->spelling.end() || folder->taken.contains(folded)) continue;
            if (std::none_of(below.begin(), below.end(),
                             [&](const std::string& top) { return liesBelow(source, top, style); }))
                continue;
            if (platform::standingAt(entry.source).kind != platform::StandingKind::nothing) continue;
            orphans.push_back({pathInFolder(folder->path, spelled->second), entry.source});
        }
    }
    return orphans;
}

}  // namespace murik
