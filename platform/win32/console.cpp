#include <windows.h>

#include <iostream>
#include <streambuf>
#include <string>

#include "platform/console.h"
#include "platform/utf16_text.h"

namespace murik::platform {
namespace {

// GetConsoleMode fails for files and pipes, which is what tells them from a console.
bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// Hands UTF-8 to the console as UTF-16, a line at a time, keeping a character cut off at the
// end of a write until its last bytes arrive.
class WideConsoleBuffer final : public std::streambuf {
public:
    explicit WideConsoleBuffer(HANDLE console) : console_(console) {}
    ~WideConsoleBuffer() override { sync(); }

protected:
    // The buffer sets up no put area, so single characters arrive here and take the same path as
    // longer writes.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        xsputn(&byte, 1);
        return c;
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        // A newline anywhere sends all whole characters gathered so far, including those after it;
        // text without one waits for a flush.
        if (pending_.find('\n') != std::string::npos) sync();
        return count;
    }

    int sync() override {
        // If a write ends in E2 82, those two bytes stay in pending_ and AC completes them in the
        // next one.
        const std::size_t whole = wholeCharactersLength(pending_);
        const std::u16string wide = utf16FromUtf8(std::string_view(pending_).substr(0, whole));
        pending_.erase(0, whole);
        for (std::size_t done = 0; done < wide.size();) {
            DWORD written = 0;
            // The console may take only part of the text, so the loop goes on from what was
            // written; zero progress counts as failure, or it would never end.
            if (!WriteConsoleW(console_, wide.data() + done, static_cast<DWORD>(wide.size() - done), &written,
                               nullptr) || written == 0)
                return -1;
            done += written;
        }
        return 0;
    }

private:
    HANDLE console_;
    std::string pending_;
};

struct Redirection {
    Redirection(std::ostream& stream, HANDLE console) : stream_(stream), buffer_(console) {
        // Sends text written earlier to the old buffer before the new one takes over.
        stream_.flush();
        previous_ = stream_.rdbuf(&buffer_);
    }
    ~Redirection() {
        // This flush still goes through buffer_, which is destroyed only after this body, when the
        // stream no longer points to it.
        stream_.flush();
        stream_.rdbuf(previous_);
    }
    Redirection(const Redirection&) = delete;
    Redirection& operator=(const Redirection&) = delete;

private:
    std::ostream& stream_;
    WideConsoleBuffer buffer_;
    std::streambuf* previous_ = nullptr;
};

}  // namespace

// A null pointer means that the stream was not a console and was left alone.
struct ConsoleText::State {
    std::unique_ptr<Redirection> out;
    std::unique_ptr<Redirection> err;
};

bool standardErrorIsConsole() { return isConsole(GetStdHandle(STD_ERROR_HANDLE)); }

ConsoleFacts consoleFacts() {
    DWORD processes[4] = {};
    // with too small a list the count is still the number of processes
    const DWORD count = GetConsoleProcessList(processes, 4);
    const bool streams = isConsole(GetStdHandle(STD_INPUT_HANDLE)) && isConsole(GetStdHandle(STD_OUTPUT_HANDLE));
    return {count, streams};
}

// Windows ends no process for writing to a closed pipe: the write fails.
void keepRunningWhenWritesFail() {}

void waitForKey() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // Drops keys pressed earlier, so that only a new one ends the wait.
    FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record{};
        DWORD read = 0;
        if (!ReadConsoleInputW(input, &record, 1, &read)) return;
        // Key releases, mouse and focus events are read and passed over; a failed read ends the
        // wait above.
        if (read == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
    }
}

ConsoleText::ConsoleText() : state_(std::make_unique<State>()) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (isConsole(out)) state_->out = std::make_unique<Redirection>(std::cout, out);
    if (isConsole(err)) state_->err = std::make_unique<Redirection>(std::cerr, err);
}

// Defined here because unique_ptr can delete State only where the type is complete.
ConsoleText::~ConsoleText() = default;

}  // namespace murik::platform
