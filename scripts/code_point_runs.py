"""Rows of a generated code-point table: runs of code points first, first + step, ..., last that
all move by the same delta, so a table of thousands of mappings stays a few hundred rows."""


def runs(found):
    """(first, last, delta, step) rows for `found`, (code point, delta) pairs in rising order."""
    rows = []
    i = 0
    while i < len(found):
        first, delta = found[i]
        best_step, best_last, best_count = 1, first, 1
        for step in (1, 2):
            last, count = first, 1
            while (i + count < len(found) and found[i + count][0] == last + step
                   and found[i + count][1] == delta):
                last += step
                count += 1
            if count > best_count:
                best_step, best_last, best_count = step, last, count
        rows.append((first, best_last, delta, best_step))
        i += best_count
    return rows
