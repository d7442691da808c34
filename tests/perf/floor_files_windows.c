/*
 * Carries out the floor's file and thread calls through the Win32 API. Each UTF-8 path is turned
 * by wide_path into an allocated wide string, which the calling function frees once the system
 * call is made. Failures pass through failed(), which words the thread's last error for
 * floor_error(). Handles travel as intptr_t from floor_open through floor_read to floor_close, and
 * floor_run_threads waits for every thread it started before it frees their records.
 */
#include "floor_files.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

const char floor_separator = '\\';

/* Kept per thread, as the last error itself is: a worker's text is visible to that worker alone. */
static _Thread_local char error_text[512];

static int failed(const char *what, const char *path) {
    /* Read before anything else, since the calls below may overwrite it. */
    DWORD code = GetLastError();
    char words[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0, words, sizeof words,
                   NULL);
    /* System messages end in a line break; cutting at the first one keeps the report on one line.
       When no message is found, words stays empty and the number still tells the error. */
    words[strcspn(words, "\r\n")] = '\0';
    snprintf(error_text, sizeof error_text, "%s %s: %s (error %lu)", what, path, words, (unsigned long)code);
    return -1;
}

const char *floor_error(void) { return error_text; }

/* Every file is reached as the product reaches it: wide, in the \\?\ form. */
static wchar_t *wide_path(const char *path, const wchar_t *suffix) {
    /* The length includes the terminating zero, because -1 is passed as the size. For C:\a it is
       5, and with the suffix \* the buffer is 4 + 5 + 2 = 11 units: prefix 4, path 4, suffix 2,
       zero 1. */
    int length = MultiByteToWideChar(CP_UTF8, 0, path, -1, NULL, 0);
    if (length <= 0) return NULL;
    size_t extra = wcslen(suffix);
    wchar_t *wide = malloc((4 + (size_t)length + extra) * sizeof *wide);
    if (!wide) return NULL;
    /* This prefix lifts the MAX_PATH limit and turns off path normalisation, so path must be
       absolute and spelled with backslashes. */
    wcscpy(wide, L"\\\\?\\");
    MultiByteToWideChar(CP_UTF8, 0, path, -1, wide + 4, length);
    wcscat(wide, suffix);
    return wide;
}

/* The caller frees the result, which is NULL when the conversion or the allocation fails. */
static char *narrow(const wchar_t *text) {
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    char *bytes = length > 0 ? malloc((size_t)length) : NULL;
    if (bytes) WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, length, NULL, NULL);
    return bytes;
}

