// The font service: owns FreeType's library handle and a fontconfig
// configuration, finds faces by family name and style, and keeps each face
// it found for reuse. The program uses the one shared service; tests may make
// their own. A service and its faces are used from one thread at a time.
#ifndef QZ_PLATFORM_FONTS_FONTSERVICE_H
#define QZ_PLATFORM_FONTS_FONTSERVICE_H

#include "platform/fonts/fontface.h"

#include <memory>
#include <string>

namespace NFonts {

class CFontService {
public:
    // Throws CFontError when FreeType or fontconfig cannot start.
    CFontService();
    ~CFontService();
    CFontService(const CFontService&) = delete;
    CFontService& operator=(const CFontService&) = delete;

    // The process-wide service, made on first use.
    static CFontService& GetShared();

    // The installed face for a family name (UTF-8, as a document names it,
    // for example "Arial" or "MS Gothic") in the given style, resolved through
    // fontconfig and its aliases. When the family is not installed, the
    // default face in that style is returned with IsFallback() true. Faces
    // are cached per (family, bold, italic); the same request gives the same
    // face. Throws CFontError only when no face at all can be loaded.
    std::shared_ptr<CFontFace> FindFace(const std::string& family, bool bold, bool italic);

    // A face read from a font file (not cached). Throws CFontError when the
    // file cannot be read or holds no scalable face at that index.
    std::shared_ptr<CFontFace> LoadFaceFile(const std::string& path, int faceIndex = 0);

private:
    struct SState;
    std::unique_ptr<SState> m_state;
};

} // namespace NFonts

#endif
