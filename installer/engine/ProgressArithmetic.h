#pragma once

#include <cstddef>

// Progress while listing a tree of `entries` entries so far: 0 to 20, reaching 20 at 10 000
// entries.
int ListingProgress(size_t entries);

// Progress after `done` of `total` entries were copied or deleted: above 20, reaching 100 at the
// end.
int TransferProgress(size_t done, size_t total);