int floor_list(const char *folder, floor_entry_fn on_entry, void *context) {
    wchar_t *pattern = wide_path(folder, L"\\*");
    if (!pattern) return failed("cannot spell", folder);
    WIN32_FIND_DATAW found;
    /* FindExInfoBasic leaves out the short 8.3 names, and the large fetch asks for entries in
       bigger batches. */
    HANDLE search = FindFirstFileExW(pattern, FindExInfoBasic, &found, FindExSearchNameMatch, NULL,
                                     FIND_FIRST_EX_LARGE_FETCH);
    free(pattern);
    if (search == INVALID_HANDLE_VALUE) return failed("cannot list", folder);
    /* The search call has already filled found with the first entry, hence the test at the end. A
       continue jumps to that test, so it still moves on to the next entry. */
    do {
        if (wcscmp(found.cFileName, L".") == 0 || wcscmp(found.cFileName, L"..") == 0) continue;
        char *name = narrow(found.cFileName);
        if (!name) continue;
        DWORD attributes = found.dwFileAttributes;
        /* Links and junctions carry the reparse attribute and are passed as no folder, so a walk
           down the tree does not follow them. The name is freed right after the call, so on_entry
           must copy it. */
        on_entry(context, name,
                 (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT));
        free(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return 0;
}

int floor_make_folder(const char *folder) {
    wchar_t *wide = wide_path(folder, L"");
    if (!wide) return failed("cannot spell", folder);
    BOOL made = CreateDirectoryW(wide, NULL);
    free(wide);
    if (made || GetLastError() == ERROR_ALREADY_EXISTS) return 0;
    return failed("cannot make", folder);
}

intptr_t floor_open(const char *path) {
    wchar_t *wide = wide_path(path, L"");
    if (!wide) {
        failed("cannot spell", path);
        return FLOOR_NO_FILE;
    }
    /* Sharing everything lets other programs read, write, rename or delete the file while it is
       open here. */
    HANDLE file = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    free(wide);
    if (file == INVALID_HANDLE_VALUE) failed("cannot open", path);
    return file == INVALID_HANDLE_VALUE ? FLOOR_NO_FILE : (intptr_t)file;
}

long long floor_read(intptr_t file, const char *path, void *into, size_t size) {
    DWORD got = 0;
    /* At the end of a file ReadFile succeeds with 0 bytes, which gives the 0 that tells the caller
       to stop. */
    if (!ReadFile((HANDLE)file, into, (DWORD)size, &got, NULL)) {
        failed("cannot read", path);
        return -1;
    }
    return got;
}

void floor_close(intptr_t file) { CloseHandle((HANDLE)file); }

int floor_write_replace(const char *temporary, const char *final, const void *bytes, size_t size) {
    wchar_t *wide_temporary = wide_path(temporary, L"");
    wchar_t *wide_final = wide_path(final, L"");
    int result = -1;
    if (!wide_temporary || !wide_final) {
        result = failed("cannot spell", final);
    } else {
        /* CREATE_NEW fails when the name exists, and share mode 0 keeps others from opening the
           file until it is closed. */
        HANDLE file = CreateFileW(wide_temporary, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
        if (file == INVALID_HANDLE_VALUE) {
            result = failed("cannot create", temporary);
        } else {
            DWORD wrote = 0;
            BOOL written = WriteFile(file, bytes, (DWORD)size, &wrote, NULL) && wrote == size;
            /* Closed before the move or the delete: the handle shares nothing, so either would be
               refused while it is open. */
            if (!CloseHandle(file)) written = FALSE;
            if (!written) {
                /* The error is worded before DeleteFileW, which could replace it. */
                result = failed("cannot write", temporary);
                DeleteFileW(wide_temporary);
            } else if (!MoveFileExW(wide_temporary, wide_final, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                result = failed("cannot rename into", final);
            } else {
                result = 0;
            }
        }
    }
    /* Either pointer may be NULL here, which free accepts. */
    free(wide_temporary);
    free(wide_final);
    return result;
}

unsigned long floor_process_id(void) { return (unsigned long)GetCurrentProcessId(); }

struct thread_start {
    floor_thread_fn work;
    void *context;
    int index;
};

static DWORD WINAPI thread_main(LPVOID argument) {
    struct thread_start *start = argument;
    start->work(start->context, start->index);
    return 0;
}

int floor_run_threads(int count, floor_thread_fn work, void *context) {
    HANDLE *threads = calloc((size_t)count, sizeof *threads);
    struct thread_start *starts = calloc((size_t)count, sizeof *starts);
    int started = 0;
    if (threads && starts) {
        for (; started < count; ++started) {
            starts[started] = (struct thread_start){work, context, started};
            threads[started] = CreateThread(NULL, 0, thread_main, &starts[started], 0, NULL);
            /* started is not raised for the thread that failed, so it counts exactly the handles
               to wait for. */
            if (!threads[started]) break;
        }
    }
    for (int i = 0; i < started; ++i) {
        /* Waiting for one handle at a time sets no limit on count; WaitForMultipleObjects takes at
           most 64. */
        WaitForSingleObject(threads[i], INFINITE);
        CloseHandle(threads[i]);
    }
    free(threads);
    free(starts);
    return started == count ? 0 : failed("cannot start", "a thread");
}
