// A console program that keeps rewriting its whole screen while console_launcher reads it: for
// two seconds, screen after screen, each written in one request, every row but the last naming
// the same generation and the last one murik-convert.exe's prompt; then, as murik-convert.exe
// does, it waits for a key. A launcher that reads a screen in pieces, and so sees rows that
// were written at different moments, shows rows of two generations (or empty rows beside
// written ones), where the whole screen it read shows one.
//   console_scribbler

#include <windows.h>

#include <chrono>
#include <string>

namespace {

constexpr auto kScribbling = std::chrono::seconds(2);
constexpr std::wstring_view kPrompt = L"Press a key to close this window";

// One whole screen: row r of generation g reads "generation g row r".
std::wstring generation(long number, std::size_t columns, std::size_t rows) {
    std::wstring cells(columns * rows, L' ');
    for (std::size_t row = 0; row + 1 < rows; ++row) {
        const std::wstring text = L"generation " + std::to_wstring(number) + L" row " + std::to_wstring(row);
        cells.replace(row * columns, text.size(), text);
    }
    cells.replace((rows - 1) * columns, kPrompt.size(), kPrompt);
    return cells;
}

void waitForKey(HANDLE input) {
    for (;;) {
        INPUT_RECORD record{};
        DWORD read = 0;
        if (!ReadConsoleInputW(input, &record, 1, &read)) return;
        if (read == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
    }
}

}  // namespace

int main() {
    const HANDLE screen = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen, &info)) return 1;
    const auto columns = static_cast<std::size_t>(info.dwSize.X);
    const auto rows = static_cast<std::size_t>(info.dwSize.Y);
    const auto until = std::chrono::steady_clock::now() + kScribbling;
    for (long number = 1; std::chrono::steady_clock::now() < until; ++number) {
        const std::wstring cells = generation(number, columns, rows);
        DWORD written = 0;
        if (!WriteConsoleOutputCharacterW(screen, cells.data(), static_cast<DWORD>(cells.size()), COORD{0, 0}, &written))
            return 1;
    }
    // keys pressed while it wrote count: the launcher presses one as soon as it sees the prompt
    waitForKey(GetStdHandle(STD_INPUT_HANDLE));
    return 0;
}
