#pragma once
// Builds a photo album or slide show from a template document and a list of
// photo files. The template marks its items by the start of their titles:
// "image:" photo placeholders (image items), "interval_i:" the frames between
// two photos, "mask:" and "interval_m:" the mask pattern of a slide show,
// "next:", "prev:" and "top:" the album's page buttons.
//
// Photos are read one at a time, when they are placed, and only their fitted
// copy is kept, so memory stays bounded by one full-size photo whatever
// their number. Photos that cannot be read are left out and named together
// in one message at the end.
#include <wx/arrstr.h>
#include <wx/image.h>

#include <functional>
#include <memory>

class CZoDocRoot;
class CZoPage;

class CDigiCamAlbumCreator
{
public:
    // The album kinds.
    static const wxString& KindAlbum();
    static const wxString& KindSlideShow();

    // The new document root, or empty: no photo could be read, or the
    // template failed (both said in a message).
    static std::shared_ptr<CZoDocRoot> Create(const wxString& templatePath, const wxArrayString& photos,
                                              const wxString& kind);

    // Photo w x h fitted into a box, the aspect ratio kept (integer steps).
    static wxSize FitIntoBox(const wxSize& photo, const wxSize& box);

    // Reads photos one at a time and remembers those that did not read.
    class CPhotoSource
    {
    public:
        explicit CPhotoSource(const wxArrayString& paths) : m_paths(paths) {}
        // The next readable photo fitted into the box (the cursor moves past
        // unreadable ones); an invalid image when none is left.
        wxImage NextFitted(const wxSize& box);
        bool HasMore() const { return m_next < m_paths.size(); }
        // The paths that read, in order.
        const wxArrayString& GetRead() const { return m_read; }
        const wxArrayString& GetUnreadable() const { return m_unreadable; }
        void AddUnreadable(const wxString& path);
        // The largest picture held at once, in pixels (for the memory check).
        static size_t GetPeakPixels();
        static void ResetPeakPixels();

    private:
        const wxArrayString& m_paths;
        size_t m_next = 0;
        wxArrayString m_read;
        wxArrayString m_unreadable;
    };

private:
    static std::shared_ptr<CZoDocRoot> BuildAlbum(const wxString& kind, CPhotoSource& photos,
                                                  const wxString& templatePath);
};
