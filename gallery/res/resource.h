#pragma once

// Resource identifiers of the gallery's pictures (gallery/res/make_gallery_images.py draws them).

#define IDB_SKIN_ROUND 201
#define IDB_SKIN_PILL 202
#define IDB_GLYPH_ONE 203
#define IDB_GLYPH_FOUR 204
#define IDB_IMAGES 205
