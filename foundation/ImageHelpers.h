// Image services shared by several parts of the program.
#pragma once

#include <wx/image.h>

#include <cstddef>

// Decodes a PNG file held in memory (the default image of the file). Bytes
// that are not a PNG file give a null image; the toolkit logs why. The PNG
// image handler must be registered (the application does that at start-up).
wxImage LoadPngFromMemory(const void* bytes, std::size_t length);
