// What an installation left in Windows, read through the wide functions so that every name shows
// as it is, and the plug-in held loaded as a host holds it. Texts in and out are UTF-8.
//   install_inspector values KEY                  every value of HKLM\KEY (64-bit view): NAME=VALUE lines
//   install_inspector set KEY NAME TEXT           writes the REG_SZ value NAME of HKLM\KEY (64-bit view)
//   install_inspector entries DISPLAY_NAME        the Apps & features entries of that name, one line each
//   install_inspector shortcut LINK.lnk           target=, arguments=, folder= of a shortcut
//   install_inspector hold DLL STOP_FILE          loads DLL, prints "loaded", keeps it until STOP_FILE exists
//   install_inspector version FILE                its version resource as GetFileVersionInfoW reads it:
//                                                 version=A.B.C.D (the fixed part), then NAME=VALUE lines of
//                                                 its strings (US English, Unicode)
//   install_inspector vendor-version DLL          the vendor version the plug-in declares to a host, as
//                                                 version=A.B.C (packed 0xAABBCC)
//   install_inspector classes KEY                 every value of HKEY_CLASSES_ROOT\KEY: NAME=VALUE lines
// Exit status 0, or 1 with the reason on standard error.

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/wide_arguments.h"
#include "vst/aeffect.h"

namespace {

// Runs one inspection command per process and prints what it finds as lines of text. The arguments
// go from main to run, which picks a function by the command's name and the argument count.
// Registry values, whether from HKLM or HKEY_CLASSES_ROOT, pass through printValues and valueText,
// so both come out sorted and in one format, and print turns the lines into UTF-8. A command that
// cannot do its work throws Failure, which main turns into a message on standard error and status
// 1.
constexpr const wchar_t* kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Carries the reason as UTF-8 text, ready for main to print; paths and names are therefore passed
// through utf8 before they go into a message.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string utf8(const std::wstring& text) {
    // One UTF-16 unit needs at most three UTF-8 bytes (a surrogate pair takes four for its two
    // units), so one call is enough without measuring first. A single Cyrillic letter reserves
    // three bytes and is cut back to the two written; empty text converts to nothing and stays
    // empty.
    std::string out(text.size() * 3, '\0');
    out.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                            out.data(), static_cast<int>(out.size()), nullptr, nullptr)));
    return out;
}

void print(const std::wstring& line) { std::printf("%s\n", utf8(line).c_str()); }

// Owns an open key under HKEY_LOCAL_MACHINE for the length of a scope. A failed open throws from
// the constructor, so the destructor never meets a key that was not opened.
class Key {
public:
    Key(const std::wstring& path, REGSAM access) {
        // KEY_WOW64_64KEY selects the 64-bit view whatever the bitness of this program; without it
        // a 32-bit build would be redirected to the 32-bit view of Software.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, access | KEY_WOW64_64KEY, &key_) != ERROR_SUCCESS) {
            throw Failure("cannot open HKLM\\" + utf8(path));
        }
    }
    // A copy would close the same handle a second time.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() { RegCloseKey(key_); }
    HKEY handle() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// A value as text: strings as they are, numbers in decimal.
std::wstring valueText(DWORD type, const std::vector<BYTE>& data, DWORD size) {
    // The size is checked as well as the type, so that exactly the four bytes of the number are
    // copied.
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD number = 0;
        std::copy_n(data.data(), sizeof number, reinterpret_cast<BYTE*>(&number));
        return std::to_wstring(number);
    }
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // The size is in bytes and usually counts the terminator: "ab" stored with its null is 6
        // bytes, so 3 characters, of which the loop below drops the last.
        std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0') text.pop_back();
        return text;
    }
    // Other types show their number in place of their data: a REG_BINARY value prints as (type 3).
    return L"(type " + std::to_wstring(type) + L")";
}

// Leaves the key open for its caller to close. The key must have been opened with KEY_QUERY_VALUE.
void printValues(HKEY key) {
    std::vector<std::wstring> lines;
    for (DWORD index = 0;; ++index) {
        wchar_t name[16384];
        // RegEnumValueW overwrites both lengths with what it found, so they are set back to the
        // full buffer sizes on each round. The name buffer holds the longest value name the
        // registry allows, 16383 characters, and its null.
        DWORD nameLength = 16384;
        std::vector<BYTE> data(65536);
        DWORD size = static_cast<DWORD>(data.size());
        DWORD type = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
            break;
        }
        // The key's default value has an empty name, so its line begins with the equals sign.
        lines.push_back(std::wstring(name, nameLength) + L"=" + valueText(type, data, size));
    }
    // The registry promises no order of values; sorting makes the output comparable between runs.
    std::sort(lines.begin(), lines.end());
    for (const std::wstring& line : lines) print(line);
}

