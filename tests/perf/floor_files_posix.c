/*
 * Carries out the floor's file and thread calls on POSIX, each with a handful of system calls on
 * paths and buffers the caller owns. A call that fails passes through failed(), which turns errno
 * into the text floor_error() returns, so errno must still hold the failing call's code by then.
 * Descriptors travel as intptr_t from floor_open through floor_read to floor_close. The feature
 * macro has to come before the first system header to take effect.
 */
#define _GNU_SOURCE
#include "floor_files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

const char floor_separator = '/';

/* One buffer per thread, so workers that fail together do not mix their texts; the text must be
   read on the thread whose call failed. */
static _Thread_local char error_text[512];

static int failed(const char *what, const char *path) {
    snprintf(error_text, sizeof error_text, "%s %s: %s", what, path, strerror(errno));
    return -1;
}

const char *floor_error(void) { return error_text; }

/* A known d_type spares a stat call. File systems that report DT_UNKNOWN need one, made without
   following links; an entry whose stat fails counts as no folder. */
static int is_real_folder(int folder_fd, const struct dirent *entry) {
    if (entry->d_type != DT_UNKNOWN) return entry->d_type == DT_DIR;
    struct stat status;
    return fstatat(folder_fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

int floor_list(const char *folder, floor_entry_fn on_entry, void *context) {
    DIR *listing = opendir(folder);
    if (!listing) return failed("cannot list", folder);
    struct dirent *entry;
    while ((entry = readdir(listing)) != NULL) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
        /* The name lies in readdir's storage, which the next readdir may reuse, so on_entry must
           copy what it keeps. */
        on_entry(context, entry->d_name, is_real_folder(dirfd(listing), entry));
    }
    closedir(listing);
    return 0;
}

int floor_make_folder(const char *folder) {
    if (mkdir(folder, 0777) == 0 || errno == EEXIST) return 0;
    return failed("cannot make", folder);
}

intptr_t floor_open(const char *path) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) failed("cannot open", path);
    return fd < 0 ? FLOOR_NO_FILE : fd;
}

long long floor_read(intptr_t file, const char *path, void *into, size_t size) {
    ssize_t got = read((int)file, into, size);
    if (got < 0) failed("cannot read", path);
    return got;
}

void floor_close(intptr_t file) { close((int)file); }

int floor_write_replace(const char *temporary, const char *final, const void *bytes, size_t size) {
    int fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return failed("cannot create", temporary);
    ssize_t wrote = write(fd, bytes, size);
    /* Saved at once, because close can change errno. */
    int code = errno;
    if (close(fd) != 0 && wrote >= 0) {
        wrote = -1;
        code = errno;
    }
    if (wrote != (ssize_t)size) {
        unlink(temporary);
        /* Set after unlink, which can change errno too. A short write, say 4096 of 4152 bytes,
           sets no errno, so it is reported as a full disk. */
        errno = wrote < 0 ? code : ENOSPC;
        return failed("cannot write", temporary);
    }
    if (rename(temporary, final) != 0) return failed("cannot rename into", final);
    return 0;
}

unsigned long floor_process_id(void) { return (unsigned long)getpid(); }

struct thread_start {
    floor_thread_fn work;
    void *context;
    int index;
};

static void *thread_main(void *argument) {
    struct thread_start *start = argument;
    start->work(start->context, start->index);
    return NULL;
}

int floor_run_threads(int count, floor_thread_fn work, void *context) {
    pthread_t *threads = calloc((size_t)count, sizeof *threads);
    struct thread_start *starts = calloc((size_t)count, sizeof *starts);
    if (!threads || !starts) {
        free(threads);
        free(starts);
        errno = ENOMEM;
        return failed("cannot start", "threads");
    }
    int started = 0;
    for (; started < count; ++started) {
        /* Each thread gets a record of its own, which stays in place until the thread is joined. */
        starts[started] = (struct thread_start){work, context, started};
        int code = pthread_create(&threads[started], NULL, thread_main, &starts[started]);
        if (code != 0) {
            /* pthread_create returns its error code and leaves errno alone, while failed() reads
               errno. */
            errno = code;
            break;
        }
    }
    /* Threads already started are joined even when a later one failed, since they still use starts
       and context. */
    for (int i = 0; i < started; ++i) pthread_join(threads[i], NULL);
    free(threads);
    free(starts);
    return started == count ? 0 : failed("cannot start", "a thread");
}
