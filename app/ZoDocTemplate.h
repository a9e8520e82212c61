// The one document template: .zof files, the program's document and view,
// and the page size chosen for the next new document.
#pragma once

#include <wx/docview.h>

class CZoDocTemplate : public wxDocTemplate
{
public:
    explicit CZoDocTemplate(wxDocManager* manager);

    // A new document (an empty path) takes the pending page size, when both
    // sides are positive, with the "publish with html" preference and the
    // pending target player; an opened one keeps what it stores. Then the
    // framework's initialisation.
    bool InitDocument(wxDocument* doc, const wxString& path, long flags = 0) override;

    void SetPending(int width, int height, int target);
    int GetPendingWidth() const { return m_pendingWidth; }
    int GetPendingHeight() const { return m_pendingHeight; }
    int GetPendingTarget() const { return m_pendingTarget; }

private:
    int m_pendingWidth = 0;
    int m_pendingHeight = 0;
    int m_pendingTarget = 0;
};
