// The About movie, made at build time and kept in the program.
#pragma once

#include <cstddef>

namespace NAboutMovie {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

extern const unsigned char kBytes[];
extern const size_t kSize;

} // namespace NAboutMovie
