#pragma once
// Plain objects: the holder of a sound's or video's bytes, the placeholder
// object, and the container of a component file.
#include "model/core/ZoInterfaces.h"

// Holds a sound, video or folder item's bytes in its byte-buffer property.
class CZoBinaryData : public zolib::inherit<CZoObj>
{
    QZ_ZO_CLASS(CZoBinaryData, 26941)
};

// An object that stores no properties.
class CZoNullObject : public zolib::inherit<CZoObj>
{
    QZ_ZO_CLASS(CZoNullObject, 13679)
};

// The top-level object of a component file: one library item or one page.
class CZoPartOfDoc : public zolib::inherit<CZoObj>
{
    QZ_ZO_CLASS(CZoPartOfDoc, 7330)
public:
    typedef std::vector<CZoObjPtr> ObjectList;
    ObjectList& GetObjects() { return m_objects; }
    const ObjectList& GetObjects() const { return m_objects; }
    // Appends the component's objects, in order, to out.
    void AppendObjectsTo(ObjectList& out) const { out.insert(out.end(), m_objects.begin(), m_objects.end()); }
    // Appends the objects, in order, to the component.
    void AddObjects(const ObjectList& in) { m_objects.insert(m_objects.end(), in.begin(), in.end()); }
    void Serialize(CZoArchive& archive) override;

private:
    ObjectList m_objects;
};
