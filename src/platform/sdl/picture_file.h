#pragma once

#include <filesystem>
#include <string>

#include "platform/picture_header.h"
#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// The whole picture in straight-alpha ARGB, or null and `error`. A JPEG is decoded at the smallest of 1/1, 1/2,
// 1/4 and 1/8 of its size that still covers atLeastW × atLeastH (0 × 0: its own size), in the DCT itself, so a
// big background drawn small never exists at full size. Damage of any kind, a JPEG cut short included, is an
// error rather than a picture with a grey bottom.
SurfacePtr decodePicture(const std::filesystem::path& file, int atLeastW, int atLeastH, std::string& error);
// The same with the header already read (a picture asked about first, then drawn), and its colours scaled by its
// alpha when asked (as drawing it at other sizes wants them): a palette's entries are, not every pixel.
enum class Alpha { Straight, Premultiplied };
SurfacePtr decodePicture(const std::filesystem::path& file, const PictureHeader& head, int atLeastW, int atLeastH,
                         std::string& error, Alpha alpha = Alpha::Straight);

// The largest of 1, 2, 4, 8 by which a fullW × fullH JPEG may be divided and still cover w × h.
int jpegScaleFor(int fullW, int fullH, int w, int h);

}  // namespace kq::sdl