void values(const std::wstring& path) {
    const Key key(path, KEY_QUERY_VALUE);
    printValues(key.handle());
}

void set(const std::wstring& path, const std::wstring& name, const std::wstring& text) {
    HKEY key = nullptr;
    // Opens the key if it exists and creates it otherwise, with missing parents, so a caller need
    // not prepare the path.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        throw Failure("cannot create HKLM\\" + utf8(path));
    }
    // REG_SZ data is counted in bytes with its terminating null: "abc" gives (3 + 1) * 2 = 8.
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    const LSTATUS status = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
    // Closed before the status is looked at, so the handle is released on failure too.
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) throw Failure("cannot write " + utf8(name) + " under HKLM\\" + utf8(path));
}

// Prints the name of the matching subkey, not the display name, which the caller already knows.
// Several subkeys with the same display name give several lines; none gives no output and still
// status 0.
void entries(const std::wstring& displayName) {
    const Key uninstall(kUninstallKey, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE);
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        // Key names have at most 255 characters, so 256 leaves room for the null. The length is
        // reset for each subkey because the call replaces it.
        DWORD length = 256;
        if (RegEnumKeyExW(uninstall.handle(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        wchar_t shown[1024] = L"";
        DWORD size = sizeof shown;
        // Subkeys without a DisplayName string are passed over; the comparison is exact, case
        // included.
        if (RegGetValueW(uninstall.handle(), name, L"DisplayName", RRF_RT_REG_SZ, nullptr, shown, &size) == ERROR_SUCCESS &&
            displayName == shown) {
            print(name);
        }
    }
}

void shortcut(const std::wstring& link) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) throw Failure("cannot start COM");
    IShellLinkW* shell = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shell)))) {
        throw Failure("cannot make a shell link object");
    }
    // The shell link object loads its file through its second interface, IPersistFile; the getters
    // below have nothing of the link to report until Load has succeeded.
    IPersistFile* file = nullptr;
    shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (file == nullptr || FAILED(file->Load(link.c_str(), STGM_READ))) throw Failure("cannot read " + utf8(link));
    wchar_t target[MAX_PATH * 4] = L"";
    wchar_t arguments[MAX_PATH * 4] = L"";
    wchar_t folder[MAX_PATH * 4] = L"";
    // SLGP_RAWPATH gives the target as stored, with environment variables left unexpanded.
    shell->GetPath(target, MAX_PATH * 4, nullptr, SLGP_RAWPATH);
    shell->GetArguments(arguments, MAX_PATH * 4);
    shell->GetWorkingDirectory(folder, MAX_PATH * 4);
    print(std::wstring(L"target=") + target);
    print(std::wstring(L"arguments=") + arguments);
    print(std::wstring(L"folder=") + folder);
    file->Release();
    shell->Release();
}

// The string names a version resource of ours holds, read one by one as Explorer's Details page does.
constexpr const wchar_t* kVersionStrings[] = {L"CompanyName",      L"FileDescription", L"FileVersion", L"InternalName",
                                              L"LegalCopyright",   L"OriginalFilename", L"ProductName", L"ProductVersion"};

void version(const std::wstring& file) {
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    if (size == 0) throw Failure(utf8(file) + " has no version resource (error " + std::to_string(GetLastError()) + ")");
    std::vector<BYTE> data(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) throw Failure("GetFileVersionInfoW failed on " + utf8(file));
    // VerQueryValueW returns pointers into data rather than copies, so data must stay alive and
    // unchanged while fixed and value are in use.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || fixed == nullptr) {
        throw Failure(utf8(file) + " has no fixed version information");
    }
    // Each 32-bit half packs two numbers, the higher one in the upper word: 0x00010006 and
    // 0x00020000 print as 1.6.2.0.
    print(L"version=" + std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(fixed->dwFileVersionMS)) +
          L"." + std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." + std::to_wstring(LOWORD(fixed->dwFileVersionLS)));
    for (const wchar_t* name : kVersionStrings) {
        wchar_t* value = nullptr;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        // A string the resource lacks gives no line and is not an error.
        if (VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) && value != nullptr) {
            print(std::wstring(name) + L"=" + value);
        }
    }
}

