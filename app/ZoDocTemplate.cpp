#include "app/ZoDocTemplate.h"
#include "app/ZoShellDocument.h"

#include "foundation/base/UiStrings.h"

CZoDocTemplate::CZoDocTemplate(wxDocManager* manager)
    : wxDocTemplate(manager, UiStrings::kDocTemplateDescription, UiStrings::kDocFileFilter, wxString(),
                    UiStrings::kDocExtension, UiStrings::kDocTypeName, UiStrings::kViewTypeName,
                    CLASSINFO(CZoShellDocument), CLASSINFO(CZoShellView), wxTEMPLATE_VISIBLE)
{
}

void CZoDocTemplate::SetPending(int width, int height, int target)
{
    m_pendingWidth = width;
    m_pendingHeight = height;
    m_pendingTarget = target;
}
