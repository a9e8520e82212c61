#pragma once
// The view's page and library thumbnails, kept by a weak reference to the
// object they show, so that a cached picture never keeps an object alive.
#include "model/core/ZoObjTypes.h"

#include <wx/image.h>

#include <map>
#include <memory>

class CThumbnailCache
{
public:
    // The picture of the object, or null when none is cached.
    const wxImage* Find(const CZoObjTypes::CZoObjPtr& object) const;
    void Store(const CZoObjTypes::CZoObjPtr& object, const wxImage& image);
    // Forgets the object's picture; nothing when there is none.
    void Remove(const CZoObjTypes::CZoObjPtr& object);
    // Drops the pictures of objects that no longer exist.
    void Purge();
    int GetCount() const { return static_cast<int>(m_images.size()); }

private:
    typedef std::map<CZoObjTypes::CZoObjWeakPtr, wxImage, std::owner_less<CZoObjTypes::CZoObjWeakPtr>> ImageMap;
    ImageMap m_images;
};
