/*
 * Turns a numeric class id into a newly created model object, handed back as a CZoObj pointer. One
 * switch pairs the kClassId of each listed class with that class's own Create, so the id values
 * stay in the classes. The object carries only its initial state, and filling it is left to the
 * caller. A further class can be made by id only once it has a case here.
 */
#include "model/core/ZoObj.h"

#include "model/document/ZoDataObjects.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/units/ZoUnits.h"

namespace {

// The return converts shared_ptr<T> to the base pointer, which shares ownership and compiles only
// while T has one accessible CZoObj base.
template <class T>
std::shared_ptr<CZoObj> Make()
{
    // Create is needed rather than a bare make_shared: as QZ_ZO_CLASS defines it, it also gives
    // the object its weak self pointer.
    return T::Create();
}

} // namespace

std::shared_ptr<CZoObj> CreateObjectByClassId(int classId)
{
    // Case labels must differ, so two listed classes with the same kClassId stop the build.
    switch (classId) {
    case CZoTiedItem::kClassId: return Make<CZoTiedItem>();
    case CZoColorUnit::kClassId: return Make<CZoColorUnit>();
    case CZoOvalItem::kClassId: return Make<CZoOvalItem>();
    case CZoMoveUnit::kClassId: return Make<CZoMoveUnit>();
    case CZoLetter::kClassId: return Make<CZoLetter>();
    case CZoPartOfDoc::kClassId: return Make<CZoPartOfDoc>();
    case CZoVideoItem::kClassId: return Make<CZoVideoItem>();
    case CZoAlphaUnit::kClassId: return Make<CZoAlphaUnit>();
    case CZoStraightItem::kClassId: return Make<CZoStraightItem>();
    case CZoSoundItem::kClassId: return Make<CZoSoundItem>();
    case CZoNullObject::kClassId: return Make<CZoNullObject>();
    case CZoVariable::kClassId: return Make<CZoVariable>();
    case CZoDrawingPad::kClassId: return Make<CZoDrawingPad>();
    case CZoDrawingPadItem::kClassId: return Make<CZoDrawingPadItem>();
    case CZoScriptUnit::kClassId: return Make<CZoScriptUnit>();
    case CZoFolderItem::kClassId: return Make<CZoFolderItem>();
    case CZoPencilItem::kClassId: return Make<CZoPencilItem>();
    case CZoBezierItem::kClassId: return Make<CZoBezierItem>();
    case CZoBinaryData::kClassId: return Make<CZoBinaryData>();
    case CZoDeformUnit::kClassId: return Make<CZoDeformUnit>();
    case CZoColorGradL::kClassId: return Make<CZoColorGradL>();
    case CZoFolder::kClassId: return Make<CZoFolder>();
    case CZoSfxUnit::kClassId: return Make<CZoSfxUnit>();
    case CZoStarPolygonItem::kClassId: return Make<CZoStarPolygonItem>();
    case CZoRegPolygonItem::kClassId: return Make<CZoRegPolygonItem>();
    case CZoImageItem::kClassId: return Make<CZoImageItem>();
    case CZoTileImageItem::kClassId: return Make<CZoTileImageItem>();
    case CZoColorSolid::kClassId: return Make<CZoColorSolid>();
    case CZoMovieClipItem::kClassId: return Make<CZoMovieClipItem>();
    case CZoDocRoot::kClassId: return Make<CZoDocRoot>();
    case CZoPenItem::kClassId: return Make<CZoPenItem>();
    case CZoMovieClip::kClassId: return Make<CZoMovieClip>();
    case CZoDynamicTextItem::kClassId: return Make<CZoDynamicTextItem>();
    case CZoTextItem::kClassId: return Make<CZoTextItem>();
    case CZoPage::kClassId: return Make<CZoPage>();
    case CZoColorGradC::kClassId: return Make<CZoColorGradC>();
    case CZoRectItem::kClassId: return Make<CZoRectItem>();
    // An unlisted id gives an empty pointer, not an exception, so the result must be tested before
    // use.
    default: return nullptr;
    }
}
