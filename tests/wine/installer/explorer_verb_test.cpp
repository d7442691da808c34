// Explorer's "Convert with Murik RE Converter" started as Explorer starts a DropTarget verb: the
// verb's class read from HKEY_CLASSES_ROOT, made in-process, and the whole selection dropped on it
// at once as the shell's own data object of the selected items.
//   explorer_verb_test files FOLDER COUNT    every .repatch in FOLDER selected (COUNT of them)
//   explorer_verb_test folder FOLDER COUNT   FOLDER itself selected, COUNT patches inside
// Then exactly one murik-convert.exe runs, in a console of its own, converts all COUNT patches
// (their presets beside them, as for a drop) and waits for a key, as after a drop.
// Exit status 0 when all is so, else 1 with the reasons printed. Texts are UTF-8.

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/desktop.h"
#include "tests/support/wide_arguments.h"

namespace {

using namespace std::chrono_literals;

constexpr const wchar_t* kVerbOnPatches = L"SystemFileAssociations\\.repatch\\shell\\MurikREConverter.Convert";
constexpr const wchar_t* kVerbOnFolders = L"Directory\\shell\\MurikREConverter.Convert";
constexpr auto kPatience = 60s;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string utf8(const std::wstring& text) { return murik::winehost::utf8Of(text.c_str()); }

int failures = 0;
void check(bool ok, const std::string& what) {
    if (!ok) {
        std::printf("FAIL: %s\n", what.c_str());
        ++failures;
    }
}

// The class that Explorer makes for the verb, from its DropTarget key.
CLSID verbClass(const std::wstring& verbKey) {
    wchar_t text[64] = L"";
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CLASSES_ROOT, (verbKey + L"\\DropTarget").c_str(), L"CLSID", RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS) {
        throw Failure("HKEY_CLASSES_ROOT\\" + utf8(verbKey) + " has no DropTarget CLSID");
    }
    CLSID id{};
    if (FAILED(CLSIDFromString(text, &id))) throw Failure("the verb's CLSID " + utf8(text) + " is not a CLSID");
    return id;
}

// The shell folder of a folder, and the child item of each name in it.
struct Selection {
    IShellFolder* parent = nullptr;
    std::vector<PITEMID_CHILD> items;
    ~Selection() {
        for (PITEMID_CHILD item : items) CoTaskMemFree(item);
        if (parent != nullptr) parent->Release();
    }
};

void select(Selection& selection, const std::wstring& folder, const std::vector<std::wstring>& names) {
    PIDLIST_ABSOLUTE where = nullptr;
    if (FAILED(SHParseDisplayName(folder.c_str(), nullptr, &where, 0, nullptr))) throw Failure("the shell does not know " + utf8(folder));
    const HRESULT bound = SHBindToObject(nullptr, where, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&selection.parent));
    CoTaskMemFree(where);
    if (FAILED(bound)) throw Failure("cannot open " + utf8(folder) + " as a shell folder");
    for (const std::wstring& name : names) {
        PIDLIST_RELATIVE item = nullptr;
        std::wstring display = name;
        if (FAILED(selection.parent->ParseDisplayName(nullptr, nullptr, display.data(), nullptr, &item, nullptr))) {
            throw Failure("the shell does not know " + utf8(name) + " in " + utf8(folder));
        }
        selection.items.push_back(static_cast<PITEMID_CHILD>(item));
    }
}

// What Explorer hands the verb: the data object of the selected items, from their folder.
IDataObject* selectionData(const Selection& selection) {
    IDataObject* data = nullptr;
    if (FAILED(selection.parent->GetUIObjectOf(nullptr, static_cast<UINT>(selection.items.size()),
                                               const_cast<PCUITEMID_CHILD_ARRAY>(selection.items.data()), IID_IDataObject,
                                               nullptr, reinterpret_cast<void**>(&data)))) {
        throw Failure("the shell gives no data object for the selection");
    }
    return data;
}

