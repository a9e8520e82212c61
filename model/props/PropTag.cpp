/*
 * Lets a property of any value type be read and written as a double, and finds the tag of an id.
 * TTag forwards SetNumber and GetNumber to the overloads here, and the value type of the tag picks
 * the one that converts to or from the typed accessor of the object. With a null object the
 * setters do nothing and the getters answer 0.0.
 */
#include "model/props/PropTag.h"

#include "model/props/ExTags.h"
#include "model/props/PropSchema.h"
#include "model/props/PropText.h"
#include "model/core/ZoObj.h"
#include "foundation/geom/Geometry.h"

#include <cmath>

namespace NPropId {

void SetTagNumber(const TTag<bool>& tag, const CZoObjTypes::CZoObjPtr& object, double value)
{
    if (object && std::isfinite(value))
        object->SetBool(tag, value != 0.0);
}

void SetTagNumber(const TTag<int>& tag, const CZoObjTypes::CZoObjPtr& object, double value)
{
    // NaN and infinity have no int value, so they are stopped before the rounding.
    if (object && std::isfinite(value))
        object->SetInt(tag, zowx::geom::RoundToInt(value));
}

void SetTagNumber(const TTag<double>& tag, const CZoObjTypes::CZoObjPtr& object, double value)
{
    if (object)
        object->SetDouble(tag, value);
}

void SetTagNumber(const TTag<wxString>& tag, const CZoObjTypes::CZoObjPtr& object, double value)
{
    // The text depends on the size of the number: 0.5 becomes "0.500", but 12.25 becomes "12.25",
    // as FormatNumber uses three decimals below 10 and two from there on.
    if (object && std::isfinite(value))
        object->SetString(tag, FormatNumber(value));
}

double GetTagNumber(const TTag<bool>& tag, const CZoObjTypes::CZoObjPtr& object)
{
    return object && object->GetBool(tag) ? 1.0 : 0.0;
}

double GetTagNumber(const TTag<int>& tag, const CZoObjTypes::CZoObjPtr& object)
{
    return object ? object->GetInt(tag) : 0.0;
}

double GetTagNumber(const TTag<double>& tag, const CZoObjTypes::CZoObjPtr& object)
{
    return object ? object->GetDouble(tag) : 0.0;
}

double GetTagNumber(const TTag<wxString>& tag, const CZoObjTypes::CZoObjPtr& object)
{
    const double value = object ? ReadLeadingDouble(object->GetString(tag)) : 0.0;
    // Text such as "inf", "nan" or "1e999" is read as a non-finite number and answered as 0.0;
    // "12px" gives 12.
    return std::isfinite(value) ? value : 0.0;
}

const CTagBase* GetTag(int id)
{
    // Asking the built-in tags first keeps the extags file from replacing one, and a built-in id
    // never causes that file to be read.
    if (const CTagBase* builtIn = GetBuiltInTag(id))
        return builtIn;
    return FindExTag(id);
}

} // namespace NPropId
