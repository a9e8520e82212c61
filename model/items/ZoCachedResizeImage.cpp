/*
 * Keeps a picture's scaled copy in step with the items that show it. Items register with AddUser;
 * GetCachedImage asks CalcCacheSize for the size they need now and calls RebuildCache only when
 * the copy differs. The size is worked out again on each request, so changed item sizes take
 * effect there.
 */
#include "model/items/ZoCachedResizeImage.h"

#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <algorithm>
#include <cmath>

namespace {

// The sizes at which an item shows its picture: its own, then each move
// unit's in list order.
template <class TFunction>
void ForEachShownSize(const CZoImageItem& item, TFunction&& function)
{
    function(item.GetSize());
    for (const std::shared_ptr<CZoMoveUnit>& unit : *item.IZoMoveUnitOwner::GetList())
        if (unit)
            function(unit->GetSize());
}

} // namespace

bool CZoCachedResizeImage::Counts(const UserRef& user) const
{
    const std::shared_ptr<CZoImageItem> item = user.lock();
    return item && item->GetCachedResizeImage().get() == this;
}

void CZoCachedResizeImage::AddUser(const UserRef& user)
{
    m_users.insert(user);
    // Refresh drops users that do not show this cache, the new one included, so the item must
    // point at this cache before it is added.
    Refresh();
}

void CZoCachedResizeImage::RemoveUser(const UserRef& user)
{
    // The set orders by owner, so even an expired reference finds its entry.
    m_users.erase(user);
}

bool CZoCachedResizeImage::HasUser(const UserRef& user) const
{
    return m_users.count(user) != 0;
}

void CZoCachedResizeImage::Refresh()
{
    for (auto it = m_users.begin(); it != m_users.end();)
        it = Counts(*it) ? std::next(it) : m_users.erase(it);
}

wxSize CZoCachedResizeImage::CalcCacheSize() const
{
    if (!m_picture.IsOk())
        return wxSize(1, 1);
    const int pw = m_picture.GetWidth(), ph = m_picture.GetHeight();
    // A small picture is never enlarged, however large its users show it.
    if (pw <= kPlainSide && ph <= kPlainSide)
        return wxSize(pw, ph);
    // Doubles up to the cap, so that no size read from a document can
    // overflow an int.
    double w = std::min(pw, kPlainSide), h = std::min(ph, kPlainSide);
    // A picture of 800 x 100 starts at 256 x 100; a user showing it at 300.7 x 50 raises that to
    // 300 x 100.
    for (const UserRef& user : m_users) {
        if (!Counts(user))
            continue;
        ForEachShownSize(*user.lock(), [&](const zowx::geom::CPointF& size) {
            if (size.x > w || size.y > h) {
                w = std::max(w, std::trunc(size.x));
                h = std::max(h, std::trunc(size.y));
            }
        });
    }
    return wxSize(static_cast<int>(std::min<double>(w, kMaxSide)), static_cast<int>(std::min<double>(h, kMaxSide)));
}

void CZoCachedResizeImage::RebuildCache(const wxSize& size)
{
    if (!m_picture.IsOk()) {
        m_cached = wxImage(1, 1);
        return;
    }
    m_cached = m_picture.Scale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_NORMAL);
}

wxImage CZoCachedResizeImage::GetCachedImage()
{
    if (!m_picture.IsOk()) {
        m_cached = wxImage(1, 1);
        return m_cached;
    }
    const wxSize wanted = CalcCacheSize();
    if (!m_cached.IsOk() || m_cached.GetWidth() != wanted.GetWidth() || m_cached.GetHeight() != wanted.GetHeight())
        RebuildCache(wanted);
    return m_cached;
}
