/* The I/O floor of a library run: what converting a tree of patches costs in file calls alone.
 * It lists the tree, reads each patch whole, writes a preset's 4,152 bytes to a temporary created
 * exclusively and renames it into place, mirroring the tree under OUT as murik-convert
 * --recursive --out OUT does. Nothing is parsed, sorted or checked: a converter can only come
 * near this, never below it.
 *
 *   io_floor [--threads K] [--part I/K] SOURCE OUT
 *
 * --threads K runs K threads that take the patches in chunks of one folder each (at most 64
 * patches, a folder's chunks alike in size); --part I/K (I from 0) does only every K-th chunk,
 * so that K processes started together share a library.
 * It prints "N patches" and ends with 0, or says what failed and ends with 1. */
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "floor_files.h"

#define PRESET_BYTES 4152
#define CHUNK_PATCHES 64

struct folder {
    char *source;
    char *out;
};

struct patch {
    size_t folder;
    char *stem; /* the file name without ".repatch" */
};

struct chunk {
    size_t first;
    size_t count;
};

/* A growable array of one element type. */
struct list {
    void *items;
    size_t count;
    size_t capacity;
};

struct run {
    struct list folders;
    struct list patches;
    struct list chunks;
    int part;
    int parts;
    unsigned long process_id; /* asked once: a temporary's name costs no system call */
    atomic_size_t next_chunk;
    atomic_size_t done;
    atomic_int failed;
};

static const unsigned char preset_bytes[PRESET_BYTES];

static void *must_allocate(void *pointer) {
    if (!pointer) {
        fputs("io_floor: out of memory\n", stderr);
        exit(1);
    }
    return pointer;
}

static void *append(struct list *list, size_t item_size) {
    if (list->count == list->capacity) {
        list->capacity = list->capacity ? list->capacity * 2 : 64;
        list->items = must_allocate(realloc(list->items, list->capacity * item_size));
    }
    return (char *)list->items + item_size * list->count++;
}

static char *joined(const char *folder, const char *name, const char *suffix) {
    size_t length = strlen(folder) + 1 + strlen(name) + strlen(suffix) + 1;
    char *path = must_allocate(malloc(length));
    snprintf(path, length, "%s%c%s%s", folder, floor_separator, name, suffix);
    return path;
}

