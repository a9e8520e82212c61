// Shared between the face and the service; not part of the public interface.
#ifndef QZ_PLATFORM_FONTS_FONTINTERNAL_H
#define QZ_PLATFORM_FONTS_FONTINTERNAL_H

#include "platform/fonts/fontface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace NFonts {

// FreeType's library handle. Every face holds a share of it, so the handle
// is released once, after the last face.
class CFreeTypeLibrary {
public:
    CFreeTypeLibrary(); // throws CFontError
    ~CFreeTypeLibrary();
    CFreeTypeLibrary(const CFreeTypeLibrary&) = delete;
    CFreeTypeLibrary& operator=(const CFreeTypeLibrary&) = delete;
    FT_Library Get() const { return m_library; }

private:
    FT_Library m_library = nullptr;
};

// FreeType's own text for an error code.
std::string DescribeFreeTypeError(FT_Error error);

// Opens a scalable face from a file; throws CFontError with the path and
// FreeType's reason when it cannot. The synthetic styles of the origin are
// worked out here: a requested bold or italic the face does not have.
std::shared_ptr<CFontFace> OpenFontFace(const std::shared_ptr<CFreeTypeLibrary>& library,
                                        const std::string& path, int faceIndex,
                                        const SFaceOrigin& origin);

} // namespace NFonts

#endif
