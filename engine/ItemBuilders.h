// Item builders: one per model class, made by CreateItemBuilder for one
// Build call. A builder chooses which primitives its item contributes at the
// context's frame, in which order and with which editor options; the shape
// constructions make them.
#pragma once

#include "engine/BuildContext.h"
#include "engine/ShapeConstruction.h"

#include <memory>
#include <type_traits>

namespace NObjBuilder {

typedef NImageBuilder::CPrimitive::TList TList;
typedef NImageBuilder::CPrimitive::TPtr TPrimitivePtr;
typedef NImageBuilder::SBuildStatus SBuildStatus;

// How a new primitive enters the list: at the back or the front; with or
// without its source (a primitive without one is never picked); marked as
// an editor aid, which the effect path leaves out.
struct SAddOptions
{
    bool atEnd = true;
    bool keepSource = true;
    bool editorAid = false;
};

const SAddOptions kAddPlain = {true, true, false};
const SAddOptions kAddAidAtBack = {true, false, true};
const SAddOptions kAddAidAtFront = {false, false, true};
const SAddOptions kAddShade = {true, true, true};

// Applies the options and puts the primitive into the list; nothing for an
// empty primitive.
void AddWithOptions(TList& out, const TPrimitivePtr& primitive, const SAddOptions& options);

class CPrimitiveProcessor
{
public:
    virtual ~CPrimitiveProcessor() = default;
    // The context's page size; 1 x 1 without a context.
    virtual NImageBuilder::SPageSize GetPageSize() const;
    virtual void Attach(const CZoObjTypes::CZoObjPtr& item, NImageBuilder::CInfo* context);

    const CZoObjTypes::CZoObjPtr& GetItem() const { return m_item; }
    NImageBuilder::CInfo* GetContext() const { return m_context; }

protected:
    CZoObjTypes::CZoObjPtr m_item;
    NImageBuilder::CInfo* m_context = nullptr;
};

class CBuilderBase;

// The effect path, installed by the effect pass: it builds the frame of an
// item whose effect unit is active and answers true, or answers false to
// leave the frame to the plain path.
typedef bool (*TEffectPath)(CBuilderBase& builder, SBuildStatus& status, TList& out);
void SetEffectPath(TEffectPath path);
TEffectPath GetEffectPath();

class CBuilderBase : public CPrimitiveProcessor
{
public:
    // Whether the item is built as a mask shape: inside a masking group, a
    // mask itself, or a unit of a mask. Asked once, then kept.
    virtual bool IsBuiltAsMask();
    virtual bool ShowsMaskEdge() const;
    // The effect path when one is installed; false without one.
    virtual bool BuildWithEffect(SBuildStatus& status, TList& out);
    // The effect path first, the plain path when it does not build the frame.
    virtual void Build(SBuildStatus& status, TList& out);
    virtual void BuildPrimitives(SBuildStatus& status, TList& out) = 0;

private:
    bool m_maskKnown = false;
    bool m_mask = false;
};

// The callback's primitive of the builder's item, when the item is of the
// model class, with the options.
template <class TModel, class = void> struct THasClassId : std::false_type
{
};
template <class TModel> struct THasClassId<TModel, std::void_t<decltype(TModel::kClassId)>> : std::true_type
{
};

// Whether the object is of the model class: by its class id first where the
// class has one (the builders ask this of every item of every frame), else
// through the class tree.
template <class TModel> bool IsOfModelClass(const CZoObj* object)
{
    if (!object)
        return false;
    if constexpr (THasClassId<TModel>::value)
        if (object->GetClassId() == TModel::kClassId)
            return true;
    return dynamic_cast<const TModel*>(object) != nullptr;
}

template <class TModel>
void AddItemPrimitive(CBuilderBase& builder, TList* out, NImageBuilder::TShapeCallback factory,
                      const SAddOptions& options)
{
    if (!builder.GetContext() || !out || !IsOfModelClass<TModel>(builder.GetItem().get()))
        return;
    AddWithOptions(*out, factory(builder.GetItem(), *builder.GetContext()), options);
}

// The same for any item with geometry.
void AddGeometryPrimitive(CBuilderBase& builder, TList* out, NImageBuilder::TShapeCallback factory,
                          const SAddOptions& options);
// A translucent grey quad over the item's box.
void AddBoxShade(CBuilderBase& builder, TList* out, const SAddOptions& options);

#define QZ_SIMPLE_BUILDER(Class)                                          \
    class Class : public CBuilderBase                                     \
    {                                                                     \
    public:                                                               \
        void BuildPrimitives(SBuildStatus& status, TList& out) override;  \
    };

QZ_SIMPLE_BUILDER(CRectItemBuilder)
QZ_SIMPLE_BUILDER(COvalItemBuilder)
QZ_SIMPLE_BUILDER(CRegPolygonItemBuilder)
QZ_SIMPLE_BUILDER(CStarPolygonItemBuilder)

QZ_SIMPLE_BUILDER(CTileImageItemBuilder)
QZ_SIMPLE_BUILDER(CImageItemBuilder)
QZ_SIMPLE_BUILDER(CSoundItemBuilder)
QZ_SIMPLE_BUILDER(CVirtualSoundItemBuilder)
QZ_SIMPLE_BUILDER(CVideoItemBuilder)
QZ_SIMPLE_BUILDER(CStraightItemBuilder)
QZ_SIMPLE_BUILDER(CPencilItemBuilder)
QZ_SIMPLE_BUILDER(CPenItemBuilder)
QZ_SIMPLE_BUILDER(CBezierItemBuilder)
QZ_SIMPLE_BUILDER(CMovieClipItemBuilder)
QZ_SIMPLE_BUILDER(CDrawingPadItemBuilder)
QZ_SIMPLE_BUILDER(CTextItemBuilder)
QZ_SIMPLE_BUILDER(CDynamicTextItemBuilder)
QZ_SIMPLE_BUILDER(CMoveUnitBuilder)
QZ_SIMPLE_BUILDER(CFolderItemBuilder)

#undef QZ_SIMPLE_BUILDER

class CTiedItemBuilder : public CBuilderBase
{
public:
    void BuildPrimitives(SBuildStatus& status, TList& out) override;
    // The members' primitives; with setSource, those that have a source
    // answer for the tied item.
    virtual void BuildTiedItems(SBuildStatus& status, TList& out, bool setSource);
};

// The builder of a class id; empty for a class without one.
std::unique_ptr<CBuilderBase> CreateItemBuilder(int classId);

} // namespace NObjBuilder