void classes(const std::wstring& path) {
    HKEY key = nullptr;
    // Key opens under HKEY_LOCAL_MACHINE alone, so this handle is opened and closed by hand.
    // HKEY_CLASSES_ROOT also merges in the current user's classes.
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) {
        throw Failure("no HKEY_CLASSES_ROOT\\" + utf8(path));
    }
    printValues(key);
    RegCloseKey(key);
}

// A host that answers VST 2.4 to the plug-in's question.
VstIntPtr host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) { return opcode == audioMasterVersion ? 2400 : 0; }

void vendorVersion(const std::wstring& dll) {
    HMODULE module = LoadLibraryW(dll.c_str());
    if (module == nullptr) throw Failure("cannot load " + utf8(dll));
    const auto entry = reinterpret_cast<VstPluginMainProc>(reinterpret_cast<void*>(GetProcAddress(module, "VSTPluginMain")));
    // The plug-in may call host back while entry is still running, to ask for the host's VST
    // version. A DLL without the entry point and one that returns null end in the same Failure.
    AEffect* effect = entry != nullptr ? entry(host) : nullptr;
    if (effect == nullptr) throw Failure(utf8(dll) + " gives a host no plug-in");
    // One byte per part, with the shifts done before the masks: 0x010602 prints as 1.6.2.
    const auto packed = effect->dispatcher(effect, effGetVendorVersion, 0, 0, nullptr, 0);
    print(L"version=" + std::to_wstring(packed >> 16) + L"." + std::to_wstring(packed >> 8 & 0xFF) + L"." +
          std::to_wstring(packed & 0xFF));
    // Closed before the library is freed, since the dispatcher's code lives in that DLL.
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
    FreeLibrary(module);
}

void hold(const std::wstring& dll, const std::wstring& stopFile) {
    HMODULE module = LoadLibraryW(dll.c_str());
    if (module == nullptr) throw Failure("cannot load " + utf8(dll) + " (error " + std::to_string(GetLastError()) + ")");
    print(L"loaded");
    // Output to a pipe or file is buffered; without the flush, a caller waiting for "loaded" would
    // not see it until the hold was over.
    std::fflush(stdout);
    // Looks every 50 ms, at most 2400 times, so the hold ends after about two minutes even if the
    // stop file never appears, and with the same success status.
    for (int i = 0; i < 2400 && GetFileAttributesW(stopFile.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
    FreeLibrary(module);
}

void run(const std::vector<std::wstring>& a) {
    // a[0] is the program itself, so a command with one operand has size 3. The size is tested
    // before an operand is read, and a known command with the wrong number of operands falls
    // through to the usage message.
    const std::wstring command = a.size() > 1 ? a[1] : L"";
    if (command == L"values" && a.size() == 3) return values(a[2]);
    if (command == L"set" && a.size() == 5) return set(a[2], a[3], a[4]);
    if (command == L"entries" && a.size() == 3) return entries(a[2]);
    if (command == L"shortcut" && a.size() == 3) return shortcut(a[2]);
    if (command == L"hold" && a.size() == 4) return hold(a[2], a[3]);
    if (command == L"version" && a.size() == 3) return version(a[2]);
    if (command == L"classes" && a.size() == 3) return classes(a[2]);
    if (command == L"vendor-version" && a.size() == 3) return vendorVersion(a[2]);
    throw Failure("usage: install_inspector values KEY | set KEY NAME TEXT | entries DISPLAY_NAME | shortcut LINK | "
                  "hold DLL STOP_FILE | version FILE | vendor-version DLL | classes KEY");
}

}  // namespace

int main() {
    const std::vector<std::wstring> arguments = murik::test::wideArguments();
    try {
        run(arguments);
    } catch (const Failure& failure) {
        // Goes to standard error, so that a caller reading the NAME=VALUE lines from standard
        // output does not take the reason for one of them.
        std::fprintf(stderr, "install_inspector: %s\n", failure.what());
        return 1;
    }
    return 0;
}