static char *copied(const char *text, size_t length) {
    char *copy = must_allocate(malloc(length + 1));
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

/* The length of name without ".repatch" (any case), or 0 when it is no patch's name. */
static size_t patch_stem_length(const char *name) {
    static const char extension[] = ".repatch";
    size_t length = strlen(name), extension_length = sizeof extension - 1;
    if (length <= extension_length) return 0;
    for (size_t i = 0; i < extension_length; ++i) {
        char c = name[length - extension_length + i];
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        if (c != extension[i]) return 0;
    }
    return length - extension_length;
}

struct entries {
    struct list subfolders; /* char * */
    struct list stems;      /* char * */
};

static void keep_entry(void *context, const char *name, int is_folder) {
    struct entries *entries = context;
    size_t stem = patch_stem_length(name);
    if (is_folder)
        *(char **)append(&entries->subfolders, sizeof(char *)) = copied(name, strlen(name));
    else if (stem)
        *(char **)append(&entries->stems, sizeof(char *)) = copied(name, stem);
}

/* Lists one folder, its patches as chunks of their own, then each subfolder below it; the run
 * owns source and out from here on. */
static int list_tree(struct run *run, char *source, char *out) {
    struct entries entries = {0};
    if (floor_make_folder(out) != 0 || floor_list(source, keep_entry, &entries) != 0) {
        free(source);
        free(out);
        return -1;
    }
    size_t folder = run->folders.count;
    *(struct folder *)append(&run->folders, sizeof(struct folder)) = (struct folder){source, out};
    char **stems = entries.stems.items;
    /* chunks of one folder alike in size, so that every K-th chunk is a K-th of the patches:
     * 80 patches as 64 and 16 gave --part 0/8 four times the patches of --part 1/8 */
    size_t count = entries.stems.count, chunks = (count + CHUNK_PATCHES - 1) / CHUNK_PATCHES;
    for (size_t i = 0; i < count; ++i) {
        if (i * chunks % count < chunks)
            *(struct chunk *)append(&run->chunks, sizeof(struct chunk)) = (struct chunk){run->patches.count, 0};
        ((struct chunk *)run->chunks.items)[run->chunks.count - 1].count++;
        *(struct patch *)append(&run->patches, sizeof(struct patch)) = (struct patch){folder, stems[i]};
    }
    free(entries.stems.items);
    char **subfolders = entries.subfolders.items;
    int result = 0;
    for (size_t i = 0; i < entries.subfolders.count; ++i) {
        if (result == 0)
            result = list_tree(run, joined(source, subfolders[i], ""), joined(out, subfolders[i], ""));
        free(subfolders[i]);
    }
    free(entries.subfolders.items);
    return result;
}

/* Reads the whole file into *buffer, grown as needed (*capacity its size); *size the bytes read. */
static int read_whole(const char *path, char **buffer, size_t *capacity, size_t *size) {
    intptr_t file = floor_open(path);
    if (file == FLOOR_NO_FILE) return -1;
    *size = 0;
    for (;;) {
        if (*size == *capacity) {
            *capacity = *capacity ? *capacity * 2 : 65536;
            *buffer = must_allocate(realloc(*buffer, *capacity));
        }
        long long got = floor_read(file, path, *buffer + *size, *capacity - *size);
        if (got <= 0) {
            floor_close(file);
            return got < 0 ? -1 : 0;
        }
        *size += (size_t)got;
    }
}

static int convert_patch(const struct run *run, const struct patch *patch, int thread, unsigned long *serial,
                         char **buffer, size_t *capacity) {
    const struct folder *folder = &((const struct folder *)run->folders.items)[patch->folder];
    char *source = joined(folder->source, patch->stem, ".repatch");
    char *final = joined(folder->out, patch->stem, ".fxp");
    char temporary_name[64];
    snprintf(temporary_name, sizeof temporary_name, "~floor-%lu-%d-%lu", run->process_id, thread, ++*serial);
    char *temporary = joined(folder->out, temporary_name, ".tmp");
    size_t size = 0;
    int result = read_whole(source, buffer, capacity, &size);
    if (result == 0) result = floor_write_replace(temporary, final, preset_bytes, sizeof preset_bytes);
    if (result != 0) fprintf(stderr, "io_floor: %s\n", floor_error());
    free(source);
    free(final);
    free(temporary);
    return result;
}

/* Takes this part's chunks one at a time until none is left or another thread failed. */
static void convert_chunks(void *context, int thread) {
    struct run *run = context;
    const struct chunk *chunks = run->chunks.items;
    const struct patch *patches = run->patches.items;
    char *buffer = NULL;
    size_t capacity = 0;
    unsigned long serial = 0;
    for (;;) {
        size_t index = atomic_fetch_add(&run->next_chunk, 1) * (size_t)run->parts + (size_t)run->part;
        if (index >= run->chunks.count || atomic_load(&run->failed)) break;
        for (size_t i = 0; i < chunks[index].count; ++i) {
            if (convert_patch(run, &patches[chunks[index].first + i], thread, &serial, &buffer, &capacity) != 0) {
                atomic_store(&run->failed, 1);
                break;
            }
            atomic_fetch_add(&run->done, 1);
        }
    }
    free(buffer);
}

static void free_run(struct run *run) {
    struct folder *folders = run->folders.items;
    for (size_t i = 0; i < run->folders.count; ++i) {
        free(folders[i].source);
        free(folders[i].out);
    }
    struct patch *patches = run->patches.items;
    for (size_t i = 0; i < run->patches.count; ++i) free(patches[i].stem);
    free(run->folders.items);
    free(run->patches.items);
    free(run->chunks.items);
}

static int usage(void) {
    fputs("usage: io_floor [--threads K] [--part I/K] SOURCE OUT\n", stderr);
    return 2;
}

int main(int argc, char **argv) {
    int threads = 1, part = 0, parts = 1, first = 1;
    for (; first + 1 < argc && strncmp(argv[first], "--", 2) == 0; first += 2) {
        if (strcmp(argv[first], "--threads") == 0)
            threads = atoi(argv[first + 1]);
        else if (strcmp(argv[first], "--part") != 0 || sscanf(argv[first + 1], "%d/%d", &part, &parts) != 2)
            return usage();
    }
    if (argc - first != 2 || threads < 1 || parts < 1 || part < 0 || part >= parts) return usage();
    struct run run = {.part = part, .parts = parts, .process_id = floor_process_id()};
    char *source = copied(argv[first], strlen(argv[first]));
    char *out = copied(argv[first + 1], strlen(argv[first + 1]));
    int result = list_tree(&run, source, out);
    if (result == 0) result = floor_run_threads(threads, convert_chunks, &run);
    if (result != 0) fprintf(stderr, "io_floor: %s\n", floor_error());
    free_run(&run);
    if (result != 0 || atomic_load(&run.failed)) return 1;
    printf("%zu patches\n", atomic_load(&run.done));
    return 0;
}
