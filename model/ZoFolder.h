#pragma once
// A folder of the library. It stores no properties of its own.
#include "model/ZoInterfaces.h"

class CZoFolder : public zolib::inherit<CZoObj, IZoCreateCopy, IZoSelectableObject, IZoFolderOwner>
{
    QZ_ZO_CLASS(CZoFolder, 34516)
public:
    wxString GetKindName() const override { return "Folder"; }
    wxString GetTitle(int) const override { return GetString(NPropId::kTitle); }
};
