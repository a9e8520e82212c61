// A new document made from the photo-album wizard's choices.
#pragma once

#include "app/ZoDocManager.h"

#include <wx/arrstr.h>

#include <memory>
#include <optional>

class CZoDocRoot;

// What the wizard's pages chose.
struct SPhotoAlbumChoice
{
    wxString templatePath;
    wxArrayString pictures;
    int viewType = 0;
};

// The wizard and the album maker behind it.
class IPhotoAlbumWizard
{
public:
    virtual ~IPhotoAlbumWizard() = default;
    // Runs the wizard under the title from its first page; nothing when
    // cancelled.
    virtual std::optional<SPhotoAlbumChoice> Run(wxWindow* parent, const wxString& title) = 0;
    // The album's document root; empty when no picture could be loaded.
    virtual std::shared_ptr<CZoDocRoot> CreateAlbum(const SPhotoAlbumChoice& choice) = 0;
};

// Runs the wizard and, when it is finished and the album can be made, puts
// the album into a new document: its "Output HTML File" follows the
// preference, it counts as modified and its views are updated. Whether a
// document was made.
bool CreatePhotoAlbumDocument(CZoFlashApp::CZoDocManager* manager, wxWindow* parent, IPhotoAlbumWizard& wizard);

// The photo wizard of the dialogs' library and its album creator.
class CDigiCamPhotoAlbumWizard : public IPhotoAlbumWizard
{
public:
    // No folder: "digicam" beside the program.
    explicit CDigiCamPhotoAlbumWizard(const wxString& digicamFolder = wxString()) : m_folder(digicamFolder) {}
    std::optional<SPhotoAlbumChoice> Run(wxWindow* parent, const wxString& title) override;
    std::shared_ptr<CZoDocRoot> CreateAlbum(const SPhotoAlbumChoice& choice) override;

private:
    wxString m_folder;
};

// The album maker of the start-up dialog's photo button and of the Photo
// Wizard command: the real wizard, then a new document.
bool MakePhotoAlbum(CZoFlashApp::CZoDocManager* manager, wxWindow* parent);
