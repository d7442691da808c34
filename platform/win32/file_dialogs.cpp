#include "platform/win32/file_dialogs.h"

#include <algorithm>

#include "platform/win32/wide_text.h"

namespace murik::platform {
namespace {

// Wine's open dialog copies the whole list of chosen names into the result, however long, past
// nMaxFile: room beyond it keeps that copy in memory of our own (UTF-16 units).
constexpr std::size_t kOverrunRoom = 1 << 20;

// Longer than any path the shell hands out for a folder.
constexpr DWORD kLongestPath = 32768;

// The dialog's text runs up to the first pair of NULs (several files) or the first NUL (one file).
std::size_t resultLength(const std::vector<wchar_t>& buffer) {
    std::size_t end = 0;
    while (end + 1 < buffer.size() && !(buffer[end] == L'\0' && buffer[end + 1] == L'\0')) ++end;
    return std::min(end + 2, buffer.size());
}

// The extension a name typed without one is given: the pattern's ("*.repatch" gives "repatch").
std::wstring extensionOf(const std::wstring& pattern) {
    const std::size_t dot = pattern.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : pattern.substr(dot + 1);
}

// Wine's browser finds each folder on the way to a path by comparing it byte for byte, times
// included, with the folder as its tree read it. Looking the path up reads every folder on the
// way, and Linux notes a new access time for one that changed, or went unread for a day, since
// its last reading: the tree then holds other times than the lookup, and the browser opens
// elsewhere. Once every folder has been read here, the lookup moves no time.
void readFoldersOnTheWay(const std::wstring& path) {
    for (std::size_t end = path.find(L'\\');; end = path.find(L'\\', end + 1)) {
        const std::wstring folder = path.substr(0, end);
        if (!folder.empty()) {
            WIN32_FIND_DATAW entry;
            const HANDLE listing = FindFirstFileW((folder + L"\\*").c_str(), &entry);
            if (listing != INVALID_HANDLE_VALUE) FindClose(listing);
        }
        if (end == std::string::npos) return;
    }
}

}  // namespace

OpenDialog::OpenDialog(const ChooseFilesRequest& request)
    : startFolder_(shownWideOf(request.startFolder)),
      title_(shownWideOf(request.title)),
      result_(kOpenDialogCharacters + 2 + kOverrunRoom, L'\0') {
    const std::wstring pattern = shownWideOf(request.pattern);
    // one filter whose description and pattern are both the pattern; the string's own NUL ends the list
    filter_ = pattern + L'\0' + pattern + L'\0';
    defaultExtension_ = extensionOf(pattern);
    arguments_.lStructSize = sizeof arguments_;
    arguments_.hwndOwner = nullptr;
    arguments_.lpstrFilter = filter_.c_str();
    arguments_.lpstrFile = result_.data();
    arguments_.nMaxFile = static_cast<DWORD>(kOpenDialogCharacters);
    arguments_.lpstrInitialDir = startFolder_.c_str();
    arguments_.lpstrTitle = title_.c_str();
    arguments_.Flags = kOpenFlags;
    arguments_.lpstrDefExt = defaultExtension_.c_str();
}

FileChoice OpenDialog::run() {
    FileChoice choice;
    if (GetOpenFileNameW(&arguments_)) {
        // Wine copies every chosen name whatever nMaxFile says instead of saying so
        const std::size_t length = resultLength(result_);
        if (length > kOpenDialogCharacters) {
            choice.outcome = FileChoice::Outcome::tooMany;
            return choice;
        }
        choice.outcome = FileChoice::Outcome::chosen;
        choice.paths = chosenPaths(std::wstring_view(result_.data(), length), arguments_.nFileOffset);
        return choice;
    }
    const DWORD error = CommDlgExtendedError();
    choice.outcome = error == 0                     ? FileChoice::Outcome::cancelled
                     : error == FNERR_BUFFERTOOSMALL ? FileChoice::Outcome::tooMany
                                                     : FileChoice::Outcome::failed;
    return choice;
}

std::vector<std::string> chosenPaths(std::wstring_view text, std::size_t fileOffset) {
    const std::wstring_view first = text.substr(0, text.find(L'\0'));
    if (fileOffset < first.size()) return {utf8Of(first)};
    std::vector<std::string> paths;
    for (std::size_t at = fileOffset; at < text.size() && text[at] != L'\0';) {
        const std::size_t end = std::min(text.find(L'\0', at), text.size());
        paths.push_back(utf8Of(first) + "\\" + utf8Of(text.substr(at, end - at)));
        at = end + 1;
    }
    return paths;
}

FolderBrowser::FolderBrowser(const ChooseFolderRequest& request) : title_(shownWideOf(request.title)) {
    shownWideOf(request.startFolder).copy(startFolder_, MAX_PATH);
    arguments_.hwndOwner = nullptr;
    arguments_.pidlRoot = nullptr;
    arguments_.pszDisplayName = startFolder_;
    arguments_.lpszTitle = title_.c_str();
    arguments_.ulFlags = kBrowseFlags;
    arguments_.lpfn = browseCallback;
    arguments_.lParam = reinterpret_cast<LPARAM>(startFolder_);
}

std::optional<std::string> FolderBrowser::run() {
    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&arguments_);
    if (item == nullptr) return std::nullopt;
    // beyond MAX_PATH too, so that an over-long folder is refused by its length, not taken as a cancel
    std::vector<wchar_t> chosen(kLongestPath, L'\0');
    const bool resolved = SHGetPathFromIDListEx(item, chosen.data(), kLongestPath, GPFIDL_DEFAULT) != FALSE;
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator))) {
        allocator->Free(item);
        allocator->Release();
    }
    if (!resolved) return std::nullopt;
    return utf8Of(chosen.data());
}

int CALLBACK browseCallback(HWND window, UINT message, LPARAM, LPARAM data) {
    if (message == BFFM_INITIALIZED) {
        readFoldersOnTheWay(reinterpret_cast<const wchar_t*>(data));
        SendMessageW(window, BFFM_SETSELECTIONW, 1, data);
    }
    return 0;
}

}  // namespace murik::platform
