/*
 * Reads the file paths out of a dragged data object and converts them to UTF-8. droppedFiles asks
 * for CF_HDROP in global memory, holds the returned medium while it walks the file list, and
 * collects each non-empty path. A null object or a refused format gives an empty result.
 */
#include "kit/win32/dropped_files.h"

#include <shellapi.h>

#include <string>

namespace murik::kit {
namespace {

// The medium goes back to its owner however the reading ends.
class HeldMedium {
public:
    HeldMedium() = default;
    ~HeldMedium() {
        if (taken_) ReleaseStgMedium(&medium_);
    }
    HeldMedium(const HeldMedium&) = delete;
    HeldMedium& operator=(const HeldMedium&) = delete;

    bool take(IDataObject* data, FORMATETC& format) {
        // Anything but S_OK counts as no medium received, so the destructor then releases nothing.
        taken_ = data->GetData(&format, &medium_) == S_OK;
        return taken_;
    }
    const STGMEDIUM& medium() const { return medium_; }

private:
    STGMEDIUM medium_{};
    bool taken_ = false;
};

std::string utf8Of(const std::wstring& wide) {
    const int length = static_cast<int>(wide.size());
    // This first call only measures. The length excludes the terminator, so none is counted: a
    // lone U+00E9 gives 2 bytes and a string of size 2.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), bytes, nullptr, nullptr);
    return text;
}

// DragQueryFileW gives UTF-16 whether the source wrote wide or ANSI paths, at any length.
std::wstring pathAt(HDROP drop, UINT index) {
    const UINT length = DragQueryFileW(drop, index, nullptr, 0);
    std::wstring path(length, L'\0');
    // length leaves out the terminator but the buffer size must include it; the string's own
    // storage has room for that null.
    if (length > 0) DragQueryFileW(drop, index, path.data(), length + 1);
    return path;
}

}  // namespace

DropData droppedFiles(IDataObject* data) {
    DropData dropped;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    HeldMedium held;
    if (data == nullptr || !held.take(data, format)) return dropped;
    if (held.medium().tymed != TYMED_HGLOBAL || held.medium().hGlobal == nullptr) return dropped;
    const auto drop = static_cast<HDROP>(held.medium().hGlobal);
    // This index asks for the number of files instead of a path.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const std::wstring path = pathAt(drop, i);
        if (!path.empty()) dropped.paths.push_back(utf8Of(path));
    }
    return dropped;
}

}  // namespace murik::kit
