// The page a published movie starts with when the document asks for one: a
// picture shipped beside the program, a bar that grows with the share of the
// movie loaded, and the scripts that wait for the whole movie. It is an
// ordinary page of the model for the time of the build.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <memory>

class CZoDocRoot;
class CZoGeometryItem;
class CZoPage;
class CZoPageOwner;

// The first item of a component file's first page when it is a geometry
// item; empty for anything else or a file that does not read.
std::shared_ptr<CZoGeometryItem> ReadComponentItems(wxInputStream& in);
// The same for the component file of exactly this name in the program's folder.
std::shared_ptr<CZoGeometryItem> LoadProgramComponent(const wxString& fileName);

// A new loading page, with its picture when `picture` is not empty; a preview
// simulates the loading for three seconds.
std::shared_ptr<CZoPage> MakeLoadingPage(const CZoPageOwner& owner, CZoDocRoot& document, bool preview,
                                         const std::shared_ptr<CZoGeometryItem>& picture);
