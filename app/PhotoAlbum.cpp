/*
 * Turns one run of a wizard into an open document: the choice gives an album root, and the root
 * goes into a new document. CreatePhotoAlbumDocument knows the wizard only through its interface,
 * and MakePhotoAlbum supplies the real one. The document is made last, so a cancelled wizard or a
 * failed album leaves no blank document behind.
 */
#include "app/PhotoAlbum.h"
#include "view/document/PrefMan.h"

#include "commands/ZoFlashDocument.h"
#include "dialogs/PhotoAlbumCreator.h"
#include "dialogs/PhotoAlbumWizard.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoDocRoot.h"

bool CreatePhotoAlbumDocument(CZoFlashApp::CZoDocManager* manager, wxWindow* parent, IPhotoAlbumWizard& wizard)
{
    const std::optional<SPhotoAlbumChoice> choice = wizard.Run(parent, UiStrings::kTitlePhotoWizard);
    if (!choice)
        return false;
    const std::shared_ptr<CZoDocRoot> root = wizard.CreateAlbum(*choice);
    if (!root)
        return false;
    // The cast gives null both when no document was made and when it is of another class.
    auto* doc = dynamic_cast<CZoFlashDocument*>(manager->CreateDocument(wxString(), wxDOC_NEW));
    if (!doc)
        return false;
    doc->SetDocRoot(root);
    root->SetBool(NPropId::kOutputHtml, CPrefMan::GetPref(kPrefPublishWithHtml));
    doc->Modify(true);
    // Comes last, so the views update with the album and its HTML setting in place.
    doc->UpdateAllViews();
    return true;
}

std::optional<SPhotoAlbumChoice> CDigiCamPhotoAlbumWizard::Run(wxWindow* parent, const wxString& title)
{
    CDigiCamAlbumWizard wizard(parent, title, m_folder);
    if (!wizard.Run())
        return std::nullopt;
    SPhotoAlbumChoice choice;
    choice.templatePath = wizard.GetTemplate();
    wizard.GetPhotos(choice.pictures);
    // CreateAlbum turns this number back into a kind, so the two must agree: 1 is the slide show,
    // any other value the plain album.
    choice.viewType = wizard.GetAlbumKind() == CDigiCamAlbumCreator::KindSlideShow() ? 1 : 0;
    return choice;
}

std::shared_ptr<CZoDocRoot> CDigiCamPhotoAlbumWizard::CreateAlbum(const SPhotoAlbumChoice& choice)
{
    const wxString& kind = choice.viewType == 1 ? CDigiCamAlbumCreator::KindSlideShow() : CDigiCamAlbumCreator::KindAlbum();
    return CDigiCamAlbumCreator::Create(choice.templatePath, choice.pictures, kind);
}

bool MakePhotoAlbum(CZoFlashApp::CZoDocManager* manager, wxWindow* parent)
{
    CDigiCamPhotoAlbumWizard wizard;
    // A null manager ends here before the wizard is shown.
    return manager && CreatePhotoAlbumDocument(manager, parent, wizard);
}
