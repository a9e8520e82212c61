#include "app/PhotoAlbum.h"
#include "app/document/PrefMan.h"

#include "commands/ZoFlashDocument.h"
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
    auto* doc = dynamic_cast<CZoFlashDocument*>(manager->CreateDocument(wxString(), wxDOC_NEW));
    if (!doc)
        return false;
    doc->SetDocRoot(root);
    root->SetBool(NPropId::kOutputHtml, CPrefMan::GetPref(kPrefPublishWithHtml));
    doc->Modify(true);
    doc->UpdateAllViews();
    return true;
}
