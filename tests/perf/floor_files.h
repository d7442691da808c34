/* The few file and thread calls of the I/O floor, one body per system (floor_files_posix.c,
 * floor_files_windows.c). Paths are UTF-8 text joined with floor_separator. Each call that can
 * fail returns 0 on success and -1 on failure, with floor_error() saying why. */
#ifndef MURIK_FLOOR_FILES_H
#define MURIK_FLOOR_FILES_H

#include <stddef.h>
#include <stdint.h>

extern const char floor_separator;

/* Calls on_entry once for every entry of folder but "." and "..", with is_folder set for a real
 * folder (a link is never a folder here); returns -1 when the folder cannot be listed. */
typedef void (*floor_entry_fn)(void *context, const char *name, int is_folder);
int floor_list(const char *folder, floor_entry_fn on_entry, void *context);

/* Makes folder; one that exists already is fine. */
int floor_make_folder(const char *folder);

/* A file opened to read: a descriptor or a handle, FLOOR_NO_FILE when it could not be opened. */
#define FLOOR_NO_FILE ((intptr_t)-1)
intptr_t floor_open(const char *path);
/* Reads up to size bytes of path, opened as file: how many (0 at the end), or -1. */
long long floor_read(intptr_t file, const char *path, void *into, size_t size);
void floor_close(intptr_t file);

/* Writes bytes to temporary (created exclusively) and renames it over final, as a preset is
 * replaced. */
int floor_write_replace(const char *temporary, const char *final, const void *bytes, size_t size);

unsigned long floor_process_id(void);

/* Runs work(context, index) on count threads, index 0 to count - 1, and waits for them all. */
typedef void (*floor_thread_fn)(void *context, int index);
int floor_run_threads(int count, floor_thread_fn work, void *context);

/* What the last failing call of this thread met, in words. */
const char *floor_error(void);

#endif
