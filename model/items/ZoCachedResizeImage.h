#pragma once
// The picture of bitmap image items with a resized copy for the editor. The
// picture stays untouched for saving and export; the copy follows the largest
// size at which the items showing the picture draw it, at least the picture's
// own sides up to 256 pixels and at most 1024 pixels per side, so the editor
// never works on a huge picture. Items that show one picture share one of
// these (copies of an item, and items loaded from one stored picture).
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <memory>
#include <set>
#include <vector>

class CZoImageItem;

class CZoCachedResizeImage
{
public:
    typedef std::weak_ptr<CZoImageItem> UserRef;

    // The largest picture side used as it is whatever the users show.
    static constexpr int kPlainSide = 256;
    // The largest side of the copy.
    static constexpr int kMaxSide = 1024;

    // The PNG datastream a loaded picture was read from (see CZoArchive).
    typedef std::shared_ptr<const std::vector<unsigned char>> PngData;

    CZoCachedResizeImage() = default;
    explicit CZoCachedResizeImage(const wxImage& picture) : m_picture(picture) {}
    // A picture read from a document with its datastream, which a save writes
    // again as it is: the picture never changes once made.
    CZoCachedResizeImage(const wxImage& picture, const PngData& png) : m_picture(picture), m_png(png) {}
    // A loading archive that decodes pictures ahead makes the cache from the
    // datastream alone and gives it the picture once decoded.
    void SetDecodedPicture(const wxImage& picture) { m_picture = picture; }
    CZoCachedResizeImage(const CZoCachedResizeImage&) = delete;
    CZoCachedResizeImage& operator=(const CZoCachedResizeImage&) = delete;

    // The full picture (sharing its pixels).
    wxImage GetImage() const { return m_picture; }
    // The datastream of a loaded picture; empty for a picture made here.
    const PngData& GetPngData() const { return m_png; }
    // The resized copy, rebuilt first when its wanted size has changed; a
    // 1 x 1 black image while there is no picture.
    wxImage GetCachedImage();

    // Users are held weakly and kept once each; a user counts while it lives
    // and still shows this very cache.
    void AddUser(const UserRef& user);
    void RemoveUser(const UserRef& user);
    bool HasUser(const UserRef& user) const;
    // Drops the users that no longer count. The copy is not rebuilt.
    void Refresh();

    // The size the copy should have, each side on its own (the aspect ratio
    // is not kept): the picture's size when both sides fit in kPlainSide,
    // else at least min(side, kPlainSide) raised to every size at which a
    // counting user shows it, then capped at kMaxSide.
    wxSize CalcCacheSize() const;
    // The picture rescaled to the size with nearest-pixel sampling; a 1 x 1
    // black image without a picture.
    void RebuildCache(const wxSize& size);

private:
    bool Counts(const UserRef& user) const;

    wxImage m_picture;
    PngData m_png;
    wxImage m_cached;
    std::set<UserRef, std::owner_less<UserRef>> m_users;
};
