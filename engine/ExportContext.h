// What primitives use of the movie publisher while it exports them: the
// cache of picture digests and the identities of library clips and pads.
// The publisher derives from it, so the engine never links the publisher.
#pragma once

#include "model/core/ZoObjTypes.h"
#include "scene3d/Canvas.h"

#include <wx/image.h>
#include <wx/string.h>

#include <map>
#include <memory>

namespace NImageBuilder {

class CExportContext
{
public:
    virtual ~CExportContext() = default;

    // The digest of the picture whose pixel data this image shares; empty
    // when none is cached.
    virtual std::shared_ptr<wxString> FindCachedObject(const wxImage& image) const;
    virtual void CacheImageDigest(const wxImage& image, const std::shared_ptr<wxString>& digest);
    // A number that stays the same for one library object during the export
    // and differs between objects (numbered as they are first met).
    virtual int GetLibraryObjectId(const CZoObjTypes::CZoObjPtr& object);

    size_t GetCachedImageCount() const { return m_imageDigests.size(); }

private:
    // The keys hold their images, so pixel data cannot be freed and reused
    // by another picture while the export runs.
    std::map<wxImage, std::shared_ptr<wxString>, SZO3DImageLess> m_imageDigests;
    std::map<CZoObjTypes::CZoObjPtr, int> m_libraryIds;
};

} // namespace NImageBuilder
