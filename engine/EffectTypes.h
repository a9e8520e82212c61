#pragma once
// The records that cross the effect plug-in boundary while a frame is built:
// the build context the host fills for one element and pass, the recipes an
// effect appends for the host to draw, and the descriptors of the effect
// wizard. The host and every plug-in compile this one header, so the layout
// of each record is the same on both sides; any change to a record or to
// wxZOEffect raises kEffectInterfaceVersion, which names the symbol version
// of the two plug-in exports (a plug-in built against another layout then
// fails to load instead of reading the records wrongly).
//
// Header only: the plug-ins link the geometry library and wx base, nothing
// of the engine.
#include "foundation/geom/Geometry.h"
#include "model/units/ZoEffect.h"

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Raised with every change of the records or of the effect interface; the
// build turns it into the version node of the plug-in exports.
#define QZ_EFFECT_INTERFACE_VERSION 1
#define QZ_EFFECT_STRINGIFY2(x) #x
#define QZ_EFFECT_STRINGIFY(x) QZ_EFFECT_STRINGIFY2(x)
// The symbol version node of GetEffect and GetEffectInterface.
#define QZ_EFFECT_VERSION_NODE "QZEFFECT_" QZ_EFFECT_STRINGIFY(QZ_EFFECT_INTERFACE_VERSION)

namespace NEffectInterface {

constexpr int kEffectInterfaceVersion = QZ_EFFECT_INTERFACE_VERSION;
constexpr const char* kVersionNode = QZ_EFFECT_VERSION_NODE;
constexpr const char* kGetEffectName = "GetEffect";
constexpr const char* kGetEffectInterfaceName = "GetEffectInterface";

} // namespace NEffectInterface

// Passes of one effect build.
enum : int
{
    kEffectPassBefore = -1,
    kEffectPassItem = 0,
    kEffectPassAfter = 1
};

// What the host draws for a recipe.
enum : int
{
    kRecipeDraw = 0x0001,          // the element itself, once per record
    kRecipeEndMask = 0x1001,       // closes the most recently opened mask
    kRecipeConvexPolygon = 0x2001, // the points as one convex polygon
    kRecipeQuadStrip = 0x2002,     // the points as a strip of quadrilaterals
    kRecipeTriangleFan = 0x2003,   // the points as a triangle fan
    kRecipeLetter = 0x3001         // the letter part, placed by the matrix
};

// Fill kinds of a colour part.
enum : int
{
    kRecipeFillSolid = 0,
    kRecipeFillLinear = 1,
    kRecipeFillCircular = 2
};

// Kinds an effect reports from GetKind.
enum : int
{
    kEffectKindIn = 1,
    kEffectKindOut = 2,
    kEffectKindLasting = 3
};

// The category of every plug-in effect (the effect group of the animations).
constexpr int kEffectCategory = 3;

struct wxZOEffectTypes::Context_t
{
    struct PageSize_t
    {
        int width = 1;
        int height = 1;
    };

    int pass = 0;
    // Below 0 the pass is a whole-item pass, whatever letterCount says.
    int letterIndex = -1;
    int letterCount = 0;
    int frameInUnit = 0;
    int unitLength = 0;
    // frameInUnit / unitLength, 0 for a unit of length 0.
    double progress = 0.0;
    PageSize_t pageSize;
    ValueMap itemValues;
    ValueMap unitValues;
    // The unit square centred on the origin onto the element's box.
    zowx::geom::C2DMatrix itemMatrix;
};

struct wxZOEffectTypes::ColorRecipe_t
{
    // Packed 0x00BBGGRR colours.
    std::vector<std::uint32_t> colors;
    int fillKind = kRecipeFillSolid;
    // Radians, for the linear gradient.
    double angle = 0.0;
};

struct wxZOEffectTypes::BlurRecipe_t
{
    double blurX = 0.0;
    double blurY = 0.0;
    int passes = 0;
};

struct wxZOEffectTypes::LetterRecipe_t
{
    int character = 0;
    int pointSize = 0;
    bool bold = false;
    bool italic = false;
    wxString faceName;
};

struct wxZOEffectTypes::Recipe_t
{
    int kind = 0;
    std::shared_ptr<std::vector<zowx::geom::CPointF>> points;
    std::shared_ptr<zowx::geom::C2DMatrix> matrix;
    std::shared_ptr<ColorRecipe_t> fill;
    std::shared_ptr<BlurRecipe_t> blur;
    std::shared_ptr<LetterRecipe_t> letter;
    double alpha = 1.0;
    bool isMask = false;
    bool maskOption = false;
};

struct wxZOEffectTypes::ParamChoice_t
{
    wxString text;
    int value = 0;
    // The question asked next when this answer is taken; 0 ends the questions.
    int next = 0;
};

struct wxZOEffectTypes::ParamDesc_t
{
    std::vector<ParamChoice_t> choices;
    wxString name;
};

// The table of plain functions that GetEffectInterface returns.
struct SZoEffectInterface
{
    const wchar_t* (*EffectNameThunk)(const wxZOEffect* effect);
    int (*EffectIdThunk)(const wxZOEffect* effect);
};

typedef wxZOEffect* (*TGetEffectFunc)(unsigned index);
typedef const SZoEffectInterface* (*TGetEffectInterfaceFunc)();
