// The drawing-tool option bar beside the stage: colours, widths, the vertex
// count, the star's concavity, the eyedropper's targets and the paint
// bucket's colour and tolerance. It shows only the rows the current tool
// uses. Readers and writers address its controls by id through IDrawTool.
#pragma once

#include "foundation/widgets/ControlsColourButton.h"

#include <wx/odcombo.h>
#include <wx/sizer.h>

#include <array>

class IDrawTool
{
public:
    virtual ~IDrawTool() = default;
    virtual SColorPickerValue GetColour(int id) const { (void)id; return SColorPickerValue(); }
    virtual double GetNumber(int id) const = 0;
    // Shows the rows of the tool; answers whether any row changed.
    virtual bool SetTool(int toolId) = 0;
    virtual void SetColour(int id, SColorPickerValue value) { (void)id; (void)value; }
    virtual bool IsChecked(int id) const = 0;
};

struct SDrawToolSizerConstants
{
    enum : int
    {
        ID_OPT_FILL_COLOR = 256,
        ID_OPT_PICK_FILL = 258,
        ID_OPT_EDGE_COLOR = 259,
        ID_OPT_PICK_EDGE = 261,
        ID_OPT_EDGE_WIDTH = 262,
        ID_OPT_VERTEX_COUNT = 264,
        ID_OPT_CONCAVE = 265,
        ID_OPT_LINE_WIDTH = 266,
        ID_OPT_BUCKET_COLOR = 268,
        ID_OPT_FILL_RANGE = 269,
    };
};

// The width list: "1" to "10", each row drawn as a line of its width.
class wxPenStyleComboBox : public wxOwnerDrawnComboBox
{
public:
    wxPenStyleComboBox(wxWindow* parent, wxWindowID id);

    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    wxCoord OnMeasureItemWidth(size_t item) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
};

class CDrawToolSizer : public wxBoxSizer, public IDrawTool, public SDrawToolSizerConstants
{
public:
    explicit CDrawToolSizer(wxWindow* parent);

    SColorPickerValue GetColour(int id) const override;
    double GetNumber(int id) const override;
    bool SetTool(int toolId) override;
    void SetColour(int id, SColorPickerValue value) override;
    bool IsChecked(int id) const override;

    enum EGroup
    {
        kEdgeWidth,
        kFillColour,
        kEdgeColour,
        kBucketColour,
        kLineWidth,
        kPickFill,
        kPickEdge,
        kVertices,
        kConcave,
        kFillRange,
        kGroupCount
    };
    wxBoxSizer* GetGroup(EGroup group) const { return m_groups[group]; }

private:
    void FillGroups();
    void Arrange();
    void KeepWidthOfWidestRow();

    wxWindow* m_parent;
    std::array<wxBoxSizer*, kGroupCount> m_groups{};
};
