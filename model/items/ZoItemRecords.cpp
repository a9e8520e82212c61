// The file records of the items: the three common parts (item, geometry,
// geometry with alpha) and each class's own fields after them.
#include "model/archive/Archive.h"
#include "model/items/ZoItemClasses.h"
#include "model/document/ZoPageOwner.h"
#include "model/units/ZoUnits.h"

namespace {

// A placed library object: any reference that is not of the expected class
// is taken as a new empty object of it, so that a damaged placement still
// loads.
template <class T>
void ArchivePlaced(CZoArchive& archive, std::shared_ptr<T>& placed)
{
    if (archive.IsStoring()) {
        CZoObjTypes::CZoObjPtr object = placed ? placed : T::Create();
        archive.ArchiveObject(object);
        return;
    }
    CZoObjTypes::CZoObjPtr object;
    archive.ArchiveObject(object);
    placed = std::dynamic_pointer_cast<T>(object);
    if (!placed)
        placed = T::Create();
}

} // namespace

// ---- Common parts -------------------------------------------------------------

void CZoItem::Serialize(CZoArchive& archive)
{
    CZoObj::Serialize(archive);
    IZoScriptUnitOwner::SerializeList(archive);
    IZoDeformUnitOwner::SerializeList(archive);
}

void CZoGeometryItem::Serialize(CZoArchive& archive)
{
    CZoItem::Serialize(archive);
    IZoMoveUnitOwner::SerializeList(archive);
    if (archive.GetVersion() >= kVersionSfxUnits)
        IZoSfxUnitOwner::SerializeList(archive);
}

void CZoGeometryItemWithAlpha::Serialize(CZoArchive& archive)
{
    CZoGeometryItem::Serialize(archive);
    const bool throughOwner = archive.GetVersion() >= kVersionAlphaOwnerList;
    if (throughOwner)
        IZoAlphaUnitOwner::SerializeList(archive);
    // The plain copy: written again in full, but on reading it only names the
    // units the owner's copy has read already, and the list stays the one
    // the owner linked.
    const ZoAlphaUnitList& owned = *IZoAlphaUnitOwner::GetList();
    std::vector<std::shared_ptr<CZoAlphaUnit>> plain;
    if (archive.IsStoring())
        plain.assign(owned.begin(), owned.end());
    ArchiveObjectList<CZoAlphaUnit>(archive, plain);
    if (archive.IsLoading() && !throughOwner)
        IZoAlphaUnitOwner::GetList()->assign(plain.begin(), plain.end());
}

// ---- Shapes -------------------------------------------------------------------

void CZoPolygonItemBase::Serialize(CZoArchive& archive)
{
    CZoGeometryItemWithAlpha::Serialize(archive);
    SerializeColors(archive);
}

void CZoOvalItem::Serialize(CZoArchive& archive)
{
    CZoGeometryItemWithAlpha::Serialize(archive);
    SerializeColors(archive);
}

// ---- Texts --------------------------------------------------------------------

void CZoTextItem::Serialize(CZoArchive& archive)
{
    CZoGeometryItemWithAlpha::Serialize(archive);
    ArchiveObjectList<CZoLetter>(archive, *m_letters);
}

void CZoDynamicTextItem::Serialize(CZoArchive& archive)
{
    CZoGeometryItemWithAlpha::Serialize(archive);
    ArchiveOptionalObject<CZoLetter>(archive, m_styleLetter);
}

// ---- Pictures -----------------------------------------------------------------

void CZoImageItem::Serialize(CZoArchive& archive)
{
    CZoGeometryItemWithAlpha::Serialize(archive);
    std::shared_ptr<CZoCachedResizeImage> cache = m_picture;
    archive.ArchiveCachedImage(cache);
    if (archive.IsLoading())
        TakeCache(cache);
}

void CZoTileImageItem::Serialize(CZoArchive& archive)
{
    CZoGeometryItemWithAlpha::Serialize(archive);
    archive.ArchivePicture(m_picture, m_png);
}

// ---- Placed clips and pads, groups ---------------------------------------------

void CZoMovieClipItem::Serialize(CZoArchive& archive)
{
    CZoGeometryItemWithAlpha::Serialize(archive);
    ArchivePlaced(archive, m_clip);
}

void CZoDrawingPadItem::Serialize(CZoArchive& archive)
{
    CZoGeometryItemWithAlpha::Serialize(archive);
    ArchivePlaced(archive, m_pad);
}

void CZoTiedItem::Serialize(CZoArchive& archive)
{
    if (archive.GetVersion() >= kVersionTiedGeometry)
        CZoGeometryItemWithAlpha::Serialize(archive);
    else
        CZoObj::Serialize(archive);
    CZoItemOwner::Serialize(archive);
}

// ---- Items with data ---------------------------------------------------------

void CZoVideoItem::Serialize(CZoArchive& archive)
{
    CZoGeometryItemWithAlpha::Serialize(archive);
    SerializeData(archive);
}

void CZoSoundItem::Serialize(CZoArchive& archive)
{
    CZoItem::Serialize(archive);
    SerializeData(archive);
}

void CZoFolderItem::Serialize(CZoArchive& archive)
{
    CZoItem::Serialize(archive);
    SerializeData(archive);
}

void CZoVirtualSoundItem::Serialize(CZoArchive& archive)
{
    // Continuations live only while a movie is published; a save that meets
    // one (a save while publishing) must fail rather than write a file that
    // no loader can read.
    if (archive.IsStoring())
        CZoArchive::Fail(CZoArchive::kErrUnexpectedClass);
    CZoItem::Serialize(archive);
}