void invokeVerb(const CLSID& verb, IDataObject* data) {
    IDropTarget* target = nullptr;
    if (FAILED(CoCreateInstance(verb, nullptr, CLSCTX_INPROC_SERVER, IID_IDropTarget, reinterpret_cast<void**>(&target)))) {
        throw Failure("the verb's class cannot be made in-process (is murik-explorer.dll registered?)");
    }
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
    const POINTL at{100, 100};
    check(SUCCEEDED(target->DragEnter(data, MK_LBUTTON, at, &effect)) && effect == DROPEFFECT_COPY,
          "the verb does not take the selection as a copy");
    effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
    check(SUCCEEDED(target->Drop(data, MK_LBUTTON, at, &effect)) && effect == DROPEFFECT_COPY, "the verb refused the drop");
    target->Release();
}

std::set<DWORD> programsRunning() {
    std::set<DWORD> found;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, L"murik-convert.exe") == 0) found.insert(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return found;
}

std::size_t presetsIn(const std::filesystem::path& folder) {
    std::error_code error;
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) count += entry.path().extension() == L".fxp";
    return count;
}

template <typename Condition>
bool waitFor(Condition condition) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// The one program the verb started: in a console of its own (only it and this test, once attached),
// with every preset written, still running (waiting for a key, as after a drop); it is ended here.
void oneRun(const std::set<DWORD>& before, const std::filesystem::path& presets, std::size_t count) {
    std::set<DWORD> started;
    const auto newOnes = [&] {
        started.clear();
        for (DWORD id : programsRunning()) {
            if (before.count(id) == 0) started.insert(id);
        }
        return started;
    };
    if (!waitFor([&] { return !newOnes().empty(); })) throw Failure("the verb started no murik-convert.exe");
    const bool converted = waitFor([&] { return presetsIn(presets) >= count; });
    check(newOnes().size() == 1, "the verb started " + std::to_string(started.size()) + " programs, not one");
    check(converted, utf8(presets.wstring()) + " holds " + std::to_string(presetsIn(presets)) + " presets, expected " +
                         std::to_string(count));
    if (started.empty()) return;
    const DWORD id = *started.begin();
    const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
    FreeConsole();
    check(AttachConsole(id) != FALSE, "the program has no console of its own to attach to");
    DWORD members[8] = {};
    const DWORD sharing = GetConsoleProcessList(members, 8);
    check(sharing == 2, "the program's console is shared by " + std::to_string(sharing) + " processes (the program and this test expected)");
    FreeConsole();
    check(WaitForSingleObject(process, 1000) == WAIT_TIMEOUT, "the program ended by itself, without waiting for a key");
    TerminateProcess(process, 0);
    CloseHandle(process);
}

std::vector<std::wstring> patchesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == L".repatch") names.push_back(entry.path().filename().wstring());
    }
    return names;
}

void run(const std::wstring& mode, const std::wstring& folder, std::size_t count) {
    const std::filesystem::path where(folder);
    Selection selection;
    std::filesystem::path presets;
    CLSID verb{};
    if (mode == L"files") {
        const std::vector<std::wstring> names = patchesIn(folder);
        check(names.size() == count, std::to_string(names.size()) + " patches selected, expected " + std::to_string(count));
        select(selection, folder, names);
        verb = verbClass(kVerbOnPatches);
        presets = where / L"Murik presets";
    } else {
        select(selection, where.parent_path().wstring(), {where.filename().wstring()});
        verb = verbClass(kVerbOnFolders);
        presets = where.wstring() + L" (Murik presets)";
    }
    IDataObject* data = selectionData(selection);
    const std::set<DWORD> before = programsRunning();
    invokeVerb(verb, data);
    data->Release();
    oneRun(before, presets, count);
    if (failures == 0) std::printf("one program, one console, %zu presets\n", count);
}

}  // namespace

int main() {
    const std::vector<std::wstring> arguments = murik::test::wideArguments();
    if (arguments.size() != 4 || (arguments[1] != L"files" && arguments[1] != L"folder")) {
        std::printf("usage: explorer_verb_test files|folder FOLDER COUNT\n");
        return 2;
    }
    if (FAILED(OleInitialize(nullptr))) return 1;
    try {
        run(arguments[1], arguments[2], std::stoul(arguments[3]));
    } catch (const Failure& failure) {
        std::printf("FAIL: %s\n", failure.what());
        ++failures;
    }
    OleUninitialize();
    return failures == 0 ? 0 : 1;
}
