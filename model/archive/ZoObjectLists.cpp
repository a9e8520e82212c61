/*
 * Implements the bounds-checked access, deep copying and versioned storage of the lists that
 * script, deform and variable owners hold. The template bodies are kept here, so the explicit
 * instantiations at the end supply them to other sources; a further owner type needs its own line
 * there.
 */
#include "model/archive/Archive.h"
#include "model/core/ZoInterfaces.h"
#include "model/document/ZoScriptObjects.h"

template <class TOwner, class T, std::int32_t kFromVersion>
std::shared_ptr<T> TZoObjectList<TOwner, T, kFromVersion>::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return (*m_list)[static_cast<size_t>(index)];
}

template <class TOwner, class T, std::int32_t kFromVersion>
void TZoObjectList<TOwner, T, kFromVersion>::InsertAt(int index, const std::shared_ptr<T>& entry)
{
    // With three entries, 0 to 3 are valid here and 3 appends, while RemoveAt stops at 2.
    if (index >= 0 && index <= GetCount())
        m_list->insert(m_list->begin() + index, entry);
}

template <class TOwner, class T, std::int32_t kFromVersion>
void TZoObjectList<TOwner, T, kFromVersion>::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount())
        m_list->erase(m_list->begin() + index);
}

template <class TOwner, class T, std::int32_t kFromVersion>
void TZoObjectList<TOwner, T, kFromVersion>::RemoveAll()
{
    m_list->clear();
}

template <class TOwner, class T, std::int32_t kFromVersion>
void TZoObjectList<TOwner, T, kFromVersion>::CopyListTo(const CZoObjTypes::CZoObjPtr& target) const
{
    TOwner* owner = dynamic_cast<TOwner*>(target.get());
    if (!owner)
        return;
    TZoObjectList& other = *owner;
    // Copying a list onto itself would append to the list being read.
    if (other.m_list == m_list)
        return;
    other.m_list->reserve(other.m_list->size() + m_list->size());
    for (int i = 0; i < GetCount(); ++i) {
        const std::shared_ptr<T> entry = GetAt(i);
        const auto* copier = dynamic_cast<const IZoCreateCopy*>(entry.get());
        // An entry that is empty or has no copy operation still adds an empty pointer, so
        // positions match: three entries copied onto a list of two always give five.
        other.m_list->push_back(copier ? std::dynamic_pointer_cast<T>(copier->CreateCopy()) : nullptr);
    }
}

template <class TOwner, class T, std::int32_t kFromVersion>
void TZoObjectList<TOwner, T, kFromVersion>::SerializeList(CZoArchive& archive)
{
    // Returns before touching the archive, because older files hold no such list and reading one
    // would consume the data that follows.
    if (archive.GetVersion() < kFromVersion)
        return;
    ArchiveObjectList<T>(archive, *m_list);
}

template class TZoObjectList<IZoScriptUnitOwner, CZoScriptUnit, kVersionScriptUnits>;
template class TZoObjectList<IZoDeformUnitOwner, CZoDeformUnit, kVersionDeformUnits>;
template class TZoObjectList<IZoVariableOwner, CZoVariable, kVersionScriptUnits>;
