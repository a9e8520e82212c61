#pragma once
// Typed property tags. Every property of a model object is addressed by an int
// id; the tag of an id knows its value type, its default and, for numbers, the
// range that clamps every value stored. Built-in tags are the globals of
// PropSchema.h; further int tags come from the extags file (ExTags.h).
#include "foundation/base/Polymorphic.h"
#include "model/core/ZoObjTypes.h"

#include <wx/string.h>

#include <memory>

namespace NPropId {

// Type codes answered by CTagBase::GetTypeCode.
enum ETypeCode { kTypeText = 1, kTypeDouble = 2, kTypeInt = 3, kTypeBool = 4, kTypeBinary = 5 };

// The default of a property, without a range.
template <class T>
class TValControler : public zolib::polymorphic, public CZoObjTypes
{
public:
    explicit TValControler(const T& defaultValue) : m_default(defaultValue) {}
    virtual bool IsValid(const T&) const { return true; }
    virtual T GetDefault() const { return m_default; }
    virtual T Clamp(const T& value) const { return value; }

private:
    T m_default;
};

// Default and range of a number. The default is answered as given, even when it
// lies outside [min, max].
template <class T>
class TNumericRange : public TValControler<T>
{
public:
    TNumericRange(const T& defaultValue, const T& minValue, const T& maxValue)
        : TValControler<T>(defaultValue), m_min(minValue), m_max(maxValue) {}
    bool IsValid(const T& value) const override { return m_min <= value && value <= m_max; }
    // Above the maximum gives the maximum; then below the minimum gives the minimum.
    T Clamp(const T& value) const override
    {
        const T upper = value > m_max ? m_max : value;
        return m_min > upper ? m_min : upper;
    }
    T GetMin() const { return m_min; }
    T GetMax() const { return m_max; }

private:
    T m_min;
    T m_max;
};

template <class T> struct TTypeCode;
template <> struct TTypeCode<wxString> { static constexpr int value = kTypeText; };
template <> struct TTypeCode<double> { static constexpr int value = kTypeDouble; };
template <> struct TTypeCode<int> { static constexpr int value = kTypeInt; };
template <> struct TTypeCode<bool> { static constexpr int value = kTypeBool; };

template <class T> class TTag;

// Numeric access of each tag type (PropTag.cpp).
void SetTagNumber(const TTag<bool>& tag, const CZoObjTypes::CZoObjPtr& object, double value);
void SetTagNumber(const TTag<int>& tag, const CZoObjTypes::CZoObjPtr& object, double value);
void SetTagNumber(const TTag<double>& tag, const CZoObjTypes::CZoObjPtr& object, double value);
void SetTagNumber(const TTag<wxString>& tag, const CZoObjTypes::CZoObjPtr& object, double value);
double GetTagNumber(const TTag<bool>& tag, const CZoObjTypes::CZoObjPtr& object);
double GetTagNumber(const TTag<int>& tag, const CZoObjTypes::CZoObjPtr& object);
double GetTagNumber(const TTag<double>& tag, const CZoObjTypes::CZoObjPtr& object);
double GetTagNumber(const TTag<wxString>& tag, const CZoObjTypes::CZoObjPtr& object);

class CTagBase : public zolib::polymorphic, public CZoObjTypes
{
public:
    CTagBase(const CTagBase&) = delete;
    CTagBase& operator=(const CTagBase&) = delete;

    int GetId() const { return m_id; }
    // The value controller; null for the byte-buffer tag.
    virtual const zolib::polymorphic* GetController() const { return m_controller.get(); }
    // Generic numeric access, so that every property can be handled as a double.
    // Non-finite values are refused: the stored value stays.
    virtual void SetNumber(const CZoObjPtr& object, double value) const = 0;
    virtual double GetNumber(const CZoObjPtr& object) const = 0;
    virtual int GetTypeCode() const = 0;

protected:
    CTagBase(int id, zolib::polymorphic* controller) : m_id(id), m_controller(controller) {}

private:
    int m_id;
    std::unique_ptr<zolib::polymorphic> m_controller;
};

// T is bool, int, double or wxString.
template <class T>
class TTag : public CTagBase
{
public:
    typedef T ValueType;

    TTag(int id, const T& defaultValue) : CTagBase(id, new TValControler<T>(defaultValue)) {}
    TTag(int id, const T& defaultValue, const T& minValue, const T& maxValue)
        : CTagBase(id, new TNumericRange<T>(defaultValue, minValue, maxValue)) {}

    const TValControler<T>* GetController() const override
    {
        return static_cast<const TValControler<T>*>(CTagBase::GetController());
    }
    T GetDefault() const { return GetController()->GetDefault(); }
    virtual T Clamp(const T& value) const
    {
        const TValControler<T>* c = GetController();
        return c ? c->Clamp(value) : value;
    }
    // The range when the tag has one, else null.
    const TNumericRange<T>* GetRange() const
    {
        return dynamic_cast<const TNumericRange<T>*>(GetController());
    }

    void SetNumber(const CZoObjPtr& object, double value) const override { SetTagNumber(*this, object, value); }
    double GetNumber(const CZoObjPtr& object) const override { return GetTagNumber(*this, object); }
    int GetTypeCode() const override { return TTypeCode<T>::value; }
};

// The tag of a raw byte buffer; it has no controller.
class CTagBin : public CTagBase
{
public:
    explicit CTagBin(int id) : CTagBase(id, nullptr) {}
    void SetNumber(const CZoObjPtr&, double) const override {}
    double GetNumber(const CZoObjPtr&) const override { return 0.0; }
    int GetTypeCode() const override { return kTypeBinary; }
};

// The tag of an id: a built-in tag, else an extra tag of the extags file, else null.
const CTagBase* GetTag(int id);

} // namespace NPropId
