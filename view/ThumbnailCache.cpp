/*
 * Maps objects to images through weak keys ordered by ownership, so an entry keeps its place after
 * its object dies. Such entries stay, and count, until Purge removes them.
 */
#include "view/ThumbnailCache.h"

const wxImage* CThumbnailCache::Find(const CZoObjTypes::CZoObjPtr& object) const
{
    const auto found = m_images.find(object);
    return found == m_images.end() ? nullptr : &found->second;
}

void CThumbnailCache::Store(const CZoObjTypes::CZoObjPtr& object, const wxImage& image)
{
    if (object)
        m_images[object] = image;
}

void CThumbnailCache::Remove(const CZoObjTypes::CZoObjPtr& object)
{
    m_images.erase(object);
}

void CThumbnailCache::Purge()
{
    for (auto it = m_images.begin(); it != m_images.end();)
        it = it->first.expired() ? m_images.erase(it) : std::next(it);
}
