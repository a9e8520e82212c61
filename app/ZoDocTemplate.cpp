/*
 * Defines the program's document type for the framework and carries a chosen page size into new
 * documents. SetPending stores the choice, and InitDocument writes it to the document root before
 * the framework's initialisation, which creates the view, so the view starts with the final size.
 */
#include "app/ZoDocTemplate.h"

#include "view/document/PrefMan.h"
#include "view/document/ZoShellDocument.h"
#include "view/MainView.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoDocRoot.h"

CZoDocTemplate::CZoDocTemplate(wxDocManager* manager)
    : wxDocTemplate(manager, UiStrings::kDocTemplateDescription, UiStrings::kDocFileFilter, wxString(),
                    UiStrings::kDocExtension, UiStrings::kDocTypeName, UiStrings::kViewTypeName,
                    CLASSINFO(CZoShellDocument), CLASSINFO(CMainView), wxTEMPLATE_VISIBLE)
{}

bool CZoDocTemplate::InitDocument(wxDocument* doc, const wxString& path, long flags)
{
    auto* document = dynamic_cast<CZoFlashDocument*>(doc);
    if (path.empty() && m_pendingWidth > 0 && m_pendingHeight > 0 && document) {
        if (const std::shared_ptr<CZoDocRoot> root = document->GetDocRoot()) {
            root->SetPageSize(ZoPageSize(m_pendingWidth, m_pendingHeight));
            root->SetBool(NPropId::kOutputHtml, CPrefMan::GetPref(kPrefPublishWithHtml));
            root->SetInt(NPropId::kFlashVersion, m_pendingTarget);
        }
    }
    return wxDocTemplate::InitDocument(doc, path, flags);
}

// InitDocument does not clear these values, so later new documents take the same size until
// another call; a zero side switches the step off.
void CZoDocTemplate::SetPending(int width, int height, int target)
{
    m_pendingWidth = width;
    m_pendingHeight = height;
    m_pendingTarget = target;
}
