#pragma once
// What a drag carries, as views see it: the dragged files and folders as UTF-8 paths, whatever
// the window system gave, and the one effect a view may answer with.

#include <string>
#include <vector>

namespace murik::kit {

struct DropData {
    std::vector<std::string> paths;  // in the order the drag source listed them

    // Nothing a view could take: no file or folder at all.
    bool empty() const { return paths.empty(); }

    friend bool operator==(const DropData&, const DropData&) = default;
};

// Copy only: a move would tell the drag source to delete what it dragged.
enum class DragEffect { kNone, kCopy };

}  // namespace murik::kit
